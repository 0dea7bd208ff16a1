/*
 * Declares a button component whose click target can be swapped at run time, either as a function
 * or as an action object. Both are looked up at the moment of the click, so a change needs no new
 * registration.
 */
#pragma once
// A click relay for code: a click calls buttonAction when set, otherwise fires genericAction.
// A press plays "Button".
#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"

#include <functional>

namespace engine {
class Button;
class RectTransform;
class SoundPlayer;
} // namespace engine
class GenericAction;

class MyButton_Clicker : public engine::Component, public engine::PointerDownHandler {
public:
    GenericAction* genericAction = nullptr;
    // Null until on_create looks it up on the same object.
    engine::RectTransform* rectTransform = nullptr;
    engine::Button* button = nullptr;
    engine::SoundPlayer* sounds = nullptr; // not owned
    std::function<void()> buttonAction;

    MyButton_Clicker(GenericAction* theAction, engine::Button* theButton, engine::SoundPlayer* theSounds)
        : genericAction(theAction), button(theButton), sounds(theSounds) {}

    // Overrides should call this or set genericAction themselves, or clicks keep firing the old
    // action.
    virtual void ChangeButtonAction(GenericAction* action) { genericAction = action; }
    void ButtonClicked();
    void on_pointer_down(engine::PointerEventData& e) override;

protected:
    void on_create() override;
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    // Handle of the click registration; 0 while there is none.
    int clickId_ = 0;
};
