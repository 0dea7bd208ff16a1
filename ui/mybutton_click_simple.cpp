/*
 * Ties a canvas button to a ButtonAction. ChangeButtonAction is the centre: start, the click
 * handler and the game state listener all end up there, and it copies the action's current state
 * into the images and title and records this button in the action. The pointer handlers change
 * just the foreground tint while the button is held.
 */
#include "ui/mybutton_click_simple.h"

#include "core/game_state_listener.h"
#include "core/scene_object_extension.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui/button_action.h"
#include "ui/ui_sounds.h"
#include "ui/ui_text.h"

void MyButton_Click_Simple::on_create() {
    if (!button)
        button = scene_object().get_component<engine::Button>();
}

void MyButton_Click_Simple::start() {
    if (!button) {
        SceneObjectExtension::MissingSomething(*this);
    } else {
        // Handlers added to the button before start are dropped here, so of those present now just
        // ButtonClicked remains.
        button->remove_all_on_click();
        click_ = button->add_on_click([this] { ButtonClicked(); });
    }
    ChangeButtonAction(buttonAction);
}

void MyButton_Click_Simple::on_destroy() {
    if (button && click_)
        button->remove_on_click(click_);
    // Another button may have taken over the action since, so the back pointer is cleared only
    // while it still names this one.
    if (buttonAction && buttonAction->Button == this)
        buttonAction->Button = nullptr;
}

void MyButton_Click_Simple::ChangeListener() {
    GameState* state = buttonAction ? buttonAction->GameState() : nullptr;
    if (!state)
        return;
    // An existing listener is moved to the new state; creating a second one would refresh the
    // button twice per event.
    if (listener) {
        listener->ChangeGameState(state);
        return;
    }
    listener =
        GameState_Listener::Create(scene_object(), state, [this](GameState*, GameState::EventType type) {
            if (type != GameState::EventType::GameStateManagerComplete)
                ChangeButtonAction(buttonAction);
        });
}

void MyButton_Click_Simple::ChangeButtonAction(ButtonAction* theButtonAction) {
    buttonAction = theButtonAction;
    ChangeListener();
    if (!buttonAction)
        return;
    const ButtonAction_State& s = buttonAction->State();
    if (button)
        button->pressed_color = s.Background_Pressed;
    if (backgroundImage) {
        backgroundImage->sprite = s.Background;
        backgroundImage->color = engine::Color::white();
        backgroundImage->set_enabled(s.Background != nullptr);
    }
    if (foregroundImage) {
        foregroundImage->sprite = s.Foreground;
        foregroundImage->color = s.Color;
        foregroundImage->scene_object().set_active(s.Foreground != nullptr);
    }
    if (title) {
        title->set_text(buttonAction->ShowTitle ? buttonAction->ButtonTitleText() : std::string());
        title->label().set_alignment(engine::TextAlign::Midline | engine::TextAlign::Center);
        title->color = s.Color;
    }
    buttonAction->Button = this;
}

void MyButton_Click_Simple::ButtonClicked() {
    if (!buttonAction)
        return;
    buttonAction->ButtonClicked();
    // Running the action can change its state, so the look is read again afterwards.
    ChangeButtonAction(buttonAction);
}

void MyButton_Click_Simple::SetPressed() {
    if (foregroundImage && buttonAction)
        foregroundImage->color = buttonAction->State().Foreground_Pressed;
}

void MyButton_Click_Simple::SetUnpressed() {
    if (foregroundImage && buttonAction)
        foregroundImage->color = buttonAction->State().Color;
}

void MyButton_Click_Simple::on_pointer_down(engine::PointerEventData&) {
    SetPressed();
    UI_Sounds::Play("Button");
}

void MyButton_Click_Simple::on_pointer_up(engine::PointerEventData&) {
    SetUnpressed();
}
