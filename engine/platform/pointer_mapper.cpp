/*
 * Collects pointer calls between frames in a list of fingers and turns it into touches once per
 * frame. down adds a finger, and move, up and cancel only mark it; end_frame chooses its phase and
 * removes it once an ending has been reported. Positions are converted on arrival, so set_view has
 * to be current before the calls that carry them.
 */
#include "engine/platform/pointer_mapper.h"

#include <algorithm>

namespace engine {

PointerMapper::PointerMapper() {
    fingers_.reserve(Touches::MaxTouches);
    frame_.reserve(Touches::MaxTouches);
}

// Sizes of zero or less become 1, which keeps to_pixels from dividing by zero.
void PointerMapper::set_view(float css_width, float css_height, int pixel_width, int pixel_height) {
    css_w_ = css_width > 0 ? css_width : 1;
    css_h_ = css_height > 0 ? css_height : 1;
    pixel_w_ = pixel_width > 0 ? pixel_width : 1;
    pixel_h_ = pixel_height > 0 ? pixel_height : 1;
}

// With a 400x800 view on 800x1600 pixels, (100, 200) becomes (200, 1200): x doubles, and y is
// measured from the bottom as 800 - 200 before doubling.
glm::vec2 PointerMapper::to_pixels(glm::vec2 css) const {
    return {css.x * static_cast<float>(pixel_w_) / css_w_, (css_h_ - css.y) * static_cast<float>(pixel_h_) / css_h_};
}

// Skips fingers waiting to report their ending, so the same pointer can go down again as a new
// finger.
PointerMapper::Finger* PointerMapper::find(int pointer) {
    for (Finger& f : fingers_)
        if (f.pointer == pointer && !f.lifted && !f.canceled) return &f;
    return nullptr;
}

// A finger still waiting to report its ending keeps its number taken, so two touches in one list
// cannot share one.
int PointerMapper::free_id(int preferred) const {
    auto taken = [&](int id) {
        return std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
    };
    if (!taken(preferred)) return preferred;
    int id = 0;
    while (taken(id)) ++id;
    return id;
}

void PointerMapper::down(int pointer, glm::vec2 css) {
    if (find(pointer) || static_cast<int>(fingers_.size()) >= Touches::MaxTouches) return;
    Finger f;
    f.pointer = pointer;
    f.id = free_id(0);
    f.position = f.reported = to_pixels(css);
    fingers_.push_back(f);
}

void PointerMapper::move(int pointer, glm::vec2 css) {
    if (Finger* f = find(pointer)) f->position = to_pixels(css);
}

void PointerMapper::up(int pointer, glm::vec2 css) {
    if (Finger* f = find(pointer)) {
        f->position = to_pixels(css);
        f->lifted = true;
    }
}

void PointerMapper::cancel(int pointer) {
    if (Finger* f = find(pointer)) f->canceled = true;
}

void PointerMapper::cancel_all() {
    // A finger already lifted keeps its Ended.
    for (Finger& f : fingers_)
        if (!f.lifted) f.canceled = true;
}

int PointerMapper::held() const {
    return static_cast<int>(std::count_if(fingers_.begin(), fingers_.end(),
                                          [](const Finger& f) { return !f.lifted && !f.canceled; }));
}

std::span<const Touch> PointerMapper::end_frame() {
    frame_.clear();
    for (Finger& f : fingers_) {
        TouchPhase phase;
        // Began goes first, so a finger that went down and was lifted or canceled within one frame
        // stays listed and reports its ending next frame.
        if (f.began) {
            phase = TouchPhase::Began;
            f.began = false;
        } else if (f.canceled) {
            phase = TouchPhase::Canceled;
        } else if (f.lifted) {
            phase = TouchPhase::Ended;
        } else {
            phase = f.position != f.reported ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        f.reported = f.position;
        frame_.push_back(Touch{f.id, phase, f.position});
    }
    // A finger whose last phase went out this frame leaves.
    std::size_t k = 0;
    // frame_ was filled in the order of fingers_, so index i means the same finger in both.
    // Survivors slide down to k, which keeps touch-down order.
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        const TouchPhase p = frame_[i].phase;
        if (p == TouchPhase::Ended || p == TouchPhase::Canceled) continue;
        fingers_[k++] = fingers_[i];
    }
    fingers_.resize(k);
    Touches::set(frame_);
    return frame_;
}

} // namespace engine
