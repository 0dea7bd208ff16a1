#pragma once
// The content of one generic window: template, texts, item picture size and buttons. Game logic
// opens it with Display(definition) and closes it with Dismiss().
#include "ui/modal_event.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class Prefab;
}
class ButtonAction;
class Definition;

// The coin figures of an item the unlock windows quote.
class Unlockables_Coins {
public:
    virtual ~Unlockables_Coins() = default;
    virtual int Cost(const Definition& definition) const = 0;
    virtual int Coins() const = 0;
    virtual int CoinsNeeded(const Definition& definition) const = 0;
};

class Modal_Window_Content : public ModalEvent {
public:
    // The window template, by name in the authored data, bound to its builder in code.
    std::string TemplateName;
    const engine::Prefab* Template = nullptr;
    std::string Title;
    std::string Message;
    glm::vec2 ContentSize{400.0f, 400.0f}; // whole units
    std::vector<ButtonAction*> Actions;
    ButtonAction* Cancel = nullptr;
    bool ShowCloseButton = true;
    bool ShowCancelButton = false;
    ButtonAction* AlternateCloseButton = nullptr;

    static void describe(engine::AssetFields<Modal_Window_Content>& f);

    static std::string Unlockable_Name(const ::Definition& definition);
    static std::string Unlockable_Description(const ::Definition& definition);
    void SetupAndDisplay_AlreadyOwn(::Definition* definition);
    void SetupAndDisplay_UnlockWithCoins(::Definition* definition, const Unlockables_Coins& unlockables);
    void SetupAndDisplay_MoreCoinsNeeded(::Definition* definition, const Unlockables_Coins& unlockables);
};
