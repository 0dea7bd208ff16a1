#pragma once
// The root of a screen: slides in and out through its Modal, holds the header, the details line,
// the middle area and the rectangle that receives the top, bottom and full elements. Shown screens
// stand at z 0, hidden ones at z 2000.
#include "engine/scene/component.h"

namespace engine {
class RectTransform;
class SceneObject;
} // namespace engine
class Modal;
class Navigation_Buttons;
class Screen_Content;
class Screen_Content_Manager;
namespace engine {
class UILabel;
}

class GameState_Navigation_Screen : public engine::Component {
public:
    static constexpr float kShownZ = 0.0f;
    static constexpr float kHiddenZ = 2000.0f;

    Navigation_Buttons* header = nullptr;
    Modal* modal = nullptr;
    engine::RectTransform* detailsRect = nullptr;
    engine::RectTransform* middle = nullptr;
    engine::RectTransform* other = nullptr;
    engine::UILabel* detailsText = nullptr;
    engine::SceneObject* background = nullptr;
    Screen_Content* content = nullptr;
    Screen_Content_Manager* manager = nullptr;

    void Setup_GameState_Navigation_Screen(Screen_Content_Manager* theManager, Screen_Content* theContent);
    void EnterImmediately() { Show(false); }
    void EnterFromLeft();
    void EnterFromRight();
    void ExitToLeft();
    void ExitToRight();
    void ExitImmediately() { Hide(false); }
    void Show(bool animated);
    void Hide(bool animated);
    // Clears the hiding of partially visible items of every grid list on the screen.
    void DidEnter();
    engine::RectTransform* Middle() const { return middle; }
    Screen_Content* Content() const { return content; }
    engine::RectTransform* Header() const;
    engine::RectTransform* Details() const { return detailsRect; }
    engine::RectTransform* Other() const { return other; }
    void SetAllChildrenToZero();

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    void SetZ(float z);
    void RefreshBackButton();
};
