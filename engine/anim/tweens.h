#pragma once
// The tweens of a scene: a pool stepped once per frame after the updates (before the animators
// and the after-all-updates work). Slots, the running list and the callbacks' storage are kept
// and reused, so a warm frame allocates nothing; the pool grows only when more tweens run at once
// than ever before.
//
// Generic tweens take a target, a start and an end value and a setter (a plain function, so that
// a property of a new kind is a few lines):
//
//   Tweens::of(scene).to<glm::vec2>({&rect, TweenProperty::AnchoredPosition, &rect},
//       rect.anchored_position(), target, 0.35f,
//       [](void* o, const glm::vec2& v) { static_cast<RectTransform*>(o)->set_anchored_position(v); });
//
// Values of type float, vec2, vec3 and vec4 are interpolated component by component, quat by
// shortest-path slerp. A zero or negative duration ends at the next step, never inside the call.
#include "engine/anim/tween.h"
#include "engine/anim/tween_group.h"
#include "engine/scene/scene_service.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;

class Tweens : public SceneService {
public:
    explicit Tweens(Scene& scene);
    ~Tweens() override;

    static Tweens& of(Scene& scene);

    template <typename T> using Setter = void (*)(void* object, const T& value);

    template <typename T>
    Tween to(const TweenTarget& target, const T& from, const T& to, float duration, Setter<T> set) {
        const std::uint32_t index = start(target, duration);
        Slot& s = slots_[index];
        if constexpr (std::is_same_v<T, float>) {
            s.kind = Kind::Float;
            s.from = glm::vec4(from, 0, 0, 0);
            s.to = glm::vec4(to, 0, 0, 0);
            s.set.f1 = set;
        } else if constexpr (std::is_same_v<T, glm::vec2>) {
            s.kind = Kind::Vec2;
            s.from = glm::vec4(from, 0, 0);
            s.to = glm::vec4(to, 0, 0);
            s.set.f2 = set;
        } else if constexpr (std::is_same_v<T, glm::vec3>) {
            s.kind = Kind::Vec3;
            s.from = glm::vec4(from, 0);
            s.to = glm::vec4(to, 0);
            s.set.f3 = set;
        } else if constexpr (std::is_same_v<T, glm::vec4>) {
            s.kind = Kind::Vec4;
            s.from = from;
            s.to = to;
            s.set.f4 = set;
        } else {
            static_assert(std::is_same_v<T, glm::quat>, "float, vec2, vec3, vec4 or quat");
            s.kind = Kind::Quat;
            s.from = glm::vec4(from.x, from.y, from.z, from.w);
            s.to = glm::vec4(to.x, to.y, to.z, to.w);
            s.set.fq = set;
        }
        return Tween(this, index, s.generation);
    }

    TweenGroup group();

    // Advances every tween running when the step began by dt seconds (the frame hook does this).
    void step(float dt);

    // Kills, without completion, every tween that writes object (any property).
    void kill_object(const void* object);

    std::size_t running_count() const;
    std::size_t capacity() const { return slots_.size(); }

    void on_object_destroyed(SceneObject& object) override;
    void on_component_destroyed(Component& component) override;

private:
    friend class Tween;
    friend class TweenGroup;

    enum class Kind : std::uint8_t { Float, Vec2, Vec3, Vec4, Quat };
    enum class State : std::uint8_t { Free, Running, Done };
    static constexpr std::uint32_t kNoGroup = 0xffffffffu;

    union AnySetter {
        Setter<float> f1;
        Setter<glm::vec2> f2;
        Setter<glm::vec3> f3;
        Setter<glm::vec4> f4;
        Setter<glm::quat> fq;
    };

    struct Slot {
        std::uint32_t generation = 1;
        State state = State::Free;
        Kind kind = Kind::Float;
        Ease ease = Ease::OutQuad;
        bool leader = false;
        TweenTarget target;
        glm::vec4 from{0.0f};
        glm::vec4 to{0.0f};
        AnySetter set{};
        float duration = 0.0f;
        float elapsed = 0.0f;
        std::uint32_t group = kNoGroup;
        std::uint32_t group_generation = 0;
        std::function<void()> on_complete;
        std::function<void()> on_update;
    };

    struct GroupSlot {
        std::uint32_t generation = 1;
        bool live = false;
        bool has_leader = false;
        bool completed = false;
        int running = 0;
        std::function<void()> on_complete;
    };

    std::uint32_t start(const TweenTarget& target, float duration);
    Slot* live(std::uint32_t index, std::uint32_t generation);
    GroupSlot* live_group(std::uint32_t index, std::uint32_t generation);
    void apply(Slot& s, float eased);
    // Ends a running tween: Done, handle stale, group told; the completion runs when complete.
    void finish(std::uint32_t index, bool complete);
    // Tween::kill: with complete, writes the end value and runs the update callback first.
    void kill(std::uint32_t index, bool complete);
    void kill_where(const void* owner, const void* object);
    // Releases ended slots (and empty groups when groups is set); never inside a callback.
    void compact(bool groups);

    Scene& scene_;
    int hook_ = 0;
    std::deque<Slot> slots_; // a deque: callbacks running in a slot stay put when the pool grows
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> running_;
    std::deque<GroupSlot> groups_;
    std::vector<std::uint32_t> free_groups_;
    int busy_ = 0; // inside a step or a callback
};

} // namespace engine
