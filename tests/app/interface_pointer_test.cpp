// The shell's interface driven only by pointer events at on-screen positions, fed the way the
// platforms feed them: mouse events through the SDL mapper (window units on a high-density
// screen) and fingers through the browser's pointer mapper (CSS pixels, on a tall phone with a
// notch and a home bar), then the event system.
// Tabs, the header's back button, the collection's play button, window buttons, the close button
// and the dimmer under a window are all pressed where they are drawn.
#include "app/slime_scene.h"

#include "core/game_event.h"
#include "core/game_event_listener.h"
#include "core/game_state.h"
#include "core/global_game_states.h"
#include "core/global_groups.h"
#include "core/global_properties.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/io/storage.h"
#include "engine/platform/pointer_mapper.h"
#include "engine/platform/screen.h"
#include "engine/platform/sdl_event_mapper.h"
#include "engine/platform/touches.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/interface_scene.h"
#include "input/buttonaction.h"
#include "input/mybutton_click_simple.h"
#include "ui/gamestate_locationmover.h"
#include "ui/gamestate_navigation.h"
#include "ui/gamestate_navigation_screen.h"
#include "ui/modal_window.h"
#include "ui/modal_window_content.h"
#include "ui/modal_window_manager.h"
#include "ui/navigation_buttons.h"
#include "ui/screen_content_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

enum class Feed { Mouse, Finger };

struct InterfacePointer : ::testing::TestWithParam<Feed> {
    fs::path folder = fs::temp_directory_path() / ("plumbix_pointer_" + std::to_string(::getpid()));
    engine::LogCapture log;
    engine::AssetDatabase assets;
    engine::Scene scene;
    std::unique_ptr<SlimeScene> shell;
    Interface_Scene* ui = nullptr;
    GameState_Navigation* nav = nullptr;
    engine::SdlEventMapper mouse;
    engine::PointerMapper fingers;
    // The window is half the drawable size (a high-density screen), the page a third of it.
    glm::vec2 pixels{0.0f};
    glm::ivec2 screenBefore{0};

    void SetUp() override {
        screenBefore = {engine::Screen::width(), engine::Screen::height()};
        if (GetParam() == Feed::Finger) {
            engine::Screen::set_size(1170, 2532);
            engine::Screen::simulate_insets(141, 102);
        }
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::Storage::set_persistent_data_path(folder);
        assets.load_folder(engine::AssetDatabase::default_assets_folder());
        shell = std::make_unique<SlimeScene>(scene, assets, [](const std::string&) {});
        ui = shell->interface();
        ASSERT_TRUE(ui && ui->ready());
        nav = ui->navigation();
        pixels = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
        const int w = engine::Screen::width(), h = engine::Screen::height();
        mouse.set_window_size(w / 2, h / 2, w, h);
        fingers.set_view(static_cast<float>(w) / 3.0f, static_cast<float>(h) / 3.0f, w, h);
        frames(40);
    }
    void TearDown() override {
        engine::Touches::clear();
        shell.reset();
        engine::Screen::simulate_insets(0, 0);
        engine::Screen::set_size(screenBefore.x, screenBefore.y);
        engine::Storage::set_persistent_data_path({});
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // One frame: the platform's touch list for it, then the scene.
    void frame() {
        if (GetParam() == Feed::Mouse)
            mouse.end_frame();
        else
            fingers.end_frame();
        scene.run_frame(1.0f / 60.0f);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }

    // Where an object's rectangle centre is drawn, in drawing-buffer pixels (origin lower left).
    glm::vec2 on_screen(const engine::SceneObject& o) {
        auto* rt = o.get_component<engine::RectTransform>();
        EXPECT_NE(rt, nullptr) << o.name();
        if (!rt)
            return {};
        const auto c = rt->world_corners();
        const glm::vec3 s = ui->camera()->world_to_screen_point((c[0] + c[2]) * 0.5f);
        return {s.x, s.y};
    }

    // A press and a release one frame apart at a drawing-buffer pixel, as the platform reports it.
    void tap(glm::vec2 at) {
        ASSERT_TRUE(at.x >= 0 && at.y >= 0 && at.x < pixels.x && at.y < pixels.y) << at.x << "," << at.y;
        const glm::vec2 top_left(at.x, pixels.y - at.y);
        if (GetParam() == Feed::Mouse) {
            const glm::ivec2 w(top_left * 0.5f);
            SDL_Event e{};
            e.type = SDL_MOUSEMOTION;
            e.motion.x = w.x;
            e.motion.y = w.y;
            mouse.handle(e);
            e = SDL_Event{};
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = w.x;
            e.button.y = w.y;
            mouse.handle(e);
            frame();
            e.type = SDL_MOUSEBUTTONUP;
            mouse.handle(e);
            frame();
        } else {
            const glm::vec2 css = top_left / 3.0f;
            fingers.down(7, css);
            frame();
            fingers.up(7, css);
            frame();
        }
        frame();
    }
    void tap(const engine::SceneObject& o) { tap(on_screen(o)); }

    GameState_Navigation_Screen* screen(const GameState* s) { return ui->screens()->ExistingScreen(s); }
    float x_of(const GameState* s) {
        return screen(s)->scene_object().get_component<engine::RectTransform>()->anchored_position().x;
    }
    Modal_Window* open_window() {
        return ui->windows()->activeWindows.empty() ? nullptr : ui->windows()->activeWindows.back();
    }
};

// The object in o's tree whose button presents the action.
engine::SceneObject* button_of(engine::SceneObject& o, const ButtonAction* action) {
    if (auto* b = o.get_component<MyButton_Click_Simple>(); b && b->buttonAction == action)
        return &o;
    for (std::size_t i = 0; i < o.child_count(); ++i)
        if (auto* found = button_of(*o.child(i), action))
            return found;
    return nullptr;
}

TEST_P(InterfacePointer, TabsTheirBarAndAPushedScreenWithItsBackButton) {
    ASSERT_EQ(ui->tabs().size(), 5u);
    const auto& bar = ui->locationBar()->locations;
    ASSERT_EQ(bar.size(), 5u);
    // Every tab from every other: away from the collection, along the bar and back to its start.
    for (std::size_t i : {1u, 2u, 3u, 4u, 0u, 4u, 0u}) {
        SCOPED_TRACE(i);
        tap(*bar[i].Button);
        EXPECT_EQ(nav->navigationStack, std::vector<GameState*>{ui->tabs()[i]});
        ASSERT_NE(screen(ui->tabs()[i]), nullptr);
        EXPECT_FLOAT_EQ(x_of(ui->tabs()[i]), 0.0f); // a tab switches at once
        frames(30);
        EXPECT_EQ(ui->locationBar()->CurrentIndex(), static_cast<int>(i));
        for (std::size_t j = 0; j < bar.size(); ++j)
            EXPECT_FLOAT_EQ(bar[j].Button->transform().local_scale.x,
                            j == i ? 1.0f : ui->locationBar()->unselectedScale)
                << j;
        EXPECT_EQ(ui->screens()->activeScreens.size(), 1u);
    }

    // The collection's play button pushes the play screen, sliding in from the right.
    GameState* collection = ui->tabs()[0];
    GameState* play = shell->global()->GameStates->Game_Play;
    engine::SceneObject* playButton =
        button_of(screen(collection)->scene_object(), assets.get<ButtonAction>("BA - Play"));
    ASSERT_NE(playButton, nullptr);
    tap(*playButton);
    EXPECT_EQ(nav->navigationStack, (std::vector<GameState*>{collection, play}));
    EXPECT_GT(x_of(play), 0.0f);
    frames(40);
    EXPECT_FLOAT_EQ(x_of(play), 0.0f);

    // Its header's back button slides it out again.
    engine::SceneObject* back = screen(play)->header->backButton;
    ASSERT_TRUE(back->active_in_hierarchy());
    tap(*back);
    EXPECT_EQ(nav->navigationStack, std::vector<GameState*>{collection});
    frames(40);
    EXPECT_EQ(screen(play), nullptr);
    EXPECT_TRUE(collection->IsActive());

    // A tab from a pushed screen (the collection's screen was made anew when it came back).
    playButton = button_of(screen(collection)->scene_object(), assets.get<ButtonAction>("BA - Play"));
    ASSERT_NE(playButton, nullptr);
    tap(*playButton);
    frames(40);
    tap(*bar[3].Button);
    EXPECT_EQ(nav->navigationStack, std::vector<GameState*>{ui->tabs()[3]});
}

TEST_P(InterfacePointer, WindowButtonsCloseButtonAndTheDimmerBetween) {
    const Global_Modals& modals = *shell->global()->Modals;
    const auto& bar = ui->locationBar()->locations;

    // A window's own button runs its action.
    int played = 0;
    GameEvent* playEvent = assets.get<GameEvent>("Event_Slime_Play");
    ASSERT_NE(playEvent, nullptr);
    GameEvent_Listener::Create(scene.create_object("Heard"), playEvent, [&] { ++played; });
    modals.Slime_Selected->Display();
    frames(40);
    Modal_Window* w = open_window();
    ASSERT_NE(w, nullptr);
    engine::SceneObject* playSlime =
        button_of(*w->buttonsParent, assets.get<ButtonAction>("BA - Play Slime"));
    ASSERT_NE(playSlime, nullptr);
    tap(*playSlime);
    EXPECT_EQ(played, 1);

    // A press on the dimmer over a tab does not reach the tab, and the window stays open.
    ui->windows()->DismissAllModals();
    frames(40);
    modals.TooMany_Slimes->Display();
    frames(40);
    w = open_window();
    ASSERT_NE(w, nullptr);
    const std::vector<GameState*> under = nav->navigationStack;
    tap(*bar[2].Button);
    EXPECT_EQ(nav->navigationStack, under);
    EXPECT_EQ(open_window(), w);

    // "OK" dismisses it; once it has slid away, the tabs take presses again.
    engine::SceneObject* ok = button_of(*w->buttonsParent, assets.get<ButtonAction>("BA - OK"));
    ASSERT_NE(ok, nullptr);
    tap(*ok);
    frames(40);
    EXPECT_EQ(open_window(), nullptr);
    tap(*bar[2].Button);
    EXPECT_EQ(nav->navigationStack, std::vector<GameState*>{ui->tabs()[2]});

    // The close button, on another tab's screen.
    modals.Slime_Selected->Display();
    frames(40);
    w = open_window();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->closeButton->scene_object().active_in_hierarchy());
    tap(w->closeButton->scene_object());
    frames(40);
    EXPECT_EQ(open_window(), nullptr);
    EXPECT_EQ(played, 1);
    EXPECT_EQ(nav->navigationStack, std::vector<GameState*>{ui->tabs()[2]});
}

INSTANTIATE_TEST_SUITE_P(Feeds, InterfacePointer, ::testing::Values(Feed::Mouse, Feed::Finger),
                         [](const auto& info) { return info.param == Feed::Mouse ? "Mouse" : "Finger"; });

} // namespace
