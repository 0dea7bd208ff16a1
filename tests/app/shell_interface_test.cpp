// The shell's interface on the authored assets: it opens on the collection tab, tabs switch at once,
// the play screen is pushed from the collection and the header's back button brings it back, and
// every screen and window the game names is authored.
#include "app/slime_scene.h"

#include "core/game_state.h"
#include "core/game_state_manager.h"
#include "core/global_game_states.h"
#include "core/global_groups.h"
#include "core/global_properties.h"
#include "engine/assets/asset_database.h"
#include "engine/audio/sound_player.h"
#include "engine/core/log.h"
#include "engine/io/storage.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/screen.h"
#include "engine/render/quality_settings.h"
#include "engine/platform/touches.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/interface_scene.h"
#include "input/buttonaction.h"
#include "input/my_input.h"
#include "input/mybutton_click_simple.h"
#include "ui/gamestate_locationmover.h"
#include "ui/gamestate_navigation.h"
#include "ui/gamestate_navigation_screen.h"
#include "ui/gamestate_navigation_stack.h"
#include "ui/modal_window_content.h"
#include "ui/myqualitysettings.h"
#include "ui/navigation_buttons.h"
#include "ui/screen_content.h"
#include "ui/screen_content_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Each test gets a shell built on the authored assets. The members' order matters: the log capture
// comes before the assets, so it already listens while they load, and the shell comes after the
// scene and assets it is built on, so it is destroyed before them.
struct ShellInterface : ::testing::Test {
    fs::path folder = fs::temp_directory_path() / ("plumbix_interface_" + std::to_string(::getpid()));
    engine::LogCapture log;
    engine::AssetDatabase assets;
    engine::Scene scene;
    std::unique_ptr<SlimeScene> shell;
    Interface_Scene* ui = nullptr;
    GameState_Navigation* nav = nullptr;

    void SetUp() override {
        // A folder left by an earlier process with the same id would bring its saved data along,
        // so it is emptied before storage points to it and before the shell is built.
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::Storage::set_persistent_data_path(folder);
        assets.load_folder(engine::AssetDatabase::default_assets_folder());
        shell = std::make_unique<SlimeScene>(scene, assets, [](const std::string&) {});
        ui = shell->interface();
        // A fatal failure leaves SetUp here and the test body is not run, so nothing below uses a
        // null interface.
        ASSERT_TRUE(ui && ui->ready());
        nav = ui->navigation();
        settle();
    }
    void TearDown() override {
        // The shell goes while the scene, the assets and the storage folder are still in place;
        // the error code overload below keeps a failed removal from throwing.
        shell.reset();
        engine::Storage::set_persistent_data_path({});
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // Forty frames at 1/60 s are about 0.67 s, enough for a slide to end: the tests expect x at
    // exactly rest afterwards.
    void settle() {
        for (int f = 0; f < 40; ++f)
            scene.run_frame(1.0f / 60.0f);
    }
    Global_Properties& global() { return *shell->global(); }
    // Null when the state has no screen at the moment, as for play after going back, so x_of and
    // back_button may only be asked about a state whose screen exists.
    GameState_Navigation_Screen* screen(const GameState* s) { return ui->screens()->ExistingScreen(s); }
    float x_of(const GameState* s) {
        return screen(s)->scene_object().get_component<engine::RectTransform>()->anchored_position().x;
    }
    MyButton_Click_Simple* back_button(const GameState* s) {
        return screen(s)->header->backButton->get_component<MyButton_Click_Simple>();
    }
};

TEST_F(ShellInterface, OpensOnTheCollectionAndWalksTabsAndThePlayScreen) {
    ASSERT_EQ(ui->tabs().size(), 5u);
    GameState* collection = ui->tabs()[0];
    EXPECT_EQ(nav->navigationStack, std::vector<GameState*>{collection});
    ASSERT_NE(screen(collection), nullptr);
    EXPECT_EQ(ui->locationBar()->CurrentIndex(), 0);
    // The collection is the only entry on the stack, so there is nothing to go back to.
    EXPECT_FALSE(screen(collection)->header->backButton->active_self());

    // A tab's button switches at once and the location bar follows.
    auto& bar = ui->locationBar()->locations;
    bar[2].Button->get_component<MyButton_Click_Simple>()->ButtonClicked();
    EXPECT_EQ(nav->navigationStack, std::vector<GameState*>{ui->tabs()[2]});
    // Checked before any frame runs: a tab switch puts the screen at 0 without a slide, while the
    // bar's index is read only after settling.
    EXPECT_FLOAT_EQ(x_of(ui->tabs()[2]), 0.0f);
    settle();
    EXPECT_EQ(ui->locationBar()->CurrentIndex(), 2);
    // The collection's screen must have left the active list, not just be covered.
    EXPECT_EQ(ui->screens()->activeScreens.size(), 1u);

    // Back to the collection, then the play screen slides in from the right over it.
    bar[0].buttonAction->ButtonClicked();
    settle();
    GameState* play = global().GameStates->Game_Play;
    play->Enter();
    EXPECT_EQ(nav->navigationStack, (std::vector<GameState*>{collection, play}));
    // Entering already places the screen to the right, before the first frame of its slide.
    EXPECT_GT(x_of(play), 0.0f);
    settle();
    EXPECT_FLOAT_EQ(x_of(play), 0.0f);
    ASSERT_TRUE(screen(play)->header->backButton->active_self());

    // The header's back button: a press sounds "Button", the click slides play out to the right.
    MyButton_Click_Simple* back = back_button(play);
    engine::PointerEventData press;
    back->on_pointer_down(press);
    // Read between press and release, so the sound belongs to the press and not to the click.
    EXPECT_TRUE(shell->sounds().is_playing("Button"));
    back->on_pointer_up(press);
    back->ButtonClicked();
    EXPECT_EQ(nav->navigationStack, std::vector<GameState*>{collection});
    EXPECT_LT(x_of(collection), 0.0f); // coming back in from the left
    settle();
    // A popped screen is gone once its slide has ended, not kept hidden.
    EXPECT_EQ(screen(play), nullptr);
    EXPECT_TRUE(collection->IsActive());
}

TEST_F(ShellInterface, AFingerOnTheInterfacePressesItAndNotTheSlimeBehind) {
    shell->open_play();
    settle();
    MyInput* input = scene.find_component<MyInput>();
    ASSERT_NE(input, nullptr);
    const glm::vec2 size(engine::Screen::width(), engine::Screen::height());
    // The most input points the play loop sees while a finger is held at `at`.
    auto press_at = [&](glm::vec2 at) {
        std::size_t most = 0;
        // The finger drifts by 0.4 % of the width a frame, 3.6 % by the tenth: a press at 0.05
        // ends at 0.086. The maximum is kept so that a point seen in a single frame still counts.
        for (int f = 0; f < 10; ++f) {
            const engine::Touch t{0, f == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Moved,
                                  at + glm::vec2(0.004f * size.x * static_cast<float>(f), 0.0f)};
            engine::Touches::set(std::span<const engine::Touch>(&t, 1));
            scene.run_frame(1.0f / 60.0f);
            most = std::max(most, input->InputPoints().size());
        }
        // One frame with the finger lifted and one without touches let the next call begin afresh
        // with finger 0.
        const engine::Touch up{0, engine::TouchPhase::Ended, at};
        engine::Touches::set(std::span<const engine::Touch>(&up, 1));
        scene.run_frame(1.0f / 60.0f);
        engine::Touches::set({});
        scene.run_frame(1.0f / 60.0f);
        return most;
    };
    EXPECT_EQ(press_at({0.05f * size.x, 0.04f * size.y}), 0u); // the location bar beside its buttons
    // The one point here shows that the zeros around it come from the interface taking the finger,
    // not from input that is dead.
    EXPECT_EQ(press_at({0.5f * size.x, 0.5f * size.y}), 1u);   // the slime
    EXPECT_EQ(press_at({0.06f * size.x, 0.95f * size.y}), 0u); // the header's back button
}

TEST_F(ShellInterface, TheWindowLoopPacesAtSixtyWithoutVerticalSync) {
    engine::FramePacer pacer(25.0);
    engine::FrameLoop::AppliedQuality applied;
    // Starting at -1 makes the 0 below proof that the callback was called.
    int vsync = -1;
    engine::FrameLoop::follow_quality(scene, pacer, 25.0, applied, [&](int n) { vsync = n; });
    EXPECT_NEAR(pacer.frames_per_second(), 60.0, 1e-3);
    EXPECT_EQ(vsync, 0);
    // The context the shell opens its window with asks for the same.
    engine::QualitySettings start;
    MyQualitySettings::StartSettings(start);
    EXPECT_EQ(start.vsync_count, 0);
    EXPECT_EQ(start.anti_aliasing, 0);
    EXPECT_EQ(start.target_frame_rate, 60);
}

TEST_F(ShellInterface, EveryScreenStateAndWindowIsAuthored) {
    const Global_GameStates& s = *global().GameStates;
    for (GameState* state :
         {s.Game_Achievements, s.Game_Play, s.Game_Hero, s.Game_Record, s.Game_Plumbixer, s.Game_Orders,
          s.Game_Select_Gift, s.Game_Select_Gift_Wrap, s.Game_Select_Gift_Ribbon, s.Game_Select_Mixer,
          s.Game_Select_Slime_Gift, s.Game_Select_Slime_Play, s.Game_Select_Slime_Record, s.Game_Gift_Open,
          s.Game_Gift_PutIn, s.Game_Orders_Ship}) {
        // Fatal, because the messages below read the state's name.
        ASSERT_NE(state, nullptr);
        Screen_Content* content = ui->screens()->Content(state);
        ASSERT_NE(content, nullptr) << state->name;
        EXPECT_TRUE(content->HasHeader()) << state->name;
        // Name is a different field from name, which labels the asset in the failure message.
        EXPECT_FALSE(state->Name.empty()) << state->name;
    }
    // Adding or removing a window means changing this count.
    EXPECT_EQ(global().Modals->All().size(), 37u);
    for (Modal_Window_Content* w : global().Modals->All()) {
        // Only the Error window may have an empty title.
        EXPECT_FALSE(w->Title.empty() && w != global().Modals->Error) << w->name;
        // Each window needs a way out: a close button, a cancel button or at least one action.
        EXPECT_TRUE(w->ShowCloseButton || w->ShowCancelButton || !w->Actions.empty()) << w->name;
    }
    const Global_Navigation_Stacks& stacks = *global().NavigationStacks;
    for (const GameState_Navigation_Stack* stack :
         {stacks.PlayWithGift, stacks.PlayWithSlime, stacks.Tab_Slimes, stacks.Tab_Gifts, stacks.Tab_Orders,
          stacks.Tab_Plumbixer, stacks.Tab_Store})
        ASSERT_NE(stack, nullptr);
    // The last entry is the top of the stack, as in the {collection, play} order after a push.
    EXPECT_EQ(stacks.PlayWithSlime->GameStates.back(), s.Game_Play);
    // The five tab roots are tabs, every other screen is pushed.
    for (Screen_Content* c : ui->contents()) {
        const bool tab = std::find(ui->tabs().begin(), ui->tabs().end(), c->GameState()) != ui->tabs().end();
        // Comparing the two booleans checks both directions: a tab root not typed Tab fails, and
        // so does a pushed screen that is.
        EXPECT_EQ(c->GameState()->Type == GameState::NavigationType::Tab, tab) << c->name;
    }
    // The capture has been running since before SetUp, so this covers loading and building the
    // shell too.
    EXPECT_FALSE(log.contains("NAMING ERROR")) << "button actions are named BA - ...";
}

} // namespace
