#pragma once
// Presents a ButtonAction on a canvas button: background, foreground and title follow the action's
// state (and its game state's Enter and Exit); a press plays "Button", a click runs the action.
#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {
class Button;
class Image;
} // namespace engine
class ButtonAction;
class GameState_Listener;
class UIText;

class MyButton_Click_Simple : public engine::Component,
                              public engine::PointerDownHandler,
                              public engine::PointerUpHandler {
public:
    ButtonAction* buttonAction = nullptr;
    engine::Button* button = nullptr;
    engine::Image* backgroundImage = nullptr;
    engine::Image* foregroundImage = nullptr;
    UIText* title = nullptr;
    GameState_Listener* listener = nullptr;

    virtual void ChangeButtonAction(ButtonAction* theButtonAction);
    virtual void ButtonClicked();
    void SetPressed();
    void SetUnpressed();
    void ChangeListener();

    void on_pointer_down(engine::PointerEventData& e) override;
    void on_pointer_up(engine::PointerEventData& e) override;

protected:
    void on_create() override;
    void start() override;
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    int click_ = 0;
};
