/*
 * Checks how an action asset drives the buttons that show it, and how a draggable handle holds on
 * to a finger. In the first half a click goes from the engine button through the action to a
 * state, variable or event, and the change comes back as a new sprite, often with no frame in
 * between. The second half feeds touches frame by frame through the input component, whose raycast
 * decides whether the handle is hit. Both halves use a fixture that wires the scene before a test
 * adds its own steps.
 */
#include "core/game_event_listener.h"
#include "core/game_state.h"
#include "core/game_state_manager.h"
#include "core/variable_bool.h"
#include "engine/assets/asset_database.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_player.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"
#include "engine/ui_test_support.h"
#include "input/buttonaction.h"
#include "input/generated_sprite.h"
#include "input/my_input.h"
#include "input/mybutton.h"
#include "input/mybutton_click.h"
#include "input/mybutton_click_simple.h"
#include "sim/game_cameras.h"

#include <gtest/gtest.h>

namespace {

using engine::TouchPhase;

// A presented button over a canvas, with its action's two looks drawn from distinct sprites.
struct ButtonScene : ::testing::Test {
    // The order of these members matters. The assets below are references into db, so it must be
    // built first, and ui is destroyed before db, so the scene's components go before the assets
    // they point to.
    engine::AssetDatabase db;
    ui_test::UiScene ui;
    Generated_Sprite& on = db.add<Generated_Sprite>("Sprite - On");
    Generated_Sprite& off = db.add<Generated_Sprite>("Sprite - Off");
    ButtonAction& action = db.add<ButtonAction>("BA - Test");
    engine::Button* button = nullptr;
    engine::Image* background = nullptr;
    engine::Image* foreground = nullptr;

    ButtonScene() {
        // The two looks get different shapes, so their sprites differ and a test can tell which
        // look is shown by comparing sprite pointers.
        on.Radius = 10;
        off.Shape = Generated_Sprite::ShapeType::Circle;
        action.image.Background = &on;
        action.image.Foreground = &on;
        action.image.Color = engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
        action.inactive.Background = &off;
        action.inactive.Foreground = &off;
        action.ShowImage = true;
    }

    // Call it after the action is set up and once per test, since it overwrites the fixture's
    // pointers.
    MyButton_Click_Simple& present() {
        background = &ui.image(ui.top(), "Button", 100, 100, 300, 120);
        button = &background->scene_object().add_component<engine::Button>();
        foreground = &ui.image(background->scene_object(), "Foreground", 0, 0, 300, 120);
        // The foreground covers the whole button, so it must let touches through to the
        // background, which carries the button.
        foreground->raycast_target = false;
        MyButton_Click_Simple::Parts parts;
        parts.button = button;
        parts.backgroundImage = background;
        parts.foregroundImage = foreground;
        return background->scene_object().add_component<MyButton_Click_Simple>(&action, parts);
    }
    const engine::Sprite* shown() const { return background->sprite; }
};

TEST_F(ButtonScene, GameStateButtonShowsInactiveUntilItsStateIsEntered) {
    GameState& mine = db.add<GameState>("Mine");
    GameState& other = db.add<GameState>("Other");
    // Other is the default state and Mine is not, so the button has to start with the inactive
    // look.
    ui.scene.create_object("Manager").add_component<GameState_Manager>(std::vector<GameState*>{&mine, &other},
                                                                       &other, false);
    action.type = ButtonAction::ButtonType::GameState;
    action.genericAction = &mine;
    present();
    ui.frame();
    EXPECT_EQ(shown(), off.Sprite());
    ui.frame(); // the manager enters its default state, Other
    EXPECT_EQ(shown(), off.Sprite());
    // No frame runs between entering the state and the check, so the look has to change within the
    // call itself.
    mine.Enter();
    EXPECT_EQ(shown(), on.Sprite());
    EXPECT_EQ(foreground->color, action.image.Color);
    other.Enter();
    EXPECT_EQ(shown(), off.Sprite());
    button->click(); // enters Mine through the action
    EXPECT_TRUE(mine.IsActive());
    EXPECT_EQ(shown(), on.Sprite());
}

TEST_F(ButtonScene, VariableBoolButtonTogglesAndItsLookFollowsAtOnce) {
    VariableBool& sound = db.add<VariableBool>("Bool_SoundIsOn");
    int raises = 0;
    auto& heard = ui.scene.create_object("Hears");
    GameEvent_Listener::Create(heard, &sound, [&] { ++raises; });
    action.type = ButtonAction::ButtonType::VariableBool;
    action.genericAction = &sound;
    present();
    ui.frame();
    EXPECT_EQ(shown(), off.Sprite());
    button->click();
    EXPECT_TRUE(sound.Value());
    EXPECT_EQ(shown(), on.Sprite());
    button->click();
    EXPECT_FALSE(sound.Value());
    EXPECT_EQ(shown(), off.Sprite());
    // One raise for each of the two clicks: a second raise per toggle, or one from setting up the
    // button, would show here.
    EXPECT_EQ(raises, 2);
}

TEST_F(ButtonScene, PressTintsTheForegroundAndPlaysTheButtonSound) {
    engine::FakeClock clock;
    auto backend = std::make_unique<engine::RecordingAudioBackend>(clock);
    engine::RecordingAudioBackend* rec = backend.get();
    engine::SoundPlayer sounds(std::move(backend));
    engine::SoundClip clip;
    // The test doesn't tell the button which clip to play, so the clip has to carry the name the
    // button asks for by itself.
    clip.name = "Button";
    clip.samples.assign(441, 0.1f);
    ASSERT_TRUE(sounds.add(clip));

    MyButton_Click_Simple& b = present();
    b.sounds = &sounds;
    ui.frame();
    ui.frame({{0, TouchPhase::Began, {200, 160}}});
    EXPECT_EQ(foreground->color, action.image.Foreground_Pressed);
    // The two layers are tinted in different ways: the foreground image's colour is changed
    // directly, while the background's pressed colour is handed to the engine button.
    EXPECT_EQ(button->pressed_color, action.image.Background_Pressed);
    // The sound starts on the press, before the finger lifts.
    EXPECT_EQ(rec->starts(), 1);
    ui.frame({{0, TouchPhase::Ended, {200, 160}}});
    EXPECT_EQ(foreground->color, action.image.Color);
}

TEST(ButtonAction, TitlesAlignmentsAndNames) {
    engine::AssetDatabase db;
    ButtonAction& a = db.add<ButtonAction>("BA - Title");
    a.Name = "Play";
    struct Case {
        const char* subtitle;
        bool flip;
        const char* text;
    };
    // Without a subtitle, flip has no effect and no size tag is added. With one, flip swaps the
    // two lines, and whichever text comes second gets the size 40 tag.
    const Case cases[] = {{"", false, "Play"},
                          {"", true, "Play"},
                          {"Slime", false, "Play\n<size=40>Slime</size>"},
                          {"Slime", true, "Slime\n<size=40>Play</size>"}};
    for (const Case& c : cases) {
        a.Subtitle = c.subtitle;
        a.flip = c.flip;
        EXPECT_EQ(a.ButtonTitleText(), c.text) << c.subtitle << " " << c.flip;
    }
    // 7 stands for a value outside the three named alignments; it falls back to the code for
    // Center.
    const std::pair<ButtonAction::Alignment, int> codes[] = {{ButtonAction::Alignment::Left, 4097},
                                                             {ButtonAction::Alignment::Right, 4100},
                                                             {ButtonAction::Alignment::Center, 4098},
                                                             {ButtonAction::Alignment(7), 4098}};
    for (auto [alignment, code] : codes) {
        a.AlignmentTitle = alignment;
        EXPECT_EQ(a.TextAlignment(), code);
    }

    // The name has to start with "BA - ", spaces included, which is why "BA-Play" is reported too.
    const std::pair<const char*, bool> names[] = {{"BA - Play", false}, {"Play", true}, {"BA-Play", true}};
    for (auto [name, wrong] : names) {
        // A new capture per name keeps the report for one name from counting for the next.
        engine::LogCapture log;
        ButtonAction& n = db.add<ButtonAction>(name);
        n.on_loaded();
        EXPECT_EQ(log.contains(std::string("NAMING ERROR - ") + name), wrong) << name;
    }
}

TEST(ButtonAction, ClickFiresEventsAndStateReadsOnlyItsOwnType) {
    engine::AssetDatabase db;
    ButtonAction& a = db.add<ButtonAction>("BA - Fire");
    GameEvent& e = db.add<GameEvent>("Event");
    VariableBool& v = db.add<VariableBool>("Flag");
    engine::Scene scene;
    int fired = 0;
    GameEvent_Listener::Create(scene.create_object("L"), &e, [&] { ++fired; });
    a.genericAction = &e;
    a.ButtonClicked();
    EXPECT_EQ(fired, 1);
    // A variable named by a Simple button is toggled by the click but does not pick the look.
    a.genericAction = &v;
    a.ButtonClicked();
    EXPECT_TRUE(v.Value());
    // Back to false, so that once the type is VariableBool the same variable selects the inactive
    // look. State is compared by address, to tell which of the two looks it returns.
    v.Value(false);
    EXPECT_EQ(&a.State(), &a.image);
    a.type = ButtonAction::ButtonType::VariableBool;
    EXPECT_EQ(&a.State(), &a.inactive);
    a.genericAction = nullptr;
    a.ButtonClicked(); // nothing to do, nothing breaks
    // With no variable to read, the state falls back to the normal look, even though the type is
    // still VariableBool.
    EXPECT_EQ(&a.State(), &a.image);
}

// A handle image on a canvas followed by a MyInput named "Input - UI".
struct HandleScene : ::testing::Test {
    ui_test::UiScene ui;
    GameCameras cameras;
    MyInput* input = nullptr;
    engine::RectTransform* track = nullptr;
    engine::Image* handle = nullptr;
    MyButton* knob = nullptr;

    // The input and its query are in place before the knob is added, because MyButton reports what
    // it lacks while it is being added. The track has no graphic of its own, so a raycast can hit
    // the handle but not the bare track.
    HandleScene() {
        cameras.Camera_Game = cameras.Camera_UI = ui.camera;
        auto& in = ui.scene.create_object("Input - UI");
        input = &in.add_component<MyInput>();
        input->cameras = &cameras;
        input->Type = MyInput::DetectionType::Any;
        input->pointerQuery = ([this](glm::vec2 p) -> engine::SceneObject* {
            engine::Graphic* g = ui.events->raycast(p);
            return g ? &g->scene_object() : nullptr;
        });
        track = &ui.rect(ui.top(), "Track", 100, 500, 800, 100);
        handle = &ui.image(track->scene_object(), "Handle", 0, 0, 100, 100);
        knob = &handle->scene_object().add_component<MyButton>(
            handle, track, handle->scene_object().get_component<engine::RectTransform>());
    }
};

TEST_F(HandleScene, OneFingerHoldsTheHandleUntilItsPointLeavesTheList) {
    ui.frame();
    EXPECT_FALSE(knob->IsPressed());
    ui.frame({{0, TouchPhase::Began, {150, 550}}});
    ASSERT_TRUE(knob->IsPressed());
    EXPECT_EQ(*knob->touchPoint, 0);
    EXPECT_EQ(handle->color, knob->colorPressed);
    // A second finger on the held handle does not take it.
    ui.frame({{0, TouchPhase::Moved, {190, 560}}, {1, TouchPhase::Began, {150, 550}}});
    EXPECT_EQ(*knob->touchPoint, 0);
    // The finger went down at (150, 550), which is also the handle's centre, and is now at (190,
    // 560): an offset of (40, 10).
    const glm::vec2 drag = knob->TouchPointInRect();
    EXPECT_NEAR(drag.x, 40.0f, 1e-3f);
    EXPECT_NEAR(drag.y, 10.0f, 1e-3f);
    // The lift is seen for one frame as an ended point; the handle goes a frame later.
    ui.frame({{0, TouchPhase::Ended, {190, 560}}, {1, TouchPhase::Moved, {150, 550}}});
    EXPECT_TRUE(knob->IsPressed());
    // The second finger still rests on the handle, but it went down while the handle was held, so
    // it doesn't take over when the first one goes.
    ui.frame({{1, TouchPhase::Moved, {150, 550}}});
    EXPECT_FALSE(knob->IsPressed());
    EXPECT_FALSE(knob->touchPoint.has_value());
    EXPECT_EQ(handle->color, knob->colorNormal);
}

TEST_F(HandleScene, CancelledTouchAndTouchesOffTheImage) {
    ui.frame({{3, TouchPhase::Began, {600, 550}}}); // on the track, not the handle
    EXPECT_FALSE(knob->IsPressed());
    ui.frame({{3, TouchPhase::Ended, {600, 550}}});
    ui.frame({{4, TouchPhase::Began, {120, 520}}});
    ASSERT_TRUE(knob->IsPressed());
    ui.frame({{4, TouchPhase::Canceled, {120, 520}}});
    // As with a lift, the release is checked one frame after the touch ends. The new touch is far
    // from the handle, so it can't press it again.
    ui.frame({{5, TouchPhase::Began, {900, 900}}});
    EXPECT_FALSE(knob->IsPressed());
    knob->userInteractionEnabled = false;
    // The same point pressed the handle earlier in this test, so the switch alone makes the
    // difference.
    ui.frame({{6, TouchPhase::Began, {120, 520}}});
    EXPECT_FALSE(knob->IsPressed());
}

TEST(MyButtonHandle, MissingInputIsReported) {
    ui_test::UiScene ui;
    engine::LogCapture log;
    engine::Image& img = ui.image(ui.top(), "Lonely", 0, 0, 10, 10);
    MyButton& b = img.scene_object().add_component<MyButton>(&img, ui.root, nullptr);
    EXPECT_TRUE(log.contains("MISSING SOMETHING"));
    // The touch lies inside the 10 by 10 image, yet without an input the handle stays unpressed
    // and the frame still runs through.
    ui.frame({{0, TouchPhase::Began, {5, 5}}});
    EXPECT_FALSE(b.IsPressed());
}

} // namespace
