#pragma once
// What a button does and how it looks: it fires a game event, enters a game state or toggles a
// boolean variable, and shows sprites, colours, a title and subtitle, an image and a small
// rotating object for its active and inactive states. Asset names read "BA - <description>".
#include "core/generic_action.h"
#include "input/buttonaction_state.h"
#include "input/padding.h"

#include <cstdint>
#include <string>

namespace engine {
class Prefab;
class SceneObject;
} // namespace engine
class GameState;
class VariableBool;
class MyButton_Click_Simple;

class ButtonAction : public GenericAction {
public:
    enum class ButtonType : std::int32_t { Simple = 0, GameState = 1, VariableBool = 2 };
    enum class Alignment : std::int32_t { Left = 0, Right = 1, Center = 2 };

    std::string Subtitle;
    bool flip = false; // subtitle on the first line, Name on the second
    GenericAction* genericAction = nullptr;
    ButtonType type = ButtonType::Simple;
    ButtonAction_State image;                 // look while active
    ButtonAction_State inactive;              // look while the controlled state or variable is off
    const engine::Prefab* Template = nullptr; // shown rotating in the button (set in code)
    float tiltAngle = 0.0f;
    float tiltScale = 1.0f;
    Alignment AlignmentTitle = Alignment::Center;
    Alignment AlignmentImage = Alignment::Center;
    Alignment AlignmentTemplate = Alignment::Center;
    Padding PaddingText, PaddingImage, PaddingTemplate;
    bool ShowImage = false, ShowTemplate = false, ShowTitle = true;
    bool AnimateSquishy = false, AnimateGlint = false;
    MyButton_Click_Simple* Button = nullptr; // the button showing this action now

    static void describe(engine::AssetFields<ButtonAction>& f);
    // Reports "NAMING ERROR - <name>" for a name without "BA - ", then checks it as an event name.
    void on_loaded() override;

    bool ShowInactive() const { return type == ButtonType::GameState || type == ButtonType::VariableBool; }
    ::GameState* GameState() const;
    ::VariableBool* VariableBool() const;
    // inactive while the state is not current or the variable is false; image otherwise.
    const ButtonAction_State& State() const;
    // Logs the click, then toggles the variable or fires the action.
    void ButtonClicked();
    // Name, or "first\n<size=40>second</size>" with the subtitle (reversed when flipped).
    std::string ButtonTitleText() const;
    // Midline left, right or centre: 4097, 4100, 4098.
    int TextAlignment() const;
    void Setup_TiltAndSpin(engine::SceneObject* tilt, engine::SceneObject* spin) const;
    // Refreshes the button showing this action, when there is one.
    void UpdateButton();
};
