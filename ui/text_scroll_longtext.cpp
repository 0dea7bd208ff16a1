/*
 * One endless routine does the work, so ScrollText stops the running one before it starts another.
 * Each round reads the variables anew, and a missing variable counts as 0.
 */
#include "ui/text_scroll_longtext.h"

#include "core/variable_values.h"
#include "engine/anim/tweens.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace {
float Read(const VariableFloat* v) {
    return v ? v->Value() : 0.0f;
}
} // namespace

void Text_Scroll_LongText::ScrollText() {
    stop_all_routines();
    start_routine(Scroll());
}

float Text_Scroll_LongText::MoveAmount() const {
    if (!textRect || !parentRect)
        return 0.0f;
    // A label 300 wide in an area of 200 gives 100; one of 150 gives 0, not -50.
    return std::max(0.0f, textRect->size().x - parentRect->size().x);
}

engine::Routine Text_Scroll_LongText::Scroll() {
    for (;;) {
        if (textRect)
            textRect->set_anchored_position({0.0f, textRect->anchored_position().y});
        const float delay = Read(startDelay);
        co_await engine::WaitSeconds{delay};
        // Measured after the wait, so a size that changed meanwhile counts.
        const float amount = MoveAmount();
        if (textRect && amount > Read(minimumThreshold)) {
            const float v = Read(speed);
            // An amount of 100 at speed 50 takes 2 seconds; a speed of 0 or less gives duration 0
            // instead of a division by zero.
            const float duration = v > 0.0f ? amount / v : 0.0f;
            tween.kill();
            tween = engine::Tweens::of(scene()).to<float>(
                {textRect, engine::TweenProperty::AnchoredPositionX, textRect},
                textRect->anchored_position().x, -amount, duration, [](void* o, const float& x) {
                    auto* r = static_cast<engine::RectTransform*>(o);
                    r->set_anchored_position({x, r->anchored_position().y});
                });
            tween.set_ease(engine::Ease::Linear);
            // The routine is held until the tween ends, so the second delay starts at the far end
            // of the text.
            co_await engine::WaitUntil{[this] { return !tween.active(); }};
            co_await engine::WaitSeconds{delay};
        }
        // Without a delay the routine looks again next frame, never twice in one.
        if (delay <= 0.0f)
            co_await engine::WaitFrames{1};
    }
}
