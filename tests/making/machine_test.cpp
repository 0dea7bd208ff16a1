/*
 * Runs the moving parts of making frame by frame in small scenes, then checks the authored clips
 * and sounds. The spinner tests compare a part's rotation with scene time; the Machine fixture
 * builds a model whose part spinners wait for its knob; the Animations fixture connects game
 * states to animator triggers and counts the events raised. The last tests load the real clip file
 * and sound bank and match their names against the triggers, handlers and sounds the code uses.
 * Waits are counted in frames of a sixtieth of a second, so changing a duration in the parameters
 * or clips can mean changing a frame count.
 */
#include "core/game_event_listener.h"
#include "engine/anim/animation_library.h"
#include "engine/anim/animatable_floats.h"
#include "engine/anim/animator.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_player.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "making/slime_mixer_turnon.h"
#include "making/slimemanager_animations.h"
#include "making/spin_automatically.h"
#include "making_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <glm/gtc/quaternion.hpp>

namespace {

constexpr float Frame = 1.0f / 60.0f;

// Takes the rotation that leads from a to b and returns its angle in degrees, so equal rotations
// give 0 whatever axis they were built from.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

TEST(Spinner, DefaultSpinTurnsSixtyDegreesASecondAboutTheParentsVerticalOnTopOfItsBase) {
    engine::Scene scene;
    auto& part = scene.create_object("Part");
    const glm::quat base = engine::Transform::euler_to_quat({30.0f, 0.0f, 20.0f});
    part.transform().local_rotation = base;
    scene.run_frame(Frame); // time starts advancing
    auto& spin = part.add_component<Spin_Automatically>(&part, Spin_Parameters{}, true);
    const float start = spin.startTime;
    for (int i = 0; i < 30; ++i)
        scene.run_frame(Frame);
    // Time is taken from the scene and measured from the spinner's own startTime, not assumed to
    // be 30 * Frame. Here t is about 0.5 s, so the part should have turned about 30 degrees.
    const float t = static_cast<float>(scene.time().time) - start;
    // Multiplying the spin on the left turns the already tilted part about its parent's axis; on
    // the right, as in the counter-check below, it would turn about the part's own.
    const glm::quat expected = glm::angleAxis(glm::radians(60.0f * t), glm::vec3(0, 1, 0)) * base;
    EXPECT_LT(AngleBetween(part.transform().local_rotation, expected), 0.01f);
    EXPECT_NEAR(spin.amount, 60.0f * t, 1e-3f);
    // Not the local axis: a spin about the part's own tilted up would differ.
    const glm::quat local = base * glm::angleAxis(glm::radians(60.0f * t), glm::vec3(0, 1, 0));
    EXPECT_GT(AngleBetween(part.transform().local_rotation, local), 1.0f);

    // Turning off without easing puts the part at the identity rotation, not back at the tilted
    // base it started from.
    spin.TurnOffAnimated(false);
    scene.run_frame(Frame);
    EXPECT_LT(AngleBetween(part.transform().local_rotation, glm::quat(1, 0, 0, 0)), 1e-3f);
}

TEST(Spinner, EasedTurnOnPausesTheSpinUntilTheEaseEnds) {
    engine::Scene scene;
    auto& part = scene.create_object("Part");
    auto& spin = part.add_component<Spin_Automatically>(&part, Spin_Parameters{}, false);
    scene.run_frame(Frame);
    // The spinner is put into the off state first, so that the eased turn-on has a change to make.
    spin.TurnOffAnimated(false);
    spin.TurnOnAnimated(true);
    EXPECT_TRUE(spin.tweening);
    // Twenty frames are a third of a second, which has to be longer than the ease.
    for (int i = 0; i < 20; ++i)
        scene.run_frame(Frame);
    EXPECT_FALSE(spin.tweening);
    spin.TurnOnAnimated(true);
    // Killing the tween clears the flag at once; no frame runs between the call and the check.
    spin.KillTween();
    EXPECT_FALSE(spin.tweening);
}

// A machine with every part, a knob and the "Mixer" sound.
struct Machine : ::testing::Test {
    // Members are built in the order declared: parameters and model are created inside w, and
    // sounds refers to clock, so w and clock have to come before them.
    MakingWorld w;
    engine::FakeClock clock;
    engine::SoundPlayer sounds{std::make_unique<engine::RecordingAudioBackend>(clock)};
    Slime_Mixer_TurnOn_Parameters& parameters = w.db.add<Slime_Mixer_TurnOn_Parameters>("TurnOn");
    engine::SceneObject& model = w.scene.create_object("Mixer");

    void SetUp() override {
        engine::SoundClip clip;
        clip.name = "Mixer";
        clip.samples.assign(44100, 0.1f);
        sounds.add(clip);
        // Half a second is 30 frames: one frame leaves the knob still turning, while the 40 frames
        // the tests wait, about 0.67 s, see it finished.
        parameters.Knob_Duration = 0.5f;
        parameters.Knob_Position_On = {0.0f, 0.0f, 90.0f};
        // The managers enter their defaults during this call, so a step that a test enters
        // afterwards is not replaced by No_Step.
        w.StartManagers();
    }
    // Attaches the parts after adding the component but before any frame runs, because start-up in
    // the first frame gives spinners only to the parts it finds. Callers must therefore run a
    // frame before expecting the machine to be on. The gear motor is left unset on purpose.
    Slime_Mixer_TurnOn& Make(bool withKnob) {
        auto& machine = model.add_component<Slime_Mixer_TurnOn>(&parameters, &w.global, &sounds);
        if (withKnob)
            machine.knob.SceneObject = &w.scene.create_object("Knob", &model);
        machine.shaft.SceneObject = &w.scene.create_object("Shaft", &model);
        machine.tool.SceneObject = &w.scene.create_object("Tool", &model);
        machine.bowl.SceneObject = &w.scene.create_object("Bowl", &model);
        return machine;
    }
    // A part without a spinner counts as not spinning, so this can be asked before start-up and
    // for absent parts.
    static bool Spinning(const Slime_Mixer_TurnOn::SpinObject& part) {
        return part.spin && part.spin->enabled();
    }
};

TEST_F(Machine, TheKnobTurnsBeforeThePartsStartAndTheGlueStepHearsTheMotor) {
    w.steps.Add_Glue_School->EnterGameState();
    auto& machine = Make(true);
    w.Frames(1); // start-up: spinners added, knob turning
    EXPECT_TRUE(machine.isOn);
    EXPECT_FALSE(Spinning(machine.shaft));
    EXPECT_EQ(machine.gear_Motor.spin, nullptr); // absent parts get no spinner
    w.Frames(40);
    EXPECT_TRUE(Spinning(machine.shaft) && Spinning(machine.tool) && Spinning(machine.bowl));
    EXPECT_NEAR(machine.knob.SceneObject->transform().local_euler_angles().z, 90.0f, 0.1f);
    EXPECT_TRUE(sounds.is_playing("Mixer"));
}

TEST_F(Machine, TurningOnAMachineThatIsOnMovesNoKnobAndPlaysNoSound) {
    w.steps.Add_Glue_School->EnterGameState();
    auto& machine = Make(true);
    w.Frames(40);
    sounds.stop("Mixer");
    // 45 degrees is neither the off angle (0) nor the on angle (90), so a knob tween in either
    // direction would show.
    machine.knob.SceneObject->transform().set_local_euler_angles({0.0f, 0.0f, 45.0f});
    machine.TurnOn();
    w.Frames(40);
    EXPECT_NEAR(machine.knob.SceneObject->transform().local_euler_angles().z, 45.0f, 0.01f);
    EXPECT_FALSE(sounds.is_playing("Mixer"));

    machine.TurnOff();
    // The parts stop within the TurnOff call itself, whereas the knob needs its half second to
    // turn back to 0.
    EXPECT_FALSE(Spinning(machine.shaft));
    w.Frames(40);
    EXPECT_NEAR(machine.knob.SceneObject->transform().local_euler_angles().z, 0.0f, 0.1f);
}

TEST_F(Machine, AKnoblessMachineStartsItsPartsAtOnce) {
    auto& machine = Make(false);
    w.Frames(1);
    // Start-up has already turned the machine on, and TurnOn does nothing to a machine that is on,
    // so it is turned off first.
    machine.TurnOff();
    EXPECT_FALSE(Spinning(machine.bowl));
    // No frame runs before the check: with no knob to wait for, the spinners are enabled inside
    // the call.
    machine.TurnOn();
    EXPECT_TRUE(Spinning(machine.bowl));
    EXPECT_FALSE(sounds.is_playing("Mixer")); // no glue step, no motor sound
}

// The scene's animator over a small controller, and the director of its triggers.
struct Animations : ::testing::Test {
    MakingWorld w;
    engine::AnimationLibrary library;
    engine::SceneObject& set = w.scene.create_object("Set");
    engine::Animator* animator = nullptr;
    SlimeManager_Animations* animations = nullptr;
    int finished = 0, started = 0;

    void SetUp() override {
        // MakingWorld leaves these two states unset, so they are filled in before the animations
        // component is created with the registry.
        w.states.Game_Gift_Open = &w.db.add<GameState>("Game_Gift_Open");
        w.states.Game_Orders_Ship = &w.db.add<GameState>("Game_Orders_Ship");
        // Idle lasts 0.5 s, Quick 0.2 s and Open 2 s, each with an event at its end. Open also
        // raises a start event at 1.5 s and lifts the lid from 0 to 2, so that its height shows
        // the clip time. Transitions from "*" let a trigger work in whatever state the animator is
        // in.
        ASSERT_EQ(library.load_text("test", R"({
          "clips": [
            { "name": "Idle", "length": 0.5, "events": [ { "t": 0.5, "handler": "IdleIsFinished" } ] },
            { "name": "Quick", "length": 0.2, "events": [ { "t": 0.2, "handler": "AnimationIsFinished" } ] },
            { "name": "Open", "length": 2.0, "tracks": [
                { "path": "Lid", "property": "position", "keys": [ { "t": 0, "v": [0, 0, 0] }, { "t": 2, "v": [0, 2, 0] } ] } ],
              "events": [ { "t": 1.5, "handler": "AnimationsIsStarted" }, { "t": 2.0, "handler": "AnimationIsFinished" } ] } ],
          "controllers": [ { "name": "Set", "default": "Idle",
            "states": [ { "name": "Idle", "clip": "Idle" }, { "name": "Quick", "clip": "Quick" },
                        { "name": "Gift Open", "clip": "Open" } ],
            "transitions": [ { "from": "*", "to": "Idle", "trigger": "Idle" },
                             { "from": "*", "to": "Quick", "trigger": "Quick" },
                             { "from": "*", "to": "Gift Open", "trigger": "Gift Open" } ] } ] })"),
                  0);
        // The clip's track names its target by the path "Lid", so the object has to be a child of
        // the set that carries the animator.
        w.scene.create_object("Lid", &set);
        animator = &set.add_component<engine::Animator>();
        animator->set_controller(library.controller("Set"));
        animations = &set.add_component<SlimeManager_Animations>(&w.global, animator);
        GameEvent_Listener::Create(set, w.events.Animation.Is_Finished, [this] { ++finished; });
        GameEvent_Listener::Create(set, w.events.Animation.Is_Started, [this] { ++started; });
        // Shipping is the default, so that entering Game_Gift_Open later is a real change of
        // state. This manager is added before StartManagers so that its two frames serve it as
        // well.
        w.scene.create_object("GiftStates")
            .add_component<GameState_Manager>(
                std::vector<GameState*>{w.states.Game_Orders_Ship, w.states.Game_Gift_Open},
                w.states.Game_Orders_Ship);
        w.StartManagers();
    }
};

TEST_F(Animations, GiftOpenStartsOneSecondIn) {
    // Entering the state is enough to start the clip, and the checks that follow hold before any
    // frame has run.
    w.states.Game_Gift_Open->Enter();
    EXPECT_EQ(animator->state_name(), "Gift Open");
    EXPECT_NEAR(animator->state_time(), 1.0f, 1e-4f);
    EXPECT_NEAR(set.find("Lid")->transform().local_position.y, 1.0f, 1e-3f);
    // The clip starts at 1.0 s, so 32 frames bring it to about 1.53 s, past the start event but
    // short of the end.
    w.Frames(32); // past 1.5 s: the start callback
    EXPECT_EQ(started, 1);
    // In total 72 frames give 1.0 + 1.2 = 2.2 s, beyond the end event at 2.0 s, after which the
    // animator is switched off.
    w.Frames(40);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(animator->enabled());
}

TEST_F(Animations, AnEndCallbackInsideTheImmediateAdvanceRaisesNoFinish) {
    int actions = 0;
    // Quick is 0.2 s long, so advancing it by 0.5 s passes its end event inside the call.
    animations->SetTrigger("Quick", 0.5f, [&] { ++actions; });
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(actions, 0);
    // The same clip played by frames does report its end, and runs its action once.
    animations->SetTrigger("Quick", [&] { ++actions; });
    w.Frames(20);
    EXPECT_EQ(finished, 1);
    // Both actions add to the same counter, so 1 also shows that the first trigger's action was
    // dropped and did not run late.
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(animator->enabled());
}

// Stands for the slime's morpher under the set: the float the clips' morph tracks drive.
struct MorphAmount : engine::Component, engine::AnimatableFloats {
    // Starts outside the 0 to 1 range the test expects, so an amount that no clip ever wrote
    // cannot pass for a result.
    float amount = -1.0f;
    float* animated_float(std::string_view name) override { return name == "DeformAmount" ? &amount : nullptr; }
};

TEST(MakingClips, TheAuthoredSetHasAStateForEveryTriggerAndCallsBackKnownHandlers) {
    engine::AnimationLibrary library;
    engine::LogCapture log;
    const auto file = std::filesystem::path(PLUMBIX_SOURCE_DIR) / "assets/making/anim/making.anim";
    ASSERT_EQ(library.load_file(file), 0) << (log.errors().empty() ? "" : log.errors().front());
    const engine::AnimatorController* controller = library.controller("Making");
    ASSERT_NE(controller, nullptr);
    engine::Scene scene;
    auto& set = scene.create_object("Set");
    // The set needs the object names used by the clips' track paths. Jar and Gift each get their
    // own Lid, which only the parent in the path tells apart.
    for (const char* child : {"Jar", "Box", "Gift", "Mixers", "Turntable", "Ingredients"})
        scene.create_object(child, &set);
    scene.create_object("Lid", set.find("Jar"));
    scene.create_object("Panel", set.find("Box"));
    scene.create_object("Lid", set.find("Gift"));
    auto& morph = scene.create_object("Slime", &set).add_component<MorphAmount>();
    auto& animator = set.add_component<engine::Animator>();
    animator.set_controller(controller);
    std::vector<std::string> heard;
    for (const char* handler :
         {"AnimationIsFinished", "AnimationsIsStarted", "IdleIsFinished", "Mixer_TurnOn", "Mixer_TurnOff",
          "PlaySound_PutSlimeInJar", "PlaySound_CloseBoxPanel", "PlaySound_ApplyTape",
          "PlaySound_PutJarInBox", "PlaySound_ApplyLabels", "PlaySound_ScrewLidOn", "StartMorphing"})
        animator.bind_handler(
            handler, [&heard, handler](const engine::AnimationEventCall&) { heard.push_back(handler); });
    // Gift Open comes after the two triggers that leave the morph at 1, so the 0 expected from it
    // must have been written by its own clip.
    for (const char* trigger : {"Idle", "Bowl Add Ingredients", "Mixer Add Ingredients", "Bowl Prepare",
                                "Mixer Prepare", "Gift Put In", "Put In Box", "Gift Open"}) {
        SCOPED_TRACE(trigger);
        heard.clear();
        animator.set_trigger(trigger);
        // One step of 3 s must carry each clip past its end event, so an authored clip longer than
        // that would fail here.
        animator.advance(3.0f);
        EXPECT_EQ(animator.state_name(), trigger);
        const std::string end = std::string(trigger) == "Idle" ? "IdleIsFinished" : "AnimationIsFinished";
        EXPECT_NE(std::find(heard.begin(), heard.end(), end), heard.end());
        // Shipping and putting into a gift end rolled up; opening a gift ends unrolled.
        const std::string t = trigger;
        if (t == "Put In Box" || t == "Gift Put In" || t == "Gift Open") {
            EXPECT_NE(std::find(heard.begin(), heard.end(), "StartMorphing"), heard.end());
            EXPECT_FLOAT_EQ(morph.amount, t == "Gift Open" ? 0.0f : 1.0f);
        }
    }
    // Errors logged while loading or playing the clips fail the test too, even if the checks above
    // passed.
    for (const auto& e : log.errors())
        ADD_FAILURE() << e;
}

TEST(MakingClips, EverySoundCallbackPlaysASoundOfTheBank) {
    std::ifstream in(std::filesystem::path(PLUMBIX_SOURCE_DIR) / "assets/appearance/sounds.soundbank");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. If the file cannot be opened the text is empty, which the next check catches.
    const std::string bank((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bank.empty());
    for (const char* callback : {"PlaySound_PutSlimeInJar", "PlaySound_CloseBoxPanel", "PlaySound_ApplyTape",
                                 "PlaySound_PutJarInBox", "PlaySound_ApplyLabels", "PlaySound_ScrewLidOn"}) {
        const std::string_view sound = SlimeManager_Animations_Sounds::SoundFor(callback);
        EXPECT_FALSE(sound.empty()) << callback;
        // Searches for the whole quoted name, so a sound "Tape" is not satisfied by an entry
        // "Tape_Long". The match is textual: the bank must keep one space after the colon.
        EXPECT_NE(bank.find("\"name\": \"" + std::string(sound) + "\""), std::string::npos) << sound;
    }
    // An unknown callback gives an empty name, which is what makes the emptiness check in the loop
    // meaningful.
    EXPECT_TRUE(SlimeManager_Animations_Sounds::SoundFor("Nothing").empty());
}

} // namespace
