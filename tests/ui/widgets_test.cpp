/*
 * Drives small UI components in a hand-stepped scene: a test creates assets and components,
 * changes a variable, enters a game state or feeds touches, then reads activity, text, position or
 * index from the scene. Variables push their changes to the widgets attached to them, so many
 * checks follow an assignment or a click with no frame between. Frames are still needed for work
 * that happens at start and for anything that moves over time. The text-formatting test needs no
 * scene and makes its own database.
 */
#include "core/game_event_listener.h"
#include "core/game_state.h"
#include "core/game_state_manager.h"
#include "core/variable_bool.h"
#include "core/variable_int.h"
#include "core/variable_values.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/render/quality_settings.h"
#include "engine/text/text_field.h"
#include "engine/text/text_mesh.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "engine/ui_test_support.h"
#include "engine/widgets/ui_label.h"
#include "input/generated_sprite.h"
#include "input/my_input.h"
#include "sim/game_cameras.h"
#include "ui/motions.h"
#include "ui/myqualitysettings.h"
#include "ui/spritescaler.h"
#include "ui/squishy.h"
#include "ui/text_scroll_longtext.h"
#include "ui/variable_gamestates.h"
#include "ui/variable_input_widgets.h"
#include "ui/variable_text_widgets.h"
#include "ui/variablebool_widgets.h"
#include "data/variabledefinition_viewer.h"
#include "ui/superscrollview_gridlayout_settings.h"
#include "ui/variablestring_widgets.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Activation = VariableBool_Activator::Type;

// Members are destroyed in reverse order, so the scene and its components go before db, which owns
// the assets those components point to.
struct Widgets : ::testing::Test {
    engine::AssetDatabase db;
    ui_test::UiScene ui;
    engine::SceneObject& object(const std::string& name) { return ui.scene.create_object(name); }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            ui.frame(dt);
    }
};

TEST_F(Widgets, GameStateActivatorShowsItsObjectWhileTheStateIsInactive) {
    GameState& s = db.add<GameState>("S");
    GameState& other = db.add<GameState>("Other");
    VariableBool& v = db.add<VariableBool>("V");
    // One manager holds both states, so entering one of them leaves the other. That is how each
    // row below switches S on or off.
    object("Manager").add_component<GameState_Manager>(std::vector<GameState*>{&s, &other}, &other, false);
    struct Case {
        bool stateActive, value;
        Activation type;
        bool shown;
    };
    // The first two rows pair a value with the type that rejects it and still expect the object
    // shown, because S is inactive. In the other four S is active and the value decides: true with
    // ActivateIfFalse hides, false with ActivateIfFalse shows.
    const Case cases[] = {
        {false, false, Activation::ActivateIfTrue, true}, {false, true, Activation::ActivateIfFalse, true},
        {true, false, Activation::ActivateIfTrue, false}, {true, true, Activation::ActivateIfTrue, true},
        {true, true, Activation::ActivateIfFalse, false}, {true, false, Activation::ActivateIfFalse, true}};
    frames(2); // Other entered
    for (const Case& c : cases) {
        engine::SceneObject& o = object("Shown");
        o.add_component<VariableBool_Activator_GameState>(&v, &s, c.type);
        (c.stateActive ? s : other).Enter();
        // The value is set after the state is entered, so the activator has to react to the
        // variable as well as to the state.
        v.Value(c.value);
        EXPECT_EQ(o.active_self(), c.shown) << c.stateActive << c.value << int(c.type);
        // The state changing back shows the object again, whatever the value says.
        other.Enter();
        EXPECT_TRUE(o.active_self());
        o.destroy();
        ui.frame();
    }
}

TEST_F(Widgets, ViewerSpinSetsEveryListedGridAndChangesItsChangeValue) {
    VariableBool& v = db.add<VariableBool>("V");
    VariableDefinition_Viewer& a = db.add<VariableDefinition_Viewer>("A");
    VariableDefinition_Viewer& b = db.add<VariableDefinition_Viewer>("B");
    VariableDefinition_Viewer& unlisted = db.add<VariableDefinition_Viewer>("Unlisted");
    // Kept from before the widget exists. The later check asks just for a different number, so it
    // doesn't depend on how many times the settings are marked as changed.
    const int before = SuperScrollView_GridLayout_Settings::Of(a).DirtyInt();
    v.Value(false);
    // The null entry sits between two real ones: it has to be skipped without ending the loop, or
    // B would keep its old Spin.
    object("Spin").add_component<VariableBool_ViewerSpin>(&v, std::vector<VariableDefinition_Viewer*>{&a, nullptr, &b});
    ui.frame(); // applied at start
    EXPECT_FALSE(SuperScrollView_GridLayout_Settings::Of(a).Spin);
    EXPECT_FALSE(SuperScrollView_GridLayout_Settings::Of(b).Spin);
    // The unlisted viewer shows what Spin is without the widget, which proves that the false on A
    // and B was written by it.
    EXPECT_TRUE(SuperScrollView_GridLayout_Settings::Of(unlisted).Spin);
    EXPECT_NE(SuperScrollView_GridLayout_Settings::Of(a).DirtyInt(), before);
    v.Value(true);
    EXPECT_TRUE(SuperScrollView_GridLayout_Settings::Of(a).Spin);
    EXPECT_TRUE(SuperScrollView_GridLayout_Settings::Of(b).Spin);
}

TEST_F(Widgets, BoolWidgetsFollowTheirVariable) {
    VariableBool& v = db.add<VariableBool>("V");
    engine::SceneObject& ifTrue = object("IfTrue");
    ifTrue.add_component<VariableBool_Activator>(&v, Activation::ActivateIfTrue);
    engine::Image& img = ui.image(ui.top(), "Toggle", 0, 0, 100, 100);
    auto& button = img.scene_object().add_component<engine::Button>();
    int earlier = 0;
    // Added before the toggle component exists, so the count shows whether this handler survives
    // the toggle being attached.
    button.add_on_click([&] { ++earlier; });
    Generated_Sprite& onSprite = db.add<Generated_Sprite>("On");
    engine::Image& icon = ui.image(img.scene_object(), "Icon", 0, 0, 50, 50);
    auto& label = object("Label").add_component<engine::TextMesh>();
    img.scene_object().add_component<VariableBool_Button_Toggle>(
        &button, &icon, &label, &v, VariableBool_Button_Toggle::State{"On", &onSprite},
        VariableBool_Button_Toggle::State{"Off", nullptr});
    auto& interactable = object("Other button").add_component<engine::Button>();
    object("Interactable").add_component<VariableBool_Button_Interactable>(&v, &interactable);
    EXPECT_FALSE(interactable.interactable); // applied when created
    ui.frame();
    EXPECT_FALSE(ifTrue.active_self());
    EXPECT_EQ(label.label().text(), "Off");
    // The Off state carries a null sprite, and the icon's object is hidden rather than left
    // showing an empty image.
    EXPECT_FALSE(icon.scene_object().active_self());
    // No frame runs between this click and the checks, so the new value has to travel from button
    // to variable to every widget within the call.
    button.click();
    EXPECT_TRUE(v.Value());
    EXPECT_EQ(earlier, 0); // the toggle's press replaced the earlier handlers
    EXPECT_TRUE(ifTrue.active_self());
    EXPECT_TRUE(interactable.interactable);
    EXPECT_EQ(label.label().text(), "On");
    EXPECT_EQ(icon.sprite, onSprite.Sprite());
    EXPECT_TRUE(icon.scene_object().active_self());
}

TEST_F(Widgets, TwoActiveColourStatesWriteInListOrder) {
    GameState& a = db.add<GameState>("A");
    GameState& a2 = db.add<GameState>("A2");
    GameState& b = db.add<GameState>("B");
    GameState& b2 = db.add<GameState>("B2");
    // Two managers are needed because states of one manager exclude each other; with one each, A
    // and B can be active together.
    object("M1").add_component<GameState_Manager>(std::vector<GameState*>{&a, &a2}, &a, false);
    object("M2").add_component<GameState_Manager>(std::vector<GameState*>{&b, &b2}, &b, false);
    VariableColor& colour = db.add<VariableColor>("Colour");
    std::vector<engine::Color> heard;
    // Records the colour at each change, so intermediate writes are seen and not just the final
    // value.
    GameEvent_Listener::Create(object("Hears"), &colour, [&] { heard.push_back(colour.Value()); });
    const engine::Color red(1, 0, 0, 1), blue(0, 0, 1, 1), grey(0.5f, 0.5f, 0.5f, 1);
    object("Colours").add_component<VariableColor_GameStates>(
        &colour, std::vector<GameStateColor>{{&a, red}, {&a2, grey}, {&b, blue}});
    frames(2);
    // Drops the colours written while the managers started up, leaving those caused by the next
    // Enter.
    heard.clear();
    b.Enter(); // both A and B active
    // The list is walked front to back: A writes red, A2 is inactive so grey is left out, then B
    // writes blue. The last active entry therefore wins.
    EXPECT_EQ(heard, (std::vector<engine::Color>{red, blue}));
    EXPECT_EQ(colour.Value(), blue);
}

TEST(WidgetTexts, TimeFormatsAndPercentages) {
    using T = VariableInt_Text_TimeInSeconds::Type;
    struct Case {
        T type;
        double seconds;
        const char* text;
    };
    // 3725 s is 1 h, 2 min and 5 s; the minutes format drops the hour and gives 02m, not 62m.
    // 90061 s is a day plus 1:01:01, and the day is dropped the same way. 1.25 must round its half
    // upwards, since rounding ties to even would give 1.2. 59.9996 s becomes 60000 ms and so
    // carries into the minute. For -65 both parts keep the sign.
    const Case cases[] = {{T::Seconds, 3725, "3725.0s"},
                          {T::MinutesSeconds, 3725, "02m:05s"},
                          {T::HoursMinutesSeconds, 3725, "01h:02m:05s"},
                          {T::HoursMinutesSeconds, 90061, "01h:01m:01s"}, // a day is not an hour
                          {T::Seconds, 1.25, "1.3s"},
                          {T::MinutesSeconds, 59.9996, "01m:00s"}, // rounded to the millisecond first
                          {T::MinutesSeconds, -65, "-01m:-05s"}};
    for (const Case& c : cases)
        EXPECT_EQ(VariableInt_Text_TimeInSeconds::Text(c.type, c.seconds), c.text) << c.seconds;

    engine::AssetDatabase db;
    VariableFloat& f = db.add<VariableFloat>("F");
    // The value is a fraction: 12.5 × 100 is 1250, printed with a thousands separator.
    const std::pair<float, const char*> percents[] = {
        {0.45f, "45%"}, {0.0f, "0%"}, {-0.25f, "-25%"}, {12.5f, "1,250%"}};
    for (auto [value, text] : percents) {
        f.value = value;
        EXPECT_EQ(VariableFloat_Text::Text(f), text) << value;
    }
    // The asset is already called F, yet the texts above have no prefix. The Name field is what
    // gets put in front, separated by a space.
    f.Name = "Quality";
    f.value = 0.5f;
    EXPECT_EQ(VariableFloat_Text::Text(f), "Quality 50%");
}

TEST_F(Widgets, TypedTextIsShownLiterallyAndTheTimeLabelFollowsItsVariable) {
    VariableString& s = db.add<VariableString>("Name");
    auto& label = object("Name label").add_component<engine::UILabel>(); // a canvas label
    object("Name widget").add_component<VariableString_Text>(&s, &label);
    VariableInt& t = db.add<VariableInt>("Time");
    auto& clock = object("Clock").add_component<engine::TextMesh>();
    auto& time = object("Time widget")
                     .add_component<VariableInt_Text_TimeInSeconds>(
                         VariableInt_Text_TimeInSeconds::Type::MinutesSeconds, &clock, &t);
    // 3725000 ÷ 1000 is 3725 s, which the minutes format shows as 02m:05s with the hour dropped.
    time.divide = 1000.0f; // milliseconds
    engine::TextField field;
    // The input widget also works from variable to field, so a value set in code appears in the
    // text field.
    object("Input").add_component<VariableString_Input>(&s, &field);
    ui.frame();
    s.Value("<b>Slimy</b>");
    EXPECT_EQ(label.label().text(), "<b>Slimy</b>");
    // With rich text off the tags are drawn as characters; otherwise a typed name could style the
    // label.
    EXPECT_FALSE(label.label().settings().rich_text);
    EXPECT_EQ(field.text(), "<b>Slimy</b>");
    t.Value(3725000);
    EXPECT_EQ(clock.label().text(), "02m:05s");
}

TEST_F(Widgets, NegativeSpinnerStrokeDrivesTheValueBelowZeroAndDecays) {
    GameCameras cameras;
    // Both camera slots get the scene's one camera, so touch positions convert the same way
    // whichever slot is used.
    cameras.Camera_Game = cameras.Camera_UI = ui.camera;
    auto& input = object("Input").add_component<MyInput>();
    input.cameras = &cameras;
    input.Type = MyInput::DetectionType::Any;
    VariableFloat& turn = db.add<VariableFloat>("Turn");
    auto& spinner =
        object("Spinner").add_component<VariableFloat_Input_Spinner>(&turn, &input, glm::vec2(1, 0));
    // At 0.001 per unit, the 250-unit stroke below is worth 0.25.
    spinner.speed = 0.001f;
    ui.frame({{0, engine::TouchPhase::Began, {600, 900}}});
    // Putting a finger down sets the starting point and must not move the value.
    EXPECT_EQ(turn.Value(), 0.0f);
    ui.frame({{0, engine::TouchPhase::Moved, {350, 900}}}); // 250 units to the left
    EXPECT_NEAR(turn.Value(), -0.25f, 1e-4f);
    // The ending touch still moves 50 units, adding -0.05. That last step is also the speed the
    // spin starts from after release.
    ui.frame({{0, engine::TouchPhase::Ended, {300, 900}}});
    EXPECT_NEAR(turn.Value(), -0.30f, 1e-4f);
    ui.frame(); // let go: the spin goes on at 0.9 of its speed
    // The first free frame adds 0.05 × 0.9 = 0.045 to the 0.30 already turned.
    EXPECT_NEAR(turn.Value(), -0.345f, 1e-4f);
    for (int i = 0; i < 300; ++i)
        ui.frame();
    // The speed shrinks by a factor of 0.9 each frame, so after 300 more frames practically
    // nothing is left to disturb the next stroke.
    EXPECT_NEAR(spinner.vector.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turn.Value(), -0.75f, 1e-3f); // -0.30 - 0.05 × 0.9 ÷ 0.1
    // Past a whole turn the remainder keeps the sign: -1.2 becomes -0.2.
    turn.value = -0.9f;
    // A new finger id starts a fresh stroke; its 300 units to the left add -0.3 to the -0.9 set
    // above.
    ui.frame({{1, engine::TouchPhase::Began, {600, 900}}});
    ui.frame({{1, engine::TouchPhase::Moved, {300, 900}}});
    EXPECT_NEAR(turn.Value(), -0.2f, 1e-4f);
}

// Each state lasts 0.1 s and each frame 0.05 s, so a state takes about two frames. PingPong turns
// round at the ends without visiting an end state twice in a row.
TEST_F(Widgets, SquishyVisitsItsStatesInOrder) {
    struct Case {
        Squishy::LoopType type;
        std::vector<int> order;
    };
    const Case cases[] = {{Squishy::LoopType::Loop, {1, 2, 0, 1, 2, 0}},
                          {Squishy::LoopType::PingPong, {1, 2, 1, 0, 1, 2}},
                          {Squishy::LoopType::Repeat, {0, 0, 0, 0, 0, 0}}};
    for (const Case& c : cases) {
        engine::SceneObject& o = object("Squishy");
        std::vector<Squishy::State> states(3);
        for (int i = 0; i < 3; ++i) {
            states[i].Scale = glm::vec3(1.0f + i);
            states[i].Duration = 0.1f;
        }
        auto& s = o.add_component<Squishy>(&o, c.type, states);
        std::vector<int> order;
        // Starting from the current index means the first entry recorded is the first change,
        // hence 1 rather than 0 for Loop and PingPong.
        int last = s.index;
        // The frame limit turns a cycle that has stopped into a failed comparison instead of an
        // endless loop.
        for (int f = 0; f < 200 && order.size() < c.order.size(); ++f) {
            ui.frame(0.05f);
            if (s.index != last || c.type == Squishy::LoopType::Repeat) {
                // Repeat stays on index 0, so there is no change to detect. It is sampled on odd
                // frames instead, once per state duration, giving six zeros at f = 1, 3, 5, 7, 9
                // and 11.
                if (c.type != Squishy::LoopType::Repeat || f % 2 == 1)
                    order.push_back(s.index);
                last = s.index;
            }
        }
        EXPECT_EQ(order, c.order) << int(c.type);
        o.destroy();
        ui.frame();
    }
}

TEST_F(Widgets, ZeroDurationsAdvanceAtMostOncePerFrame) {
    engine::SceneObject& o = object("Squishy");
    // PingPong is used because its neighbours differ by exactly one. Loop would step from 2 to 0
    // and fail the difference check while behaving correctly.
    auto& s = o.add_component<Squishy>(&o, Squishy::LoopType::PingPong,
                                       std::vector<Squishy::State>(3, {1, 1, {1, 1, 1}, {0, 0, 0}, 0.0f}));
    std::vector<int> seen;
    for (int f = 0; f < 8; ++f) {
        ui.frame();
        seen.push_back(s.index);
    }
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_LE(std::abs(seen[i] - seen[i - 1]), 1) << i;
    // Eight samples span seven steps. If each step moves the index by one, an odd number of them
    // cannot end on the index it began with.
    EXPECT_NE(seen.front(), seen.back()); // still moving

    // A long-label scroll without delay or speed, and a drift of zero time, keep to one step a frame.
    engine::RectTransform& area = ui.rect(ui.top(), "Area", 0, 0, 100, 40);
    engine::RectTransform& text = ui.rect(area.scene_object(), "Text", 0, 0, 300, 40);
    VariableFloat& zero = db.add<VariableFloat>("Zero");
    // One zero variable serves as delay, threshold and speed. The text is 200 wider than its area,
    // which gives the -200 bound below.
    area.scene_object().add_component<Text_Scroll_LongText>(&area, &text, &zero, &zero, &zero);
    auto& drift = object("Drift").add_component<MoveBackAndForth>();
    drift.Init(0.0f, 0.0f, glm::vec3(10.0f));
    frames(10);
    EXPECT_GE(text.anchored_position().x, -200.0f);
    // The offset is at most 10 on each axis, so its length is at most 10 × √3. A NaN from dividing
    // by the zero time would fail here too, because it compares false.
    EXPECT_LE(glm::length(drift.transform().local_position), 10.0f * std::sqrt(3.0f) + 1e-3f);
}

TEST_F(Widgets, ShortLabelNeverScrollsAndALongOneScrollsToItsEnd) {
    VariableFloat& delay = db.add<VariableFloat>("Delay");
    VariableFloat& threshold = db.add<VariableFloat>("Threshold");
    VariableFloat& speed = db.add<VariableFloat>("Speed");
    delay.value = 0.5f;
    threshold.value = 20.0f;
    speed.value = 100.0f;
    engine::RectTransform& area = ui.rect(ui.top(), "Area", 0, 0, 200, 40);
    // 215 exceeds the area by 15, which is under the threshold of 20, so this label must stay
    // still. The long one exceeds it by 100.
    engine::RectTransform& shortText = ui.rect(area.scene_object(), "Short", 0, 0, 215, 40);
    engine::RectTransform& longText = ui.rect(area.scene_object(), "Long", 0, 0, 300, 40);
    object("S").add_component<Text_Scroll_LongText>(&area, &shortText, &delay, &threshold, &speed);
    object("L").add_component<Text_Scroll_LongText>(&area, &longText, &delay, &threshold, &speed);
    float lowest = 0.0f;
    // 240 frames are 4 s, enough for the 0.5 s delay and the 1 s that 100 units take at speed 100.
    for (int f = 0; f < 240; ++f) {
        ui.frame(1.0f / 60.0f);
        EXPECT_EQ(shortText.anchored_position().x, 0.0f);
        // Keeps the furthest position reached, so the check holds whether or not the label later
        // returns. Exactly -100 means it neither stops short nor overshoots.
        lowest = std::min(lowest, longText.anchored_position().x);
    }
    EXPECT_FLOAT_EQ(lowest, -100.0f);
}

TEST_F(Widgets, ShakeOfOneAndAHalfRevolutionsSwingsThreeTimesAndEndsAtItsOrigin) {
    engine::SceneObject& o = object("Overlay");
    // An origin away from zero tells a return to the starting place apart from a reset to (0, 0,
    // 0).
    o.transform().local_position = glm::vec3(5, 7, 0);
    auto& shake = o.add_component<Shake>(&o);
    int ended = 0;
    shake.StartShaking({15, 0, 0}, 0.3f, 1.5f, [&] { ++ended; });
    shake.StartShaking({99, 0, 0}, 9.0f, 9.0f, [&] { ended += 100; }); // ignored while shaking
    std::vector<int> signs;
    // 0.3 s at 0.01 s a frame is about 30 frames; the limit of 40 leaves a little room.
    for (int f = 0; f < 40 && shake.shaking; ++f) {
        ui.frame(0.01f);
        const float dx = o.transform().local_position.x - 5.0f;
        // Offsets within one unit count as neither side, so rounding near a crossing adds no false
        // swing. One and a half revolutions are three half waves: right, left, right.
        const int sign = dx > 1.0f ? 1 : dx < -1.0f ? -1 : 0;
        if (sign && (signs.empty() || signs.back() != sign))
            signs.push_back(sign);
        EXPECT_LE(std::abs(dx), 15.0f + 1e-4f);
    }
    EXPECT_EQ(signs, (std::vector<int>{1, -1, 1}));
    EXPECT_EQ(o.transform().local_position, glm::vec3(5, 7, 0));
    // The ignored call would have added 100, so exactly 1 shows that the first callback ran once
    // and the second did not run.
    EXPECT_EQ(ended, 1);
}

TEST_F(Widgets, MoveCyclesItsWaypoints) {
    engine::SceneObject& o = object("Mover");
    const std::vector<glm::vec3> points{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    auto& move =
        o.add_component<Move>(points, std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 90}, {0, 0, 180}}, 0.01f);
    std::vector<int> visited;
    // Seven entries cover two full cycles and the start of a third, which shows the wrap from 2 to
    // 0 twice. The first entry is 1 because the mover already heads for the second point.
    for (int f = 0; f < 4000 && visited.size() < 7; ++f) {
        ui.frame();
        if (visited.empty() || visited.back() != move.indexp)
            visited.push_back(move.indexp);
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 0, 1, 2, 0, 1}));
}

TEST_F(Widgets, SpriteScalerCoversItsParentAndSkipsAZeroHeight) {
    Generated_Sprite& sprite = db.add<Generated_Sprite>("Bar");
    engine::RectTransform& parent = ui.rect(ui.top(), "Bar", 0, 0, 400, 100);
    engine::Image& img = ui.image(parent.scene_object(), "Fill", 0, 0, 10, 10);
    img.sprite = sprite.Sprite();
    auto& scaler = img.scene_object().add_component<SpriteScaler>(&img);
    ui.frame();
    const float k = sprite.Sprite()->size().y; // sprite height in units × 100 ÷ the parent's 100
    // Later checks divide by k, so a zero height has to stop the test here.
    ASSERT_GT(k, 0.0f);
    EXPECT_FLOAT_EQ(scaler.scale, k);
    const glm::vec2 laidOut = img.rect_transform()->size();
    // The rectangle is laid out k times the parent's size and then scaled by 1 / k. With k = 2
    // that would be 800 × 200 drawn at half size, again 400 × 100.
    EXPECT_FLOAT_EQ(laidOut.x, 400.0f * k);
    EXPECT_FLOAT_EQ(laidOut.y, 100.0f * k);
    EXPECT_FLOAT_EQ(img.transform().local_scale.x, 1.0f / k); // covers the parent exactly
    // The scale divides by the parent's height, so zero would give infinity. Scale and size must
    // keep the values of the previous frame.
    parent.set_size_delta({400, 0});
    ui.frame();
    EXPECT_FLOAT_EQ(scaler.scale, k); // the frame was skipped
    EXPECT_EQ(img.rect_transform()->size(), laidOut);
    EXPECT_TRUE(std::isfinite(img.transform().local_scale.x));
}

TEST_F(Widgets, QualitySettingsAreAppliedAtStart) {
    auto& q = ui.scene.service<engine::QualitySettings>();
    object("Quality").add_component<MyQualitySettings>();
    ui.frame();
    EXPECT_EQ(q.vsync_count, 0);
    EXPECT_EQ(q.target_frame_rate, 60);
    EXPECT_EQ(q.anti_aliasing, 0);
    EXPECT_EQ(q.pixel_light_count, 1);
    EXPECT_EQ(q.shadows, engine::QualitySettings::Shadows::Disable);
    EXPECT_FLOAT_EQ(q.shadow_distance, 500.0f);
}

TEST_F(Widgets, CounterAndStringWidgets) {
    VariableInt& n = db.add<VariableInt>("N");
    auto& inc = object("Inc").add_component<engine::Button>();
    auto& dec = object("Dec").add_component<engine::Button>();
    // The buttons work as soon as the component is added, with no frame first.
    object("Counter").add_component<VariableInt_Button_IncrementerDecrementer>(&n, &inc, &dec);
    dec.click();
    dec.click();
    inc.click();
    // 0 - 1 - 1 + 1 is -1: the counter is not held at zero.
    EXPECT_EQ(n.Value(), -1);

    VariableString& layer = db.add<VariableString>("Layer");
    engine::SceneObject& root = object("Picture");
    // The child hangs under the object given to the widget, so the checks show that the layer
    // reaches descendants.
    engine::SceneObject& child = ui.scene.create_object("Child", &root);
    object("Layered").add_component<VariableString_Layer>(&root, &layer);
    engine::SceneObject& empty = object("Empty hint");
    object("Hint").add_component<VariableString_Empty_Active>(
        &empty, &layer, VariableString_Empty_Active::ActivationType::ActivateIfEmpty);
    ui.frame();
    EXPECT_TRUE(empty.active_self());
    layer.Value("Modal");
    EXPECT_EQ(child.layer(), 8);
    EXPECT_FALSE(empty.active_self());
    // Has to exist before the assignment below, or the message would be logged unseen.
    engine::LogCapture log;
    layer.Value("Nowhere");
    // An unknown layer name is reported and the previous layer stays in place.
    EXPECT_EQ(child.layer(), 8);
    EXPECT_TRUE(log.contains("Nowhere"));
}

} // namespace
