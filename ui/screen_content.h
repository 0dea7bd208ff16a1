#pragma once
// How one screen is built: its template, its state, the reserved heights and the elements stacked
// from the top and the bottom, stretched over the whole screen and over the middle area. A screen's
// Displayed and Dismissed notifications come through its content.
#include "ui/modal_event.h"

#include <string>
#include <vector>

namespace engine {
class Prefab;
class RectTransform;
class SceneObject;
} // namespace engine
class GameState;
class GameState_Navigation_Screen;
class Screen_Content_Manager;

enum class ScreenElement_Type : std::int32_t { Other = 0, Header = 1, Details = 2, Spacer = 3, Viewer = 4 };

struct ScreenElement_Base {
    bool Show = true;
    ScreenElement_Type Type = ScreenElement_Type::Other;
    std::string Template; // a rectangle template by name, for Other
    engine::Asset* Viewer = nullptr;
    static void describe(engine::AssetFields<ScreenElement_Base>& f);
};

struct ScreenElement_TopOrBottom {
    bool Show = true;
    ScreenElement_Type Type = ScreenElement_Type::Other;
    std::string Template;
    engine::Asset* Viewer = nullptr;
    float Height = 0.0f;
    static void describe(engine::AssetFields<ScreenElement_TopOrBottom>& f);
};

class Screen_Content : public ModalEvent {
public:
    std::string TemplateName; // the screen template by name; empty: the manager's
    const engine::Prefab* template_ = nullptr;
    ::GameState* gameState = nullptr;
    float top = 0.0f, bottom = 0.0f;
    float middleTop = 0.0f, middleBottom = 0.0f;
    std::string Details;
    bool ShowBackButton = true;
    bool ShowNextButton = false;
    bool HideBackground = false;
    std::vector<ScreenElement_TopOrBottom> Elements_Top, Elements_Bottom;
    std::vector<ScreenElement_Base> Elements_Full, Elements_Middle;

    static void describe(engine::AssetFields<Screen_Content>& f);

    int CompareTo(const Screen_Content& other) const { return name.compare(other.name); }
    virtual GameState_Navigation_Screen* CreateScreen(engine::SceneObject* parent,
                                                      Screen_Content_Manager* manager);
    virtual ::GameState* GameState() const { return gameState; }
    bool HasHeader() const { return ShowOf(ScreenElement_Type::Header); }
    bool HasDetails() const { return ShowOf(ScreenElement_Type::Details); }
    float MiddleTop() const { return middleTop; }
    float MiddleBottom() const { return middleBottom; }
    const engine::Prefab* Template() const;
    // Places the elements on the screen: top, bottom, full, middle.
    void AddElementsToParent(GameState_Navigation_Screen& screen, Screen_Content_Manager* manager);
    void TestShow();

private:
    bool ShowOf(ScreenElement_Type type) const;
    engine::RectTransform* ElementRect(ScreenElement_Type type, const std::string& templateName,
                                       GameState_Navigation_Screen& screen, Screen_Content_Manager* manager,
                                       engine::SceneObject* parent);
};
