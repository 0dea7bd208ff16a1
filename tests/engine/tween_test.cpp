/*
 * Drives tweens through whole scene frames and checks values, callbacks and handles after each
 * stretch of time. A tween is created on a transform or component field, stepped by run_frame, and
 * ends by finishing, being killed, being replaced or losing its target. Tweens::of(scene) holds
 * the running ones, so their lifetime is also bound to the scene's. Later tests cover groups,
 * captured callbacks and reuse of the pool without allocation.
 */
#include "allocation_counter.h"

#include "engine/anim/tween_kinds.h"
#include "engine/anim/tweens.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace {

using engine::Color;
using engine::Ease;
using engine::Scene;
using engine::SceneObject;
using engine::Tween;
using engine::Tweens;
namespace tween = engine::tween;

// Gives value and colour tweens plain fields to write to, inside a component that can be destroyed
// separately from its object.
class Holder : public engine::Component {
public:
    float amount = 0.0f;
    Color color = Color::white();
};

constexpr float kEps = 1e-5f;

void expect_near(const glm::vec3& a, const glm::vec3& b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Angle between two rotations in degrees.
float angle_between(const glm::quat& a, const glm::quat& b) {
    // The dot product is the cosine of half the angle, and its sign is dropped because q and -q
    // are the same rotation. Rounding can push it just above 1, where acos would return NaN, hence
    // the clamp on the next line.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return glm::degrees(2.0f * std::acos(std::min(1.0f, d)));
}

TEST(Ease, EndsAndShape) {
    struct Case {
        Ease ease;
        // OutQuad gives 1 - 0.5 * 0.5 = 0.75, and OutExpo gives 1 - 2^-5 = 1 - 1/32.
        float half; // value at t = 0.5
    } cases[] = {{Ease::OutQuad, 0.75f}, {Ease::Linear, 0.5f}, {Ease::OutExpo, 1.0f - 1.0f / 32.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_EQ(engine::evaluate_ease(c.ease, 0.0f), 0.0f);
        // The exact comparison matters for OutExpo: its plain formula reaches only 1 - 2^-10 at
        // the end, which would leave a tween just short of its target.
        EXPECT_EQ(engine::evaluate_ease(c.ease, 1.0f), 1.0f);
        EXPECT_EQ(engine::evaluate_ease(c.ease, -3.0f), 0.0f);
        EXPECT_EQ(engine::evaluate_ease(c.ease, 7.0f), 1.0f);
        // NaN passes through many clamps because comparisons with it are false, so it gets its own
        // check.
        EXPECT_EQ(engine::evaluate_ease(c.ease, std::nanf("")), 0.0f);
        EXPECT_NEAR(engine::evaluate_ease(c.ease, 0.5f), c.half, 1e-6f);
        float last = 0.0f;
        for (int i = 1; i <= 100; ++i) {
            float v = engine::evaluate_ease(c.ease, i / 100.0f);
            EXPECT_GE(v, last);
            last = v;
        }
    }
}

class Tweening : public ::testing::Test {
protected:
    Scene scene;
    // The references are initialised in declaration order, so scene has to stay above object, and
    // object above t.
    SceneObject& object = scene.create_object("o");
    engine::Transform& t = object.transform();
    // A quarter second is exact in binary, so four steps add up to exactly one second and a
    // one-second tween ends on the fourth frame, not the fifth.
    void frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i)
            scene.run_frame(dt);
    }
};

TEST_F(Tweening, TransformKindsEaseToTheirEndsAndCompleteOnce) {
    // Each kind over one second with the default curve, seen after a quarter and at the end.
    int completions = 0;
    tween::local_move(t, {2, 0, -4}, 1.0f).on_complete([&] { ++completions; });
    tween::scale(t, {3, 3, 1}, 1.0f).on_complete([&] { ++completions; });
    Tween rotate = tween::local_rotate(t, {0, 90, 0}, 1.0f).on_complete([&] { ++completions; });
    frames(1);
    // At a quarter of the time OutQuad gives 1 - 0.75 * 0.75 = 0.4375, so x is 0.875, the x scale
    // is 1.875 and the turn is 39.375 degrees.
    const float e = engine::evaluate_ease(Ease::OutQuad, 0.25f);
    expect_near(t.local_position, glm::vec3(2, 0, -4) * e);
    expect_near(t.local_scale, glm::vec3(1) + glm::vec3(2, 2, 0) * e);
    // The tolerance is wide because acos is steep near 1: a dot product one float step below 1
    // already reads as about 0.04 degrees.
    EXPECT_NEAR(angle_between(t.local_rotation, engine::Transform::euler_to_quat({0, 90 * e, 0})), 0.0f,
                0.05f);
    EXPECT_TRUE(rotate.active());
    EXPECT_EQ(completions, 0);
    frames(3);
    // Exact equality is intended here: the last step has to land on the requested end value,
    // without interpolation error.
    EXPECT_EQ(t.local_position, glm::vec3(2, 0, -4));
    EXPECT_EQ(t.local_scale, glm::vec3(3, 3, 1));
    EXPECT_EQ(t.local_rotation, engine::Transform::euler_to_quat({0, 90, 0}));
    EXPECT_EQ(completions, 3);
    EXPECT_FALSE(rotate.active());
    // Running on past the end shows that a finished tween does not complete again.
    frames(4);
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(Tweens::of(scene).running_count(), 0u);
}

TEST_F(Tweening, RotationTakesTheShortWayInTheTransformsConvention) {
    t.set_local_euler_angles({0, 0, 350});
    tween::local_rotate(t, {0, 0, 10}, 1.0f).set_ease(Ease::Linear);
    frames(2);
    // Halfway through 20 degrees, over 0 rather than back through 180.
    EXPECT_NEAR(angle_between(t.local_rotation, engine::Transform::euler_to_quat({0, 0, 0})), 0.0f, 0.05f);
    // Several axes at once: the end is exactly the convention's rotation.
    tween::local_rotate(t, {30, 45, 60}, 0.5f);
    // The earlier rotation still had half a second to go; the new one on the same property takes
    // over, and two frames fill its 0.5 seconds.
    frames(2);
    EXPECT_EQ(t.local_rotation, engine::Transform::euler_to_quat({30, 45, 60}));
    expect_near(t.local_euler_angles(), {30, 45, 60}, 1e-3f);
}

TEST_F(Tweening, KillWithAndWithoutCompletion) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        // The second pass must start from the origin again, as the first leaves the object
        // halfway.
        t.local_position = glm::vec3(0);
        int completions = 0, updates = 0;
        Tween move = tween::local_move(t, {4, 0, 0}, 1.0f).on_complete([&] { ++completions; }).on_update([&] {
            ++updates;
        });
        frames(2);
        const float halfway = t.local_position.x;
        EXPECT_GT(halfway, 0.0f);
        EXPECT_LT(halfway, 4.0f);
        // A plain kill leaves the value where the last step put it. Killing with completion writes
        // the end value, then counts one more update and the completion, hence 3 updates instead
        // of 2.
        move.kill(complete);
        EXPECT_FALSE(move.active());
        EXPECT_EQ(completions, complete ? 1 : 0);
        EXPECT_EQ(t.local_position.x, complete ? 4.0f : halfway);
        EXPECT_EQ(updates, complete ? 3 : 2);
        move.kill(true); // a stale handle does nothing
        // Enough time for the move to have finished had it still been running, so a late write or
        // callback would show.
        frames(4);
        EXPECT_EQ(completions, complete ? 1 : 0);
        EXPECT_EQ(t.local_position.x, complete ? 4.0f : halfway);
    }
}

TEST_F(Tweening, NewTweenOnTheSamePropertyReplacesTheOld) {
    int first_done = 0, second_done = 0, scale_done = 0;
    Tween first = tween::local_move(t, {1, 0, 0}, 1.0f).on_complete([&] { ++first_done; });
    tween::scale(t, {2, 2, 2}, 1.0f).on_complete([&] { ++scale_done; });
    frames(1);
    Tween second = tween::local_move(t, {0, 5, 0}, 0.5f).on_complete([&] { ++second_done; });
    // The old tween ends as soon as the new one is created, before any frame runs, and its
    // completion is not called.
    EXPECT_FALSE(first.active());
    EXPECT_TRUE(second.active());
    // Another object's position is a different target.
    SceneObject& other = scene.create_object("other");
    Tween elsewhere = tween::local_move(other.transform(), {9, 0, 0}, 0.5f);
    EXPECT_TRUE(second.active());
    // One more second covers both half-second moves and the 0.75 seconds the scale has left.
    frames(4);
    EXPECT_EQ(first_done, 0);
    EXPECT_EQ(second_done, 1);
    EXPECT_EQ(scale_done, 1); // another property of the same transform goes on
    expect_near(t.local_position, {0, 5, 0});
    EXPECT_EQ(other.transform().local_position, glm::vec3(9, 0, 0));
    EXPECT_FALSE(elsewhere.active());
}

TEST_F(Tweening, TweensDieWithTheirTargets) {
    // A transform tween dies with its object (or an ancestor), a value tween with its component;
    // none of them writes or calls back afterwards (the sanitizer build would see freed memory).
    SceneObject& parent = scene.create_object("parent");
    SceneObject& child = scene.create_object("child", &parent);
    // The holder sits on an object that stays alive, so its tween can end only through the
    // component, while the scale on the same object must carry on.
    auto& holder = object.add_component<Holder>();
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    Tween on_child =
        tween::local_move(child.transform(), {1, 1, 1}, 1.0f).on_complete(count).on_update(count);
    // The tween writes straight into holder.amount, so stepping it after the component is freed
    // would touch dead memory.
    Tween on_holder = tween::value(holder, holder.amount, 1.0f, 1.0f).on_complete(count).on_update(count);
    Tween survivor = tween::scale(t, {2, 2, 2}, 1.0f);
    frames(1);
    EXPECT_EQ(callbacks, 2);
    parent.destroy();
    holder.destroy();
    EXPECT_TRUE(on_child.active()); // destruction happens at the frame's end
    frames(1);
    EXPECT_FALSE(on_child.active());
    EXPECT_FALSE(on_holder.active());
    EXPECT_TRUE(survivor.active());
    // Each of the two tweens has made one update per frame over two frames, and neither reached
    // its completion.
    EXPECT_EQ(callbacks, 4); // the last step ran before the destroys
    frames(4);
    EXPECT_EQ(callbacks, 4);
    EXPECT_EQ(Tweens::of(scene).running_count(), 0u);
}

TEST_F(Tweening, ZeroDurationCompletesAtTheNextStep) {
    int completions = 0;
    Tween jump = tween::local_move(t, {3, 0, 0}, 0.0f).on_complete([&] { ++completions; });
    EXPECT_TRUE(jump.active());
    // Creating the tween writes nothing, even with no duration; the value and the callback both
    // wait for the next step.
    EXPECT_EQ(t.local_position, glm::vec3(0));
    EXPECT_EQ(completions, 0);
    frames(1);
    EXPECT_EQ(t.local_position, glm::vec3(3, 0, 0));
    EXPECT_EQ(completions, 1);

    // A completion that starts the next zero-length tween (a looping sequence) goes one per step
    // instead of looping inside the step.
    int steps = 0;
    // The function refers to itself by reference, so it has to outlive the frames that call it.
    std::function<void()> again = [&] {
        ++steps;
        tween::scale(t, glm::vec3(static_cast<float>(steps)), 0.0f).on_complete(again);
    };
    tween::scale(t, glm::vec3(1), 0.0f).on_complete(again);
    frames(3);
    EXPECT_EQ(steps, 3);
    // The first two frames set the scale to 1, since the first completion also asks for 1. The
    // third sets 2, and the tween to 3 started by its completion is still waiting.
    EXPECT_EQ(t.local_scale, glm::vec3(2));
}

TEST_F(Tweening, FloatWithPerStepUpdatesAndColour) {
    auto& holder = object.add_component<Holder>();
    std::vector<float> seen;
    bool done = false;
    tween::value(holder, holder.amount, 1.0f, 1.0f)
        .set_ease(Ease::OutExpo)
        .on_update([&] { seen.push_back(holder.amount); })
        .on_complete([&] { done = true; });
    tween::color(holder, holder.color, Color(0, 0.5f, 1, 0), 1.0f).set_ease(Ease::Linear);
    frames(2);
    // Halfway from white to (0, 0.5, 1, 0) is (0.5, 0.75, 1, 0.5), with alpha blended like the
    // other channels.
    EXPECT_NEAR(holder.color.r, 0.5f, kEps);
    EXPECT_NEAR(holder.color.g, 0.75f, kEps);
    EXPECT_NEAR(holder.color.b, 1.0f, kEps);
    EXPECT_NEAR(holder.color.a, 0.5f, kEps);
    frames(2);
    ASSERT_EQ(seen.size(), 4u);
    // The callback sees the value already written for its own step, so the first entry belongs to
    // 0.25 and not to the start.
    EXPECT_NEAR(seen[0], engine::evaluate_ease(Ease::OutExpo, 0.25f), kEps);
    EXPECT_NEAR(seen[1], engine::evaluate_ease(Ease::OutExpo, 0.5f), kEps);
    EXPECT_EQ(seen[3], 1.0f);
    EXPECT_TRUE(done);
    EXPECT_EQ(holder.color, Color(0, 0.5f, 1, 0));
}

TEST_F(Tweening, GroupCompletesWithItsLeaderAndStopsTogether) {
    auto& holder = object.add_component<Holder>();
    struct Run {
        int group_done = 0, fade_done = 0;
        engine::TweenGroup group;
        Tween fade, move, scale;
    };
    // The callbacks hold a reference to the Run, so it must stay alive until its tweens have
    // ended. Values are reset because every run starts from the same state.
    auto start = [&](Run& r) {
        t.local_position = glm::vec3(0);
        t.local_scale = glm::vec3(1);
        holder.amount = 0.0f;
        r.fade = tween::value(holder, holder.amount, 1.0f, 1.0f).on_complete([&r] { ++r.fade_done; });
        r.move = tween::local_move(t, {1, 0, 0}, 1.0f);
        r.scale = tween::scale(t, {2, 2, 2}, 0.5f);
        r.group = Tweens::of(scene).group();
        EXPECT_TRUE(r.group.add(r.fade));
        EXPECT_TRUE(r.group.add(r.move));
        // The flag makes the scale the leader. The repeated add below is refused and leaves that
        // role in place, as the first run's early completion shows.
        EXPECT_TRUE(r.group.add(r.scale, true));
        EXPECT_FALSE(r.group.add(r.scale)); // already a member
        r.group.on_complete([&r] { ++r.group_done; });
    };
    {
        Run r;
        start(r);
        frames(2); // the leader ends at 0.5 s: the group completes while the others go on
        EXPECT_EQ(r.group_done, 1);
        // Completion and activity are separate: the group has reported its end but stays active
        // until its remaining members finish.
        EXPECT_TRUE(r.group.active());
        frames(2);
        EXPECT_EQ(r.group_done, 1);
        EXPECT_EQ(r.fade_done, 1);
        EXPECT_FALSE(r.group.active());
    }
    {
        Run r;
        start(r);
        frames(1);
        // Killing the group stops every member where it stands and calls neither their completions
        // nor the group's.
        r.group.kill();
        EXPECT_FALSE(r.fade.active() || r.move.active() || r.scale.active());
        const glm::vec3 held = t.local_position;
        frames(3);
        EXPECT_EQ(t.local_position, held);
        EXPECT_EQ(r.group_done, 0);
        EXPECT_EQ(r.fade_done, 0);
    }
    {
        Run r;
        start(r);
        frames(1);
        // With completion, every member jumps to its end, whatever time it had left, and the
        // member and group callbacks each run once.
        r.group.kill(true);
        EXPECT_EQ(t.local_position, glm::vec3(1, 0, 0));
        EXPECT_EQ(t.local_scale, glm::vec3(2));
        EXPECT_EQ(holder.amount, 1.0f);
        EXPECT_EQ(r.group_done, 1);
        EXPECT_EQ(r.fade_done, 1);
    }
    // Without a leader the group completes with its last member.
    int done = 0;
    engine::TweenGroup g = Tweens::of(scene).group();
    g.add(tween::local_move(t, {0, 0, 0}, 0.25f));
    g.add(tween::scale(t, {1, 1, 1}, 0.75f));
    g.on_complete([&] { ++done; });
    // After 0.5 seconds the move is done but the 0.75 second scale is not, so the group has to
    // wait for the third frame.
    frames(2);
    EXPECT_EQ(done, 0);
    frames(1);
    EXPECT_EQ(done, 1);
}

TEST_F(Tweening, TheScenesEndFreesRunningTweens) {
    // Callbacks own their captures; a scene torn down with tweens running releases them all.
    auto token = std::make_shared<int>(1);
    {
        Scene local;
        SceneObject& o = local.create_object("o");
        tween::local_move(o.transform(), {1, 0, 0}, 5.0f).on_complete([token] {});
        local.run_frame(0.1f);
        // One count is the local token and the other the copy captured by the stored callback.
        EXPECT_EQ(token.use_count(), 2);
    }
    EXPECT_EQ(token.use_count(), 1);
    // Makes the fixture's scene the current one again now that the inner scene is gone.
    scene.make_current();
}

TEST_F(Tweening, AWarmPoolAllocatesNothingPerFrame) {
    auto& holder = object.add_component<Holder>();
    Tweens& tweens = Tweens::of(scene);
    // More tweens than the first pool holds, restarted from their completions, so that slots are
    // reused every frame. Callbacks capture at most two pointers (std::function keeps those inline).
    struct Loop {
        std::vector<SceneObject*> objects;
        int completions = 0;
        void start(int i) {
            // The durations come to about 3, 6, 9 and 12 frames at 60 per second, a pattern that
            // repeats every 36 frames. The restart runs inside the completion of the tween it
            // replaces, so slots are freed and taken within the same step.
            tween::local_move(objects[i]->transform(), glm::vec3(i % 3, 0, 0), 0.05f * (1 + i % 4))
                .on_complete([this, i] {
                    ++completions;
                    start(i);
                });
        }
    } loop;
    for (int i = 0; i < 100; ++i)
        loop.objects.push_back(&scene.create_object("n"));
    for (int i = 0; i < 100; ++i)
        loop.start(i);
    // At 100 seconds this tween outlasts the whole test, so it adds an update callback to every
    // measured frame.
    tween::value(holder, holder.amount, 1.0f, 100.0f).on_update([&holder] {
        holder.color.r = holder.amount;
    });
    frames(40, 1.0f / 60.0f); // every duration's period has lined up once
    // Read after the warm-up, when the pool has grown to what the load needs; growth during the
    // measured frames would change it.
    const std::size_t capacity = tweens.capacity();
    const int before = loop.completions;
    {
        engine_test::AllocationCounter counter;
        // Two full 36-frame patterns, so each duration restarts several times while allocations
        // are counted.
        frames(72, 1.0f / 60.0f);
        EXPECT_EQ(counter.count(), 0);
    }
    EXPECT_GT(loop.completions, before + 100);
    EXPECT_EQ(tweens.capacity(), capacity);
    // The 100 looping moves, each restarted as it completes, plus the long value tween.
    EXPECT_EQ(tweens.running_count(), 101u);
}

} // namespace
