/*
 * Shows a ButtonAction on a button and passes clicks back to it. ChangeButtonAction is the single
 * refresh path: start, each click and the game-state listener all go through it, and being virtual
 * it also runs a subclass's extra layout. The action's Button field points back to the component
 * presenting it, so replacing the action or destroying the component has to release that link.
 */
#include "input/mybutton_click_simple.h"

#include "core/game_state_listener.h"
#include "core/scene_object_extension.h"
#include "engine/audio/sound_player.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "input/buttonaction.h"
#include "input/generated_sprite.h"
#include "input/text_target.h"

MyButton_Click_Simple::MyButton_Click_Simple(ButtonAction* theButtonAction, const Parts& parts)
    : buttonAction(theButtonAction), button(parts.button), backgroundImage(parts.backgroundImage),
      foregroundImage(parts.foregroundImage), title(parts.title), sounds(parts.sounds) {}

void MyButton_Click_Simple::on_create() {
    if (!button) {
        SceneObjectExtension::MissingSomething(*this);
        return;
    }
    // Drops every handler already on the button, so anything that must coexist with this one has
    // to register later.
    button->remove_all_on_click();
    clickId_ = button->add_on_click([this] { ButtonClicked(); });
}

void MyButton_Click_Simple::on_destroy() {
    if (button && clickId_)
        button->remove_on_click(clickId_);
    clickId_ = 0;
    // Another component may have taken over the action since; its link must not be cleared.
    if (buttonAction && buttonAction->Button == this)
        buttonAction->Button = nullptr;
}

void MyButton_Click_Simple::ChangeButtonAction(ButtonAction* ba) {
    // Refreshing with the same action skips this, so the link is only released on a real change.
    if (buttonAction && buttonAction != ba && buttonAction->Button == this)
        buttonAction->Button = nullptr;
    buttonAction = ba;
    ChangeListener();
    if (!ba)
        return;
    const ButtonAction_State& s = ba->State();
    SetPressedColor(s.Background_Pressed);
    if (backgroundImage) {
        backgroundImage->sprite = Generated_Sprite::Of(s.Background);
        backgroundImage->color = engine::Color::white();
        // Without a sprite the image is disabled, as it would otherwise draw a plain white
        // rectangle.
        backgroundImage->set_enabled(backgroundImage->sprite != nullptr);
    }
    if (foregroundImage) {
        foregroundImage->sprite = ba->ShowImage ? Generated_Sprite::Of(s.Foreground) : nullptr;
        if (ba->ShowImage)
            foregroundImage->color = s.Color;
        // Deactivates the whole object, children included, when the image is hidden or has no
        // sprite.
        foregroundImage->scene_object().set_active(foregroundImage->sprite != nullptr);
    }
    if (title) {
        // A default Padding is zero on all sides, so the title fills its parent.
        if (auto* rect = title->scene_object().get_component<engine::RectTransform>())
            Padding{}.Apply(*rect);
        if (engine::TextLabel* label = TextTarget::Of(title)) {
            // A hidden title is emptied rather than disabled, so it can return on the next
            // refresh.
            label->set_text(ba->ShowTitle ? ba->ButtonTitleText() : std::string());
            label->set_alignment(ba->TextAlignment());
        }
    }
    ba->Button = this;
    if (foregroundImage)
        if (auto* rect = foregroundImage->scene_object().get_component<engine::RectTransform>())
            ba->PaddingImage.Apply(*rect);
}

void MyButton_Click_Simple::ButtonClicked() {
    if (!buttonAction)
        return;
    buttonAction->ButtonClicked();
    // The click may have changed the action's state, so the look is rebuilt. buttonAction is read
    // again here, and a null is accepted.
    ChangeButtonAction(buttonAction);
}

void MyButton_Click_Simple::SetPressed() {
    if (foregroundImage && buttonAction)
        foregroundImage->color = buttonAction->State().Foreground_Pressed;
}

void MyButton_Click_Simple::SetUnpressed() {
    // Reads the state's colour at release time instead of restoring a saved one, so a state change
    // during the press is respected.
    if (foregroundImage && buttonAction)
        foregroundImage->color = buttonAction->State().Color;
}

void MyButton_Click_Simple::SetPressedColor(const engine::Color& color) {
    if (button)
        button->pressed_color = color;
}

void MyButton_Click_Simple::ChangeListener() {
    GameState* state = buttonAction ? buttonAction->GameState() : nullptr;
    if (!state)
        return;
    // One listener is created on first need and then retargeted, so repeated refreshes don't pile
    // up listeners.
    if (listener)
        listener->ChangeGameState(state);
    else
        listener = GameState_Listener::Create(
            scene_object(), state, [this](GameState* g, GameState::EventType t) { GameStateResponse(g, t); });
}

void MyButton_Click_Simple::GameStateResponse(GameState*, GameState::EventType type) {
    if (type == GameState::EventType::Enter || type == GameState::EventType::Exit)
        ChangeButtonAction(buttonAction);
}

void MyButton_Click_Simple::on_pointer_down(engine::PointerEventData&) {
    SetPressed();
    if (sounds)
        sounds->play_one_shot("Button");
}

void MyButton_Click_Simple::on_pointer_up(engine::PointerEventData&) {
    SetUnpressed();
}
