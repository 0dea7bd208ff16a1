/*
 * Runs click listeners and tints a graphic while the button is pressed. Listeners removed during a
 * click are emptied at once but erased only when the outermost click ends, so the positions the
 * loop relies on do not shift.
 */
#include "engine/ui/button.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"

#include <algorithm>

namespace engine {

int Button::add_on_click(std::function<void()> fn) {
    listeners_.push_back(Listener{next_id_, std::move(fn)});
    return next_id_++;
}

void Button::remove_on_click(int id) {
    for (auto& l : listeners_)
        if (l.id == id)
            l.fn = nullptr; // emptied now, erased after the current click
    if (!clicking_())
        listeners_.erase(
            std::remove_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return !l.fn; }),
            listeners_.end());
}

void Button::remove_all_on_click() {
    for (auto& l : listeners_)
        l.fn = nullptr;
    // Called for its erase step, which drops every emptied entry unless a click is running.
    remove_on_click(0);
}

std::size_t Button::listener_count() const {
    return static_cast<std::size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return bool(l.fn); }));
}

void Button::click() {
    if (!interactable || !is_active_and_enabled())
        return;
    // Counts nested clicks, as a listener may call click() again; only the outermost one erases.
    ++depth_;
    const std::size_t n = listeners_.size(); // listeners added by a listener wait for the next click
    for (std::size_t i = 0; i < n && i < listeners_.size(); ++i)
        if (listeners_[i].fn)
            listeners_[i].fn();
    if (--depth_ == 0)
        remove_on_click(0);
}

Graphic* Button::graphic() const {
    return target_graphic ? target_graphic : scene_object().get_component<Graphic>();
}

void Button::set_pressed(bool pressed) {
    pressed_ = pressed;
    if (Graphic* g = graphic())
        g->tint = pressed ? pressed_color : Color::white();
}

void Button::on_pointer_down(PointerEventData&) {
    if (interactable)
        set_pressed(true);
}
// Does not check interactable, so a button switched off while held still loses its pressed tint.
void Button::on_pointer_up(PointerEventData&) {
    set_pressed(false);
}
void Button::on_pointer_click(PointerEventData&) {
    click();
}
void Button::on_disable() {
    // Without this check, disabling an unpressed button would overwrite its graphic's tint with
    // white.
    if (pressed_)
        set_pressed(false);
}

} // namespace engine
