/*
 * Animates the scale around the value captured at creation, and passes every event on to Button as
 * well.
 */
#include "engine/widgets/canvas_button.h"

#include "engine/anim/tween_kinds.h"
#include "engine/anim/tweens.h"
#include "engine/audio/sound_player.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace engine {

void CanvasButton::on_create() {
    // Press, release and disable all return to this value, so a scale set later is overwritten.
    rest_scale_ = transform().local_scale;
}

void CanvasButton::ease_to(float factor, float duration) {
    tween::scale(transform(), rest_scale_ * factor, duration);
}

void CanvasButton::on_pointer_down(PointerEventData& e) {
    Button::on_pointer_down(e);
    if (interactable)
        ease_to(pressed_scale, press_time);
}

void CanvasButton::on_pointer_up(PointerEventData& e) {
    Button::on_pointer_up(e);
    // Not conditional on interactable, so a button switched off while held still grows back.
    ease_to(1.0f, release_time);
}

void CanvasButton::on_pointer_click(PointerEventData& e) {
    if (interactable && is_active_and_enabled() && sounds && !click_sound.empty())
        sounds->play_one_shot(click_sound, click_volume);
    Button::on_pointer_click(e);
}

void CanvasButton::on_disable() {
    Button::on_disable();
    // The tween goes first, or it could write over the scale restored below.
    Tweens::of(scene()).kill_object(&transform());
    transform().local_scale = rest_scale_;
}

} // namespace engine
