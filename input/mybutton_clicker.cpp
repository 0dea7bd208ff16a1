/*
 * Registers for the button's clicks on creation, unregisters on destruction, and forwards each
 * click to one receiver.
 */
#include "input/mybutton_clicker.h"

#include "core/generic_action.h"
#include "core/scene_object_extension.h"
#include "engine/audio/sound_player.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

void MyButton_Clicker::on_create() {
    rectTransform = scene_object().get_component<engine::RectTransform>();
    if (!button)
        SceneObjectExtension::MissingSomething(*this);
    else
        clickId_ = button->add_on_click([this] { ButtonClicked(); });
    // Sends the constructor's action through the virtual method, so an override sees the first
    // action as well as later ones. It runs even without a button.
    ChangeButtonAction(genericAction);
}

void MyButton_Clicker::on_destroy() {
    if (button && clickId_)
        button->remove_on_click(clickId_);
    clickId_ = 0;
}

void MyButton_Clicker::ButtonClicked() {
    // The two are exclusive: a set buttonAction keeps genericAction from firing.
    if (buttonAction)
        buttonAction();
    else if (genericAction)
        genericAction->Fire();
}

void MyButton_Clicker::on_pointer_down(engine::PointerEventData&) {
    if (sounds)
        sounds->play_one_shot("Button");
}
