/*
 * Connects the button's click to the ButtonPressed callback for as long as the component lives.
 */
#include "input/mybutton_click_base.h"

#include "core/scene_object_extension.h"
#include "engine/audio/sound_player.h"
#include "engine/ui/button.h"

void MyButton_Click_Base::on_create() {
    if (!button) {
        SceneObjectExtension::MissingSomething(*this);
        return;
    }
    clickId_ = button->add_on_click([this] { ButtonClicked(); });
}

void MyButton_Click_Base::on_destroy() {
    // The handler captures this, so it must be removed before the component goes; a clickId_ of 0
    // means none was registered.
    if (button && clickId_)
        button->remove_on_click(clickId_);
    clickId_ = 0;
    ButtonPressed = nullptr;
}

void MyButton_Click_Base::ButtonClicked() {
    // An empty std::function would throw when called.
    if (ButtonPressed)
        ButtonPressed(this);
}

void MyButton_Click_Base::on_pointer_down(engine::PointerEventData&) {
    if (sounds)
        sounds->play_one_shot("Button");
}
