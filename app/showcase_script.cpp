/*
 * Plays the showcase from the frame number alone: apply() folds the frame into one period, picks
 * at most one touch for it and sends the typing due on it. Gestures are frame windows placed
 * around an element's current screen point, and typing falls after a tap on the text field.
 * Nothing is kept between calls, so frames must come one by one for a gesture to begin, move and
 * end.
 */
#include "showcase_script.h"

#include "showcase_scene.h"

#include "engine/platform/touches.h"

#include <cmath>

namespace {

using engine::TextInputEvent;
using engine::Touch;
using engine::TouchPhase;
using Element = ShowcaseScene::Element;

// A gesture from frame `start` to `end` (the finger lifts at end), at position(t) for t in 0..1.
template <typename F>
bool gesture(std::int64_t f, std::int64_t start, std::int64_t end, F position, Touch& out) {
    // Both ends count, so a tap (at to at + 4) lasts five frames: Began, three Moved, Ended. end
    // must be greater than start, since t divides by their difference.
    if (f < start || f > end)
        return false;
    const float t = static_cast<float>(f - start) / static_cast<float>(end - start);
    out.finger_id = 0;
    out.phase = f == start ? TouchPhase::Began : f == end ? TouchPhase::Ended : TouchPhase::Moved;
    out.position = position(t);
    return true;
}

} // namespace

void ShowcaseScript::apply(std::int64_t frame, ShowcaseScene& scene) const {
    const std::int64_t f = frame % period();
    Touch touch;
    bool down = false;
    auto tap = [&](Element e, std::int64_t at) {
        const glm::vec2 p = scene.screen_point(e);
        return gesture(
            f, at, at + 4, [p](float) { return p; }, touch);
    };
    auto sweep = [&](std::int64_t start, std::int64_t end) {
        const glm::vec2 c = scene.screen_point(Element::Tray);
        return gesture(
            f, start, end,
            [c](float t) { return c + glm::vec2(std::cos(t * 9.0f) * 160.0f, std::sin(t * 6.0f) * 40.0f); },
            touch);
    };
    auto fling = [&](std::int64_t start, float dir) {
        const glm::vec2 c = scene.screen_point(Element::List);
        return gesture(
            f, start, start + 18,
            [c, dir](float t) { return c + glm::vec2(0.0f, dir * (-90.0f + 180.0f * t)); }, touch);
    };
    // The windows do not overlap, and || stops at the first match, so touch holds that one
    // gesture.
    down = sweep(0, 50) || tap(Element::DropButton, 70) || fling(100, 1.0f) || tap(Element::TextField, 180) ||
           tap(Element::BounceButton, 300) || fling(360, -1.0f) || tap(Element::SoundButton, 430) ||
           tap(Element::SoundButton, 460) || tap(Element::TextField, 490) || sweep(600, 700);
    if (down)
        engine::Touches::set({touch});
    else
        engine::Touches::clear();

    static constexpr const char* kName[] = {"M", "o", "c", "h", "i"};
    // Letters fall on frames 190, 198, 206, 214 and 222; the bound of 230 keeps the index within
    // the five names.
    if (f >= 190 && f < 230 && (f - 190) % 8 == 0)
        scene.type(TextInputEvent::typed(kName[(f - 190) / 8]));
    else if (f == 250)
        scene.type(TextInputEvent::composing("果", 1));
    else if (f == 258)
        scene.type(TextInputEvent::composing("果冻", 2));
    else if (f == 270) {
        scene.type(TextInputEvent::composing("", 0));
        scene.type(TextInputEvent::typed("果冻"));
    } else if (f >= 500 && f < 560 && (f - 500) % 6 == 0)
        scene.type(TextInputEvent::pressed(TextInputEvent::Key::Backspace));
}
