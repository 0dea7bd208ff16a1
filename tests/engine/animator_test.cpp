/*
 * Runs an animator on a small object tree, using clips and a controller read from the test data
 * folder, and checks its states, events, track values, lifetime and allocations. Time moves in two
 * ways: frames steps the whole scene, and advance moves the one animator at once and flags its
 * events as immediate. Bound handlers append to calls, which the tests compare. The last test
 * feeds malformed JSON to a library without any scene.
 */
#include "allocation_counter.h"

#include "engine/anim/animatable_floats.h"
#include "engine/anim/animation_library.h"
#include "engine/anim/animator.h"
#include "engine/anim/animators.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AnimationEventCall;
using engine::Animator;
using engine::Scene;
using engine::SceneObject;

// A component whose float a clip can drive by name.
class Amount : public engine::Component, public engine::AnimatableFloats {
public:
    // Starts at a value the tested clip does not write at its checked times, so a track that never
    // reached it shows up.
    float amount = -1.0f;
    // Other names get null. The pointer leads into this component, so it is valid only while the
    // component lives.
    float* animated_float(std::string_view name) override { return name == "Amount" ? &amount : nullptr; }
};

struct Call {
    std::string handler;
    bool immediate;
    std::string state;
    friend bool operator==(const Call&, const Call&) = default;
};
// GoogleTest uses this to print calls when a comparison fails.
std::ostream& operator<<(std::ostream& o, const Call& c) {
    return o << c.handler << (c.immediate ? "(immediate)" : "") << "@" << c.state;
}

class Animating : public ::testing::Test {
protected:
    void SetUp() override {
        // The result is the number of errors, so any fault in the data stops the test here. A
        // fatal assertion needs a function returning void, which SetUp is and a constructor is
        // not.
        ASSERT_EQ(library.load_folder(PLUMBIX_SOURCE_DIR "/tests/engine/data/anim"), 0);
        animator.set_controller(library.controller("Box"));
        for (const char* name : {"Breathe", "Started", "Half", "Sound", "Finished", "Closed"})
            animator.bind_handler(name, [this](const AnimationEventCall& c) {
                // Copies the state name at the moment of the event, so an event at the end of Open
                // is recorded under Open even when the same step goes on into Closing.
                calls.push_back({c.event.handler, c.immediate, std::string(c.animator.state_name())});
            });
    }
    // The default step of 0.25 is exact in binary, so eight frames add up to exactly 2 s and clip
    // ends are hit without rounding.
    void frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i)
            scene.run_frame(dt);
    }
    // Declared before the scene and therefore destroyed after it, which keeps the controller alive
    // as long as the animator that was given it.
    engine::AnimationLibrary library;
    Scene scene;
    // Tracks find their targets by path, so these names and their nesting have to agree with the
    // clip data.
    SceneObject& root = scene.create_object("root");
    SceneObject& box = scene.create_object("Box", &root);
    SceneObject& lid = scene.create_object("Lid", &box);
    SceneObject& ribbon = scene.create_object("Ribbon", &box);
    Amount& amount = root.add_component<Amount>();
    Animator& animator = root.add_component<Animator>();
    std::vector<Call> calls;
};

TEST_F(Animating, AnImmediateAdvanceFiresEveryCrossedEventInOrderFlagged) {
    animator.set_trigger("Open");
    animator.advance(3.5f); // Open (2 s), Closing (1 s), then half a second of Idle
    EXPECT_EQ(calls, (std::vector<Call>{{"Started", true, "Open"},
                                        {"Half", true, "Open"},
                                        {"Sound", true, "Open"},
                                        {"Finished", true, "Open"},
                                        {"Closed", true, "Closing"},
                                        {"Breathe", true, "Idle"}}));
    EXPECT_EQ(animator.state_name(), "Idle");
    // Time left over at a clip's end carries into the next state: 3.5 - 2 - 1 leaves 0.5.
    EXPECT_FLOAT_EQ(animator.state_time(), 0.5f);
    EXPECT_FALSE(animator.in_immediate_advance());
    // The closing clip's end pose was written before Idle took over.
    EXPECT_EQ(lid.transform().local_position, glm::vec3(0));

    // Frame steps are not immediate; an advance by zero after a trigger fires the events at 0.
    calls.clear();
    animator.set_trigger("Open");
    animator.advance(0.0f);
    EXPECT_EQ(calls, (std::vector<Call>{{"Started", true, "Open"}}));
    // Two frames bring Open to 0.5 s. Only Half is added; the event at 0 is not fired a second
    // time.
    frames(2);
    EXPECT_EQ(calls.back(), (Call{"Half", false, "Open"}));
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(Animating, TransitionsByTriggerAndAtTheClipsEnd) {
    frames(1);
    EXPECT_EQ(animator.state_name(), "Idle");
    // A trigger with no transition from here stays set until one can take it.
    animator.set_trigger("Shut");
    animator.reset_trigger("Shut");
    EXPECT_FALSE(animator.is_trigger_set("Shut"));
    animator.set_trigger("Open");
    EXPECT_TRUE(animator.is_trigger_set("Open"));
    // The trigger is taken at the start of the step, so the whole 0.25 s already counts in Open.
    frames(1);
    EXPECT_EQ(animator.state_name(), "Open");
    EXPECT_FALSE(animator.is_trigger_set("Open"));
    EXPECT_FLOAT_EQ(animator.state_time(), 0.25f);
    // 0.25 + 7 * 0.25 is exactly 2 s: Open ends and Closing starts with nothing left over.
    frames(7); // 2 s in
    EXPECT_EQ(animator.state_name(), "Closing");
    EXPECT_FLOAT_EQ(animator.state_time(), 0.0f);
    animator.set_trigger("Shut"); // only from Idle: waits through Closing
    frames(2);
    EXPECT_EQ(animator.state_name(), "Closing");
    EXPECT_TRUE(animator.is_trigger_set("Shut"));
    frames(2); // Closing ends, Idle is entered and the waiting trigger takes it at once
    // The name is the same as before, so the zero time and the used-up trigger are what prove that
    // Closing was entered anew.
    EXPECT_EQ(animator.state_name(), "Closing");
    EXPECT_FLOAT_EQ(animator.state_time(), 0.0f);
    EXPECT_FALSE(animator.is_trigger_set("Shut"));
    // Triggering the current state again through an any-state transition restarts it.
    animator.set_trigger("Open");
    animator.advance(0.5f);
    animator.set_trigger("Open");
    // Without the restart the time would read 0.75.
    animator.advance(0.25f);
    EXPECT_EQ(animator.state_name(), "Open");
    EXPECT_FLOAT_EQ(animator.state_time(), 0.25f);
    {
        engine::LogCapture log;
        animator.set_trigger("Nope");
        EXPECT_TRUE(log.contains("ANIMATOR HAS NO TRIGGER Nope"));
    }
}

TEST_F(Animating, TracksBoundByPathSetTheirProperties) {
    animator.set_trigger("Open");
    struct Case {
        float time;
        glm::vec3 position;
        float angle_z;
        bool ribbon;
        // Open lasts 2 s, so s is time / 2. At 0.5 s, s = 0.25 and 3 * 0.0625 - 2 * 0.015625 =
        // 0.15625.
        float amount; // smooth with flat ends: 3s^2 - 2s^3
    } cases[] = {{0.0f, {0, 0, 0}, 0, true, 0.0f},
                 {0.5f, {0, 0.5f, 0}, 22.5f, true, 0.15625f},
                 {1.0f, {0, 1, 0}, 45, false, 0.5f},
                 {1.5f, {0, 1.5f, 0}, 67.5f, false, 0.84375f}};
    float at = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        // advance takes a step and not a position, so the time already covered is subtracted. The
        // first step is 0 and still enters Open and writes its starting pose.
        animator.advance(c.time - at);
        at = c.time;
        const auto& t = lid.transform();
        EXPECT_NEAR(t.local_position.y, c.position.y, 1e-5f);
        EXPECT_NEAR(glm::distance(t.local_euler_angles(), glm::vec3(0, 0, c.angle_z)), 0.0f, 1e-3f);
        EXPECT_EQ(ribbon.active_self(), c.ribbon);
        EXPECT_NEAR(amount.amount, c.amount, 1e-5f);
    }
    // The idle clip loops over the box's scale, exactly at its keys.
    animator.set_trigger("Idle");
    animator.advance(2.5f);
    EXPECT_NEAR(box.transform().local_scale.x, 1.1f, 1e-5f);
    EXPECT_NEAR(box.transform().local_scale.y, 0.9f, 1e-5f);
    // Breathe is heard three times within the 2.5 s, so events repeat with each loop.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), Call{"Breathe", true, "Idle"}), 3);
}

TEST_F(Animating, DisablingStopsTheFramesButNotAnAdvance) {
    animator.set_trigger("Open");
    frames(2);
    const float held = animator.state_time();
    const glm::vec3 pose = lid.transform().local_position;
    // Four frames while disabled must move neither the time nor the pose.
    animator.set_enabled(false);
    frames(4);
    EXPECT_EQ(animator.state_time(), held);
    EXPECT_EQ(lid.transform().local_position, pose);
    root.set_active(true);
    // An explicit advance works on a disabled animator.
    animator.advance(0.5f);
    EXPECT_FLOAT_EQ(animator.state_time(), held + 0.5f);
    animator.set_enabled(true);
    frames(1);
    // The machine resumes where the advance left it; the frames missed while disabled are not made
    // up.
    EXPECT_FLOAT_EQ(animator.state_time(), held + 0.75f);
    // An inactive object does not step either.
    root.set_active(false);
    frames(2);
    EXPECT_FLOAT_EQ(animator.state_time(), held + 0.75f);
}

TEST_F(Animating, HandlersMayDriveTheMachineFromInsideAnAdvance) {
    // The end handler disables the machine and an advance asked for inside runs after, flagged.
    animator.bind_handler("Finished", [this](const AnimationEventCall& c) {
        calls.push_back({"Finished", c.immediate, std::string(c.animator.state_name())});
        // All of this happens while the machine is still inside its own step, so the nested
        // advance is put off and the state read below is still Open.
        animator.set_enabled(false);
        animator.set_trigger("Idle");
        animator.advance(0.0f);
        EXPECT_EQ(animator.state_name(), "Open"); // not yet
    });
    animator.set_trigger("Open");
    // Eight quarter-second frames reach the end of Open, where Finished fires.
    frames(8);
    EXPECT_FALSE(animator.enabled());
    // Disabling stops frame steps, but the deferred advance still ran and took the Idle trigger.
    EXPECT_EQ(animator.state_name(), "Idle");
    ASSERT_GE(calls.size(), 4u);
    // Finished came from a frame step, so it is not flagged, although the handler itself asked for
    // an advance.
    EXPECT_EQ(calls.back(), (Call{"Finished", false, "Open"}));
}

TEST_F(Animating, DestroyedTargetsAreDroppedAndTheAnimatorLeavesWithItsObject) {
    animator.set_trigger("Open");
    // Lets the tracks write to the lid and the amount once before both are destroyed under them.
    frames(1);
    lid.destroy();
    amount.destroy();
    frames(4); // the sanitizer build would see a write to the freed lid or component
    EXPECT_EQ(animator.state_name(), "Open");
    EXPECT_EQ(engine::Animators::of(scene).count(), 1u);
    // The animator goes with its object, and the scene's count is read after a frame has passed.
    root.destroy();
    frames(1);
    EXPECT_EQ(engine::Animators::of(scene).count(), 0u);
}

TEST_F(Animating, AWarmAnimatorAllocatesNothingPerFrame) {
    animator.set_trigger("Open");
    // The first frames may allocate while things are set up; only the steady state after them is
    // measured.
    frames(4, 1.0f / 60.0f);
    // Keeps the handlers' push_back from growing the vector inside the counted stretch.
    calls.reserve(1000);
    {
        engine_test::AllocationCounter counter;
        // 600 frames are 10 s: Open and Closing take 3 s in all, and the rest is Idle.
        frames(600, 1.0f / 60.0f); // through Open, Closing and many loops of Idle, events included
        EXPECT_EQ(counter.count(), 0);
    }
    EXPECT_EQ(animator.state_name(), "Idle");
    // Open and Closing raise five events in all, so more than eight means Breathe fired repeatedly
    // while allocations were counted.
    EXPECT_GT(calls.size(), 8u);
}

TEST(AnimationData, MalformedClipsAreReportedAndTheRestLoads) {
    // Each text holds one defect, and reason is a part of the message it must produce.
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"{ nope", "not readable JSON"},
        {"[1, 2]", "expected an object"},
        {R"({"clips": [{"length": 1}]})", "needs a \"name\""},
        {R"({"clips": [{"name": "a", "tracks": [{"path": "x", "property": "colour", "keys": [{"t":0,"v":1}]}]}]})",
         "unknown property \"colour\""},
        {R"({"clips": [{"name": "a", "tracks": [{"property": "position", "keys": [{"t":0,"v":[1,2]}]}]}]})",
         "needs 3 numbers"},
        {R"({"clips": [{"name": "a", "tracks": [{"property": "scale", "keys": [{"t":1,"v":[1,1,1]},{"t":0.5,"v":[1,1,1]}]}]}]})",
         "key times must increase"},
        {R"({"clips": [{"name": "a", "tracks": [{"property": "float", "keys": [{"t":0,"v":1}]}]}]})",
         "a float track needs a \"name\""},
        {R"({"clips": [{"name": "a", "length": 1, "events": [{"t": 2, "handler": "h"}]}]})",
         "outside the clip"},
        {R"({"clips": [{"name": "a", "tracks": [{"property": "scale", "interpolation": "cubic", "keys": [{"t":0,"v":[1,1,1]}]}]}]})",
         "unknown interpolation"},
        {R"({"controllers": [{"name": "c", "states": [{"name": "s"}], "transitions": [{"from": "s", "to": "t", "trigger": "x"}]}]})",
         "unknown state \"t\""},
        {R"({"controllers": [{"name": "c", "states": [{"name": "s"}], "transitions": [{"from": "*", "to": "s", "at_end": true}]}]})",
         "needs a state to come from"},
        {R"({"controllers": [{"name": "c", "states": [{"name": "s", "clip": "absent"}]}]})",
         "missing clip \"absent\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new library and log for each case keep errors from adding up across cases.
        engine::AnimationLibrary library;
        engine::LogCapture log;
        EXPECT_EQ(library.load_text("test.json", c.text), 1);
        // Fatal, because the checks below index the first error.
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find("ANIMATION DATA ERROR: "), std::string::npos) << log.errors()[0];
        EXPECT_NE(log.errors()[0].find(c.reason), std::string::npos) << log.errors()[0];
    }
    // A bad clip beside a good one: the good one loads, and the file's controller too.
    engine::AnimationLibrary library;
    engine::LogCapture log;
    // The one error is the first clip's loop, which is a number.
    EXPECT_EQ(library.load_text("mixed.json", R"({"clips": [{"name": "bad", "loop": 3},
        {"name": "good", "length": 1, "events": [{"t": 0.5, "handler": "h"}]}],
        "controllers": [{"name": "c", "states": [{"name": "s", "clip": "good"}]}]})"),
              1);
    ASSERT_NE(library.clip("good"), nullptr);
    EXPECT_EQ(library.clip("bad"), nullptr);
    ASSERT_NE(library.controller("c"), nullptr);
    // The state points at the library's own clip object, not at a copy.
    EXPECT_EQ(library.controller("c")->states[0].clip, library.clip("good"));
}

} // namespace
