/*
 * Builds small UI trees in code, runs them for some frames and compares positions, sizes and
 * events with numbers worked out by hand. A UiWorld supplies the scene, canvas, database and
 * templates; the aspect-ratio table needs none, as it calls a static function. Components are
 * added first and linked through their fields afterwards, before the frame or call that reads
 * those links. The screen size belongs to engine::Screen, not to the world.
 */
#include "ui_world.h"

#include "core/game_event.h"
#include "core/game_event_listener.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_scaler.h"
#include "sim/game_cameras.h"
#include "sim/iphonex_centerworld.h"
#include "input/buttonaction.h"
#include "ui/gamestate_locationmover.h"
#include "ui/gamestate_navigation_screen.h"
#include "ui/iphonex_safearea.h"
#include "ui/navigation_buttons.h"
#include "ui/screen_content.h"
#include "ui/screen_content_manager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Buttons 150 wide at steps of 160 leave gaps of 10, so the bar measures 3 × 150 + 2 × 10 = 470
// and the buttons stand at −160, 0 and 160 from its centre.
TEST(Layout, LocationButtonsSitInARowAroundTheCentre) {
    UiWorld w;
    std::vector<ButtonAction*> actions;
    for (const char* n : {"One", "Two", "Three"}) {
        auto& a = w.db.add<ButtonAction>(std::string("BA - ") + n);
        a.type = ButtonAction::ButtonType::GameState;
        a.genericAction = &w.state(n, GameState::NavigationType::Tab);
        actions.push_back(&a);
    }
    w.scene.create_object("States").add_component<GameState_Manager>(
        std::vector<GameState*>{actions[0]->GameState(), actions[1]->GameState(), actions[2]->GameState()},
        actions[1]->GameState());
    auto& bar = w.scene.create_object("Bar", w.canvas);
    auto& rect = bar.add_component<engine::RectTransform>();
    auto& mover = bar.add_component<GameState_LocationMover>();
    mover.parent = &rect;
    mover.templateButton = &w.templates.LocationButton();
    mover.buttonActions = actions;
    mover.unselectedScale = 0.5f;
    w.frames(3); // built at start; the manager enters Two on its second frame
    EXPECT_EQ(rect.size_delta(), glm::vec2(470, 150));
    ASSERT_EQ(mover.locations.size(), 3u);
    const float xs[] = {-160, 0, 160};
    for (int i = 0; i < 3; ++i) {
        auto* rt = mover.locations[i].Button->get_component<engine::RectTransform>();
        EXPECT_FLOAT_EQ(rt->anchored_position().x, xs[i]);
        EXPECT_EQ(rt->size_delta(), glm::vec2(150, 150));
        // Position counts from the first button (0, 160, 320), the anchored position above from
        // the middle one; the two differ by a constant 160.
        EXPECT_FLOAT_EQ(mover.locations[i].Position.x, i * 160.0f);
    }
    w.settle();
    EXPECT_EQ(mover.CurrentIndex(), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(mover.locations[i].Button->transform().local_scale.x, i == 1 ? 1.0f : 0.5f);
}

// The limit is height ÷ width = 16 / 9 ≈ 1.778. 1080 × 1920 meets it exactly and still gives 0,
// 1800 / 1080 ≈ 1.667 gives 1 and 2340 / 1080 ≈ 2.167 gives 0. A size of 0 × 0 has no ratio and
// must give 0.
TEST(Layout, TheCanvasMatchesHeightOnlyBelowSixteenByNine) {
    struct Row {
        int w, h;
        float match;
    };
    for (const Row& r :
         {Row{1080, 1920, 0}, Row{1080, 1800, 1}, Row{1080, 2340, 0}, Row{1920, 1080, 1}, Row{0, 0, 0}})
        EXPECT_EQ(iPhoneX_SafeArea::MatchFor(r.w, r.h), r.match) << r.w << " x " << r.h;
}

TEST(Layout, TopAndBottomElementsReserveTheirHeights) {
    UiWorld w;
    GameState& s = w.state("S");
    auto& content = w.db.add<Screen_Content>("Screen_S");
    content.gameState = &s;
    content.top = 10;
    content.bottom = 5;
    // Listed from the top edge downwards: an element starts below the heights of the shown ones
    // before it.
    content.Elements_Top = {{true, ScreenElement_Type::Header, {}, nullptr, 220},
                            {false, ScreenElement_Type::Other, "Button", nullptr, 100}, // hidden: no height
                            {true, ScreenElement_Type::Spacer, {}, nullptr, 50},
                            {true, ScreenElement_Type::Other, "Button", nullptr, 120}};
    // Here the last entry lies nearest the edge: the spacer is under the button.
    content.Elements_Bottom = {{true, ScreenElement_Type::Other, "Button", nullptr, 200},
                               {true, ScreenElement_Type::Spacer, {}, nullptr, 30}};
    auto& parent = w.scene.create_object("Screens", w.canvas);
    parent.add_component<engine::RectTransform>();
    auto& manager = w.scene.create_object("Manager").add_component<Screen_Content_Manager>(
        nullptr, std::vector{&content}, &parent);
    manager.TemplateScreen = &w.templates.Screen();
    GameState_Navigation_Screen* screen = manager.CreateScreen(&s);
    ASSERT_NE(screen, nullptr);
    EXPECT_FLOAT_EQ(content.MiddleTop(), 10 + 220 + 50 + 120);
    EXPECT_FLOAT_EQ(content.MiddleBottom(), 5 + 30 + 200);
    EXPECT_EQ(screen->Middle()->offset_max(), glm::vec2(0, -400));
    EXPECT_EQ(screen->Middle()->offset_min(), glm::vec2(0, 235));
    // Two buttons were made (the hidden one was not), each placed at the height reserved above it.
    std::vector<engine::RectTransform*> made;
    for (engine::SceneObject* o : screen->Other()->scene_object().children())
        if (o->name() == "Button")
            made.push_back(o->get_component<engine::RectTransform>());
    ASSERT_EQ(made.size(), 2u);
    // 10 + 220 + 50 = 280 below the top edge; counting the hidden button's 100 would give −380.
    EXPECT_EQ(made[0]->anchored_position(), glm::vec2(0, -280));
    EXPECT_FLOAT_EQ(made[0]->size().y, 120);
    // 5 + 30 = 35 above the bottom edge. With the pivot at the button's lower edge, that is where
    // the button begins, right on top of the spacer.
    EXPECT_EQ(made[1]->anchored_position(), glm::vec2(0, 35));
    EXPECT_EQ(made[1]->pivot().y, 0.0f);
    EXPECT_TRUE(screen->header->scene_object().active_self());
}

// The game area through a 1080 × 1920 canvas whose fitted rectangle keeps 100 units clear at the
// bottom and 50 at the top; game camera half-height 5, interface camera half-height 960.
TEST(Layout, TheGameAreaComesFromTheFittedRectangle) {
    UiWorld w;
    auto& fit = w.scene.create_object("Fit", w.canvas);
    auto& rect = fit.add_component<engine::RectTransform>();
    rect.set_anchors({0, 0}, {1, 1});
    rect.set_size_delta({0, 0});
    rect.set_offset_min({0, 100});
    rect.set_offset_max({0, -50});
    engine::Camera& game = w.scene.create_object("Game").add_component<engine::Camera>();
    engine::Camera& ui = w.scene.create_object("UI").add_component<engine::Camera>();
    game.orthographic_size = 5;
    ui.orthographic_size = 960;
    auto& cameras = w.scene.create_object("Cameras").add_component<GameCameras>();
    cameras.Camera_Game = &game;
    cameras.Camera_UI = &ui;
    auto& area = w.scene.create_object("Area").add_component<iPhoneX_CenterWorld>();
    area.cameras = &cameras;
    area.screenFitRect = &rect;
    // The interface camera shows 2 × 960 units of height, as many as the canvas has, so the fitted
    // rectangle runs from −960 + 100 = −860 to 960 − 50 = 910. The factor 5 / 960 converts to the
    // game camera: the left side is −540 × 5 / 960 = −2.8125. Vertical values are also divided by
    // cos 45°, horizontal ones are not.
    const engine::Rect r = area.GetWorldCoordinates_Game();
    EXPECT_NEAR(r.x, -2.8125f, 1e-4f);
    EXPECT_NEAR(r.width, 5.625f, 1e-4f);
    EXPECT_NEAR(r.y, -6.33443f, 1e-4f);           // −860 × 5 / 960 ÷ cos 45°
    EXPECT_NEAR(r.y + r.height, 6.70276f, 1e-4f); // 910 × 5 / 960 ÷ cos 45°
    EXPECT_NEAR(area.Side_Left(), -2.8125f, 1e-4f);
    EXPECT_NEAR(area.Top(), 6.70276f, 1e-4f);

    // Centring moves the listed objects to the middle of the area.
    GameEvent& centre = w.db.add<GameEvent>("Centre");
    auto& slime = w.scene.create_object("Slime");
    area.gameEvent_CenterWorld = &centre;
    area.objectsToCenter = {&slime};
    area.Listen();
    centre.Raise();
    EXPECT_NEAR(slime.transform().position().y, (6.70276f - 6.33443f) / 2, 1e-4f);

    // Degenerate cameras and rectangles give finite numbers.
    ui.orthographic_size = 0;
    // Both edges now meet in the middle of the canvas (−960 + 960 = 0 and 960 − 960 = 0), so the
    // height is zero while the camera ratio would be 5 / 0. Multiplied plainly, that is 0 × ∞, a
    // NaN.
    rect.set_offset_min({0, 960});
    rect.set_offset_max({0, -960});
    for (float v :
         {area.GetWorldCoordinates_Game().x, area.GetWorldCoordinates_Game().height, area.GameSize().y})
        EXPECT_TRUE(std::isfinite(v));
}

TEST(Layout, TheSafeAreaKeepsTheFitClearOfNotchAndHomeBar) {
    UiWorld w;
    auto& fit = w.scene.create_object("Fit", w.canvas);
    auto& rect = fit.add_component<engine::RectTransform>();
    auto& scaler = w.canvas->add_component<engine::CanvasScaler>();
    auto& safe = w.canvas->add_component<iPhoneX_SafeArea>();
    safe.canvasScaler = &scaler;
    safe.screenFit = &rect;
    GameEvent& after = w.db.add<GameEvent>("After");
    int raised = 0;
    GameEvent_Listener::Create(w.scene.create_object("Log"), &after, [&] { ++raised; });
    safe.postScaleEvents = {&after};
    struct Row {
        int width, height;
        engine::Rect safeArea;
        glm::vec2 min, max;
        float match;
    };
    // The first row leaves 60 pixels free below and 1920 − 60 − 1760 = 100 above. At 540 × 960 the
    // margins are 30 and 50 pixels, doubled to the same canvas units. The last row expects match 1
    // where MatchFor(0, 0) gives 0, because a 1 × 1 screen has a ratio of 1, below 16 / 9.
    const Row rows[] = {
        {1080, 1920, {0, 60, 1080, 1760}, {0, 60}, {0, -100}, 0},
        {540, 960, {0, 30, 540, 880}, {0, 60}, {0, -100}, 0}, // half the pixels: the same canvas units
        {1080, 1800, {0, 0, 1080, 1800}, {0, 0}, {0, 0}, 1},
        {0, 0, {0, 0, 0, 0}, {0, 0}, {0, 0}, 1}, // the engine keeps a 1 × 1 screen: no NaN
    };
    // Neighbouring rows differ in screen size, which the count of one refit relies on: a repeated
    // row would raise nothing.
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.width) + " x " + std::to_string(r.height));
        engine::Screen::set_size(r.width, r.height);
        engine::Screen::set_safe_area(r.safeArea);
        const int before = raised;
        w.frames(1);
        EXPECT_EQ(rect.offset_min(), r.min);
        EXPECT_EQ(rect.offset_max(), r.max);
        EXPECT_EQ(scaler.match_width_or_height, r.match);
        EXPECT_EQ(raised, before + 1);
        w.frames(1); // unchanged: no refit
        EXPECT_EQ(raised, before + 1);
    }
    // The screen is set through static calls and outlasts w, so its full size is put back for
    // tests that run later in the same process.
    engine::Screen::set_size(1080, 1920);
    engine::Screen::set_safe_area({0, 0, 1080, 1920});
}

} // namespace
