/*
 * Runs a scene's tweens from a pool of reused slots. to() claims a slot through start() and fills
 * in values and setter; step() then advances the running list in start order, writes through the
 * setters and ends the tweens that reach 1. Ending has two stages: finish() marks the slot Done
 * and makes its handles stale, and compact() later frees it. busy_ counts the steps and callbacks
 * in progress and holds compact() back, because callbacks may start or kill tweens while the list
 * is being walked.
 */
#include "engine/anim/tweens.h"

#include "engine/scene/scene.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {
constexpr int kInitialSlots = 64;
constexpr int kInitialGroups = 16;
constexpr int kHookOrder = -200; // before the animators and the game's after-update hooks
} // namespace

Tweens::Tweens(Scene& scene) : scene_(scene) {
    slots_.resize(kInitialSlots);
    free_.reserve(kInitialSlots);
    // Filled from the top down so that pop_back() hands out index 0 first.
    for (int i = kInitialSlots - 1; i >= 0; --i)
        free_.push_back(static_cast<std::uint32_t>(i));
    running_.reserve(kInitialSlots);
    groups_.resize(kInitialGroups);
    free_groups_.reserve(kInitialGroups);
    for (int i = kInitialGroups - 1; i >= 0; --i)
        free_groups_.push_back(static_cast<std::uint32_t>(i));
    hook_ = scene_.add_hook(
        Scene::Hook::AfterUpdate, [this] { step(scene_.time().delta_time); }, kHookOrder);
}

Tweens::~Tweens() {
    scene_.remove_hook(hook_);
}

Tweens& Tweens::of(Scene& scene) {
    return scene.service<Tweens>();
}

// The returned slot still has the kind, values and setter of its last use; to() must set them
// before the next step.
std::uint32_t Tweens::start(const TweenTarget& target, float duration) {
    // A new tween on the same property of the same object replaces the running one.
    for (std::size_t k = 0; k < running_.size(); ++k) {
        // Finishing without completion runs no callbacks, so the list cannot change under this
        // loop. The replaced entry stays listed as Done, and its slot is not free for reuse below.
        const Slot& r = slots_[running_[k]];
        if (r.state == State::Running && r.target.object == target.object &&
            r.target.property == target.property)
            finish(running_[k], false);
    }
    std::uint32_t index;
    if (free_.empty()) {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        // An index is in either running_ or free_, once, so room for every slot in both means that
        // later pushes do not allocate.
        free_.reserve(slots_.size());
        running_.reserve(slots_.size());
    } else {
        index = free_.back();
        free_.pop_back();
    }
    Slot& s = slots_[index];
    s.state = State::Running;
    s.ease = Ease::OutQuad;
    s.leader = false;
    s.target = target;
    s.duration = duration;
    s.elapsed = 0.0f;
    s.group = kNoGroup;
    running_.push_back(index);
    return index;
}

Tweens::Slot* Tweens::live(std::uint32_t index, std::uint32_t generation) {
    if (index >= slots_.size())
        return nullptr;
    Slot& s = slots_[index];
    // The generation rejects a handle whose slot has since been given to another tween.
    return s.state == State::Running && s.generation == generation ? &s : nullptr;
}

Tweens::GroupSlot* Tweens::live_group(std::uint32_t index, std::uint32_t generation) {
    if (index >= groups_.size())
        return nullptr;
    GroupSlot& g = groups_[index];
    return g.live && g.generation == generation ? &g : nullptr;
}

TweenGroup Tweens::group() {
    std::uint32_t index;
    if (free_groups_.empty()) {
        index = static_cast<std::uint32_t>(groups_.size());
        groups_.emplace_back();
        free_groups_.reserve(groups_.size());
    } else {
        index = free_groups_.back();
        free_groups_.pop_back();
    }
    GroupSlot& g = groups_[index];
    g.live = true;
    g.has_leader = false;
    g.completed = false;
    g.running = 0;
    return TweenGroup(this, index, g.generation);
}

void Tweens::apply(Slot& s, float e) {
    switch (s.kind) {
    case Kind::Float:
        s.set.f1(s.target.object, s.from.x + (s.to.x - s.from.x) * e);
        break;
    case Kind::Vec2:
        s.set.f2(s.target.object, glm::vec2(s.from + (s.to - s.from) * e));
        break;
    case Kind::Vec3:
        s.set.f3(s.target.object, glm::vec3(s.from + (s.to - s.from) * e));
        break;
    case Kind::Vec4:
        s.set.f4(s.target.object, s.from + (s.to - s.from) * e);
        break;
    case Kind::Quat: {
        glm::quat a(s.from.w, s.from.x, s.from.y, s.from.z);
        glm::quat b(s.to.w, s.to.x, s.to.y, s.to.z);
        // slerp may negate b to take the shorter way and would then end at -b, so the end value is
        // written directly.
        s.set.fq(s.target.object, e >= 1.0f ? b : glm::slerp(a, b, e));
        break;
    }
    }
}

void Tweens::finish(std::uint32_t index, bool complete) {
    Slot& s = slots_[index];
    if (s.state != State::Running)
        return;
    // State and generation change before any callback, so inside on_complete the handle is already
    // inactive and killing it again does nothing.
    s.state = State::Done;
    ++s.generation;
    GroupSlot* g = s.group != kNoGroup ? live_group(s.group, s.group_generation) : nullptr;
    if (g)
        --g->running;
    if (!complete)
        return;
    // The callbacks stay in their slots until released, which never happens inside a callback.
    ++busy_;
    if (s.on_complete)
        s.on_complete();
    g = s.group != kNoGroup ? live_group(s.group, s.group_generation) : nullptr;
    // Without a leader, two members take running from 2 to 1 to 0 and only the second end passes.
    // The count is read after the tween's own callback, so a member added there postpones the
    // group's completion.
    if (g && !g->completed && (s.leader || (!g->has_leader && g->running == 0))) {
        g->completed = true;
        if (g->on_complete)
            g->on_complete();
    }
    --busy_;
}

void Tweens::kill(std::uint32_t index, bool complete) {
    Slot& s = slots_[index];
    if (complete) {
        apply(s, 1.0f);
        // Keeps a nested kill from on_update from freeing the slot; otherwise the callback could
        // be destroyed while running, and finish() could hit a new tween in the same slot.
        ++busy_;
        if (s.on_update)
            s.on_update();
        --busy_;
    }
    finish(index, complete);
    compact(false);
}

void Tweens::step(float dt) {
    if (busy_ > 0)
        return; // from inside a callback
    compact(true);
    ++busy_;
    const std::size_t n = running_.size(); // tweens started by callbacks wait for the next step
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint32_t i = running_[k];
        Slot& s = slots_[i];
        if (s.state != State::Running)
            continue;
        const std::uint32_t generation = s.generation;
        s.elapsed += dt;
        // With a duration of 0.25 and steps of 0.1, t goes 0.4, 0.8, 1, which OutQuad turns into
        // 0.64, 0.96, 1. The surplus 0.05 is dropped, not passed to a tween started by the
        // completion. A duration of 0 or less skips the division and ends at once.
        const float t = s.duration > 0.0f ? std::min(s.elapsed / s.duration, 1.0f) : 1.0f;
        apply(s, evaluate_ease(s.ease, t));
        if (s.on_update)
            s.on_update();
        // on_update may have killed the tween, and then its completion must not run.
        if (t >= 1.0f && s.state == State::Running && s.generation == generation)
            finish(i, true);
    }
    --busy_;
    compact(true);
}

void Tweens::compact(bool groups) {
    if (busy_ > 0)
        return;
    // Closes the gaps in place and keeps start order: if 5 is Done in 3, 5, 7, the list becomes 3,
    // 7 and slot 5 is freed. w never passes the read position.
    std::size_t w = 0;
    for (std::uint32_t i : running_) {
        Slot& s = slots_[i];
        if (s.state == State::Running) {
            running_[w++] = i;
            continue;
        }
        s.state = State::Free;
        s.on_complete = nullptr;
        s.on_update = nullptr;
        s.group = kNoGroup;
        free_.push_back(i);
    }
    running_.resize(w);
    if (!groups)
        return;
    // Groups are released only here, so that a group made between steps keeps until it is filled.
    for (std::uint32_t i = 0; i < groups_.size(); ++i) {
        GroupSlot& g = groups_[i];
        if (!g.live || g.running > 0)
            continue;
        g.live = false;
        // Makes old group handles stale, so they cannot reach the next group in this slot.
        ++g.generation;
        g.on_complete = nullptr;
        free_groups_.push_back(i);
    }
}

void Tweens::kill_where(const void* owner, const void* object) {
    for (std::size_t k = 0; k < running_.size(); ++k) {
        const std::uint32_t i = running_[k];
        const Slot& s = slots_[i];
        if (s.state != State::Running)
            continue;
        // A null argument matches nothing, so tweens without an owner are not caught when only an
        // object is given.
        if ((owner && s.target.owner == owner) || (object && s.target.object == object))
            finish(i, false);
    }
    // Does nothing when called from a callback; the entries then stay Done until the outermost
    // call compacts.
    compact(false);
}

void Tweens::kill_object(const void* object) {
    if (object)
        kill_where(nullptr, object);
}

std::size_t Tweens::running_count() const {
    std::size_t n = 0;
    for (std::uint32_t i : running_)
        if (slots_[i].state == State::Running)
            ++n;
    return n;
}

void Tweens::on_object_destroyed(SceneObject& object) {
    if (!running_.empty())
        kill_where(&object, nullptr);
}

void Tweens::on_component_destroyed(Component& component) {
    if (!running_.empty())
        kill_where(&component, nullptr);
}

} // namespace engine
