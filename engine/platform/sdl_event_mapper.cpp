/*
 * Gathers SDL's touch and mouse events between frames into one list of fingers, and turns that
 * list into touches once per frame. handle converts an event's position to pixels and presses,
 * moves or lifts the matching finger, or returns a signal for the caller to act on, canceling held
 * fingers first when input is lost. end_frame gives each finger one phase, publishes the list and
 * drops the fingers that are finished. The window size must be current before events are handled,
 * since positions are converted on arrival.
 */
#include "engine/platform/sdl_event_mapper.h"

#include <SDL2/SDL_touch.h>

#include <algorithm>

namespace engine {

SdlEventMapper::SdlEventMapper() {
    fingers_.reserve(Touches::MaxTouches);
    frame_.reserve(Touches::MaxTouches);
}

// Clamping to 1 keeps from_window from dividing by zero while a window has no size.
void SdlEventMapper::set_window_size(int window_width, int window_height, int pixel_width, int pixel_height) {
    window_w_ = std::max(window_width, 1);
    window_h_ = std::max(window_height, 1);
    pixel_w_ = std::max(pixel_width, 1);
    pixel_h_ = std::max(pixel_height, 1);
}

// SDL gives touch positions as fractions of the window with y running down, so y = 0.25 on a
// height of 1000 pixels becomes 750.
glm::vec2 SdlEventMapper::from_normalised(float x, float y) const {
    return {x * static_cast<float>(pixel_w_), (1.0f - y) * static_cast<float>(pixel_h_)};
}

// Mouse positions come in window units. In a window 400 units high with 800 pixels, y = 100
// becomes (400 - 100) * 2 = 600.
glm::vec2 SdlEventMapper::from_window(int x, int y) const {
    const float sx = static_cast<float>(pixel_w_) / static_cast<float>(window_w_);
    const float sy = static_cast<float>(pixel_h_) / static_cast<float>(window_h_);
    return {static_cast<float>(x) * sx, static_cast<float>(window_h_ - y) * sy};
}

// All three keys must match, so the mouse, stored as device 0 and id 0, cannot be mistaken for a
// touch with the same numbers. Fingers already lifted or canceled are passed over, so a late
// motion or release does not alter them.
SdlEventMapper::Finger* SdlEventMapper::find(Source source, std::int64_t device, std::int64_t sdl_id) {
    for (auto& f : fingers_)
        if (f.source == source && f.device == device && f.sdl_id == sdl_id && !f.lifted && !f.canceled) return &f;
    return nullptr;
}

// Numbers stay taken until end_frame erases the finger, so a new press cannot reuse one whose
// ending is still to be reported.
int SdlEventMapper::free_id(int preferred) const {
    auto used = [this](int id) {
        return std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
    };
    if (!used(preferred)) return preferred;
    int id = 0;
    while (used(id)) ++id;
    return id;
}

void SdlEventMapper::press(Source source, std::int64_t device, std::int64_t sdl_id, glm::vec2 position) {
    if (find(source, device, sdl_id)) return; // a repeated down
    // A press beyond the limit is dropped whole: its later motion and release find no finger and
    // do nothing.
    if (fingers_.size() >= static_cast<std::size_t>(Touches::MaxTouches)) return;
    Finger f;
    f.source = source;
    f.device = device;
    f.sdl_id = sdl_id;
    f.id = free_id(0);
    f.position = f.reported = position;
    fingers_.push_back(f);
}

void SdlEventMapper::move(Source source, std::int64_t device, std::int64_t sdl_id, glm::vec2 position) {
    if (Finger* f = find(source, device, sdl_id)) f->position = position;
}

void SdlEventMapper::lift(Source source, std::int64_t device, std::int64_t sdl_id, glm::vec2 position) {
    if (Finger* f = find(source, device, sdl_id)) {
        f->position = position;
        f->lifted = true;
    }
}

void SdlEventMapper::cancel_all() {
    for (auto& f : fingers_)
        if (!f.lifted) f.canceled = true;
}

SdlEventMapper::Signal SdlEventMapper::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: return Signal::Quit;
    case SDL_APP_TERMINATING: return Signal::Quit;
    // Both background events may arrive in turn; the second cancel changes nothing for fingers
    // already marked.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: cancel_all(); return Signal::Pause;
    case SDL_APP_DIDENTERFOREGROUND: return Signal::Resume;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: return Signal::Quit;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: cancel_all(); return Signal::Pause;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: return Signal::Resume;
        // Losing focus cancels the touches, since their releases may go elsewhere, but does not
        // pause.
        case SDL_WINDOWEVENT_FOCUS_LOST: cancel_all(); return Signal::None;
        case SDL_WINDOWEVENT_SIZE_CHANGED: return Signal::Resized;
        default: return Signal::None;
        }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return Signal::None; // made up from the mouse
        const glm::vec2 p = from_normalised(e.tfinger.x, e.tfinger.y);
        const std::int64_t dev = e.tfinger.touchId, id = e.tfinger.fingerId;
        if (e.type == SDL_FINGERDOWN) press(Source::Finger, dev, id, p);
        else if (e.type == SDL_FINGERMOTION) move(Source::Finger, dev, id, p);
        else lift(Source::Finger, dev, id, p);
        return Signal::None;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Drops mouse events SDL made from touches, and buttons other than the left.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return Signal::None;
        if (e.type == SDL_MOUSEBUTTONDOWN) press(Source::Mouse, 0, 0, from_window(e.button.x, e.button.y));
        else lift(Source::Mouse, 0, 0, from_window(e.button.x, e.button.y));
        return Signal::None;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return Signal::None;
        // Without a held left button there is no mouse finger to find, so plain hovering has no
        // effect.
        move(Source::Mouse, 0, 0, from_window(e.motion.x, e.motion.y));
        return Signal::None;
    default: return Signal::None;
    }
}

std::span<const Touch> SdlEventMapper::end_frame() {
    frame_.clear();
    for (auto& f : fingers_) {
        Touch t;
        t.finger_id = f.id;
        t.position = f.position;
        // Canceled is tested before Began, so a finger pressed and canceled within one frame
        // reports only Canceled.
        if (f.canceled) {
            t.phase = TouchPhase::Canceled;
            f.done = true;
        } else if (f.began) {
            t.phase = TouchPhase::Began;
            f.began = false;
        } else if (f.lifted) {
            t.phase = TouchPhase::Ended;
            f.done = true;
        } else {
            t.phase = f.position != f.reported ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        // Becomes the base for the next frame's comparison, so several motions within a frame give
        // a single Moved.
        f.reported = f.position;
        frame_.push_back(t);
    }
    // Reported endings are done; a finger lifted in the frame it went down ends next frame.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.done; }),
                   fingers_.end());
    Touches::set(frame_);
    // The span views frame_, which the next end_frame refills, so its contents hold only until
    // then.
    return frame_;
}

} // namespace engine
