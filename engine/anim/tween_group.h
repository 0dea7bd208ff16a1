#pragma once
// Tweens that run together and are stopped together (a step of a small sequence). The group
// completes when its leader completes, or, without a leader, when its last member does.
//
//   engine::TweenGroup g = engine::Tweens::of(scene).group();
//   g.add(fade);
//   g.add(scale, /*leader=*/true);
//   g.on_complete([this] { next(); });
//   g.kill(); // stops every member, no completion
//
// Members are added in the frame the group is made; an empty group is released at the next step.
#include "engine/anim/tween.h"

#include <cstdint>
#include <functional>

namespace engine {

class Tweens;

class TweenGroup {
public:
    TweenGroup() = default;

    // Adds a running tween that belongs to no group yet; false otherwise.
    bool add(Tween tween, bool leader = false);
    TweenGroup& on_complete(std::function<void()> fn);

    // True while any member runs.
    bool active() const;
    // Kills every running member; with complete, they jump to their ends and complete.
    void kill(bool complete = false);

    friend bool operator==(const TweenGroup&, const TweenGroup&) = default;

private:
    friend class Tweens;
    TweenGroup(Tweens* tweens, std::uint32_t index, std::uint32_t generation)
        : tweens_(tweens), index_(index), generation_(generation) {}
    Tweens* tweens_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace engine
