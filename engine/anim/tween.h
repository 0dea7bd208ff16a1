#pragma once
// Handles to running tweens and the identity of what a tween drives.
//
//   engine::Tween t = engine::tween::local_move(transform, {0, 1, 0}, 0.25f);
//   t.set_ease(engine::Ease::Linear).on_complete([this] { arrived(); });
//   t.kill();      // stops it where it is, no completion
//   t.kill(true);  // jumps to the end value and runs the completion
//
// A tween lives in its scene's Tweens pool; the handle is a checked index, so a stale handle is
// simply inactive.
#include "engine/anim/ease.h"

#include <cstdint>
#include <functional>

namespace engine {

class Tweens;

// What a tween writes; a new tween on the same object and property replaces the running one.
enum class TweenProperty : std::uint32_t {
    LocalPosition,
    LocalScale,
    LocalRotation,
    Value,
    Color,
    Alpha,
    AnchoredPosition,
    AnchoredPositionX,
    Custom = 1000, // and up, for properties defined elsewhere
};

struct TweenTarget {
    void* object = nullptr; // handed to the setter; with property, the tween's identity
    TweenProperty property = TweenProperty::Value;
    // The scene object or component whose destruction kills the tween (nullptr: none).
    const void* owner = nullptr;
};

class Tween {
public:
    Tween() = default;

    bool active() const;
    explicit operator bool() const { return active(); }

    // Stops the tween; with complete, first sets the end value and runs the completion.
    void kill(bool complete = false);

    Tween& set_ease(Ease ease);
    // Runs once, at the step that reaches the end (or at kill(true)).
    Tween& on_complete(std::function<void()> fn);
    // Runs after every step that wrote a value.
    Tween& on_update(std::function<void()> fn);

    float duration() const;
    float elapsed() const;

    friend bool operator==(const Tween&, const Tween&) = default;

private:
    friend class Tweens;
    friend class TweenGroup;
    Tween(Tweens* tweens, std::uint32_t index, std::uint32_t generation)
        : tweens_(tweens), index_(index), generation_(generation) {}
    Tweens* tweens_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace engine
