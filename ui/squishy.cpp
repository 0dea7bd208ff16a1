/*
 * Chains tweens through a completion callback: NextScale starts the pose at index, and when its
 * scale tween completes, StartNextScale picks the next index and calls NextScale again. The scale
 * tween drives the chain, while the fade and the move run beside it. The callback checks
 * shouldContinue, so clearing that flag ends the chain.
 */
#include "ui/squishy.h"

#include "core/scene_object_extension.h"
#include "engine/anim/tween_kinds.h"
#include "engine/anim/tweens.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

#include <sstream>

void Squishy::Stop() {
    sequence_.kill();
    fade_.kill();
    move_.kill();
}

void Squishy::SetState(const State& state, float duration, std::function<void()> onComplete) {
    shouldContinue = true;
    // Magnitude multiplies the three axes alike: Scale (1, 2, 1) with Magnitude 1.5 aims at (1.5,
    // 3, 1.5).
    const glm::vec3 target = state.Scale * state.Magnitude;
    if (debug) {
        std::ostringstream s;
        s << "STATE (" << target.x << ", " << target.y << ", " << target.z << ")";
        SceneObjectExtension::Log(*this, s.str());
    }
    Stop();
    engine::Tweens& tweens = engine::Tweens::of(scene());
    if (image)
        fade_ = tweens.to<float>(
            {image, engine::TweenProperty::Alpha, image}, image->color.a, state.Alpha, duration,
            [](void* o, const float& a) { static_cast<engine::Graphic*>(o)->color.a = a; });
    if (rect)
        move_ = tweens.to<glm::vec2>({rect, engine::TweenProperty::AnchoredPosition, rect},
                                     rect->anchored_position(), glm::vec2(state.Position), duration,
                                     [](void* o, const glm::vec2& p) {
                                         static_cast<engine::RectTransform*>(o)->set_anchored_position(p);
                                     });
    // Without go there is no scale tween to complete, so onComplete is not called and the chain
    // ends with this pose.
    if (!go)
        return;
    sequence_ = engine::tween::scale(go->transform(), target, duration);
    sequence_.on_complete([this, onComplete = std::move(onComplete)] {
        if (shouldContinue && onComplete)
            onComplete();
    });
}

void Squishy::NextScale() {
    if (states.empty())
        return;
    // Also catches steps outside the list: PingPong over a single state moves to -1 and then to 1,
    // and both become 0.
    index = std::clamp(index, 0, static_cast<int>(states.size()) - 1);
    const bool jump = type == LoopType::Loop && index == 0;
    SetState(states[index], jump ? 0.0f : states[index].Duration, [this] { StartNextScale(); });
}

void Squishy::StartNextScale() {
    const int last = static_cast<int>(states.size()) - 1;
    switch (type) {
    case LoopType::Loop:
        index = index >= last ? 0 : index + 1;
        break;
    case LoopType::PingPong:
        if (index >= last && direction > 0)
            direction = -1;
        else if (index <= 0 && direction < 0)
            direction = 1;
        // The direction turns before the step, so an end pose is not played twice: three states
        // run 0, 1, 2, 1, 0.
        index += direction;
        break;
    case LoopType::Repeat:
        break;
    }
    NextScale();
}

// The index is not reset, so an object enabled again goes on from the pose it had reached.
void Squishy::on_enable() {
    SetState(State{}, 0.0f, nullptr);
    shouldContinue = true;
    NextScale();
}

void Squishy::start() {
    SetState(State{}, 0.0f, nullptr);
    NextScale();
}

void Squishy::on_disable() {
    if (!Running())
        return;
    Stop();
    SetState(State{}, 0.0f, nullptr);
    // Must come after SetState, which sets the flag to true.
    shouldContinue = false;
}
