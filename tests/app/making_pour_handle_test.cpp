// The pour bar's drag handle in the shell, driven by pointer events at on-screen positions as the
// platforms feed them (the mouse through the SDL mapper on a high-density window, fingers through the
// browser's pointer mapper): a drag on the handle sets an adjustable ingredient's amount without
// pouring, and the header's Next is usable exactly from the ingredient's minimum.
#include "app/slime_scene.h"
#include "appearance/definition_slime_material.h"
#include "core/game_event.h"
#include "core/game_state.h"
#include "core/global_game_states.h"
#include "core/global_groups.h"
#include "core/global_properties.h"
#include "data/variabledefinition_viewer.h"
#include "engine/assets/asset_database.h"
#include "engine/io/storage.h"
#include "engine/particles/particle_emitter.h"
#include "engine/platform/pointer_mapper.h"
#include "engine/platform/screen.h"
#include "engine/platform/sdl_event_mapper.h"
#include "engine/platform/touches.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/interface_scene.h"
#include "game/making_bowl_slime.h"
#include "game/making_scene.h"
#include "input/mybutton.h"
#include "making/global_slime_sequence_steps.h"
#include "making/my_progress_bar.h"
#include "making/sequence_step.h"
#include "making/slime_ingredient.h"
#include "making/slimemanager_make.h"
#include "ui/gamestate_navigation_screen.h"
#include "ui/navigation_buttons.h"
#include "ui/screen_content_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The suite runs once for each value; the fixture's frames() and pointer() choose their mapper by
// it.
enum class Feed { Mouse, Finger };

// Builds a fresh shell for each run and hides the input source from the test. The test speaks only
// in drawing-buffer pixels; pointer() turns them into the units of the current feed, and frames()
// passes them on before the scene steps. The shell is built on the scene and assets, so it has to
// go before they do.
struct PourHandle : ::testing::TestWithParam<Feed> {
    // The process id keeps test processes running at the same time out of each other's save
    // folder.
    fs::path folder = fs::temp_directory_path() / ("plumbix_pour_handle_" + std::to_string(::getpid()));
    engine::AssetDatabase assets;
    engine::Scene scene;
    std::unique_ptr<SlimeScene> shell;
    engine::SdlEventMapper mouse;
    engine::PointerMapper fingers;
    // The drawing buffer's size, needed to flip y between the lower-left and upper-left origins.
    glm::vec2 pixels{0.0f};

    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The storage path is set before the shell is built, so the shell starts on the emptied
        // folder and not on a save left elsewhere.
        engine::Storage::set_persistent_data_path(folder);
        assets.load_folder(engine::AssetDatabase::default_assets_folder());
        shell = std::make_unique<SlimeScene>(scene, assets, [](const std::string&) {});
        // A fatal failure here keeps the test body from running, so the body may use the shell and
        // its making scene without checking them again.
        ASSERT_TRUE(shell->ready() && shell->making() && shell->making()->ready());
        const int w = engine::Screen::width(), h = engine::Screen::height();
        pixels = {static_cast<float>(w), static_cast<float>(h)};
        // The window is given half the buffer's size in each direction, so one mouse unit covers
        // two pixels.
        mouse.set_window_size(w / 2, h / 2, w, h);
        // The browser view is a third of the buffer's size, so one unit of a finger's position
        // covers three pixels.
        fingers.set_view(static_cast<float>(w) / 3.0f, static_cast<float>(h) / 3.0f, w, h);
        frames(30);
    }
    void TearDown() override {
        // Touches are global state and would otherwise carry over into the next test.
        engine::Touches::clear();
        shell.reset();
        engine::Storage::set_persistent_data_path({});
        std::error_code ec;
        // The overload with an error code doesn't throw, so a folder that can't be removed doesn't
        // fail the test.
        fs::remove_all(folder, ec);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Only the mapper under test is advanced, and before the scene's frame, so that events
            // given to pointer() have passed through it when the scene runs.
            if (GetParam() == Feed::Mouse)
                mouse.end_frame();
            else
                fingers.end_frame();
            scene.run_frame(1.0f / 60.0f);
        }
    }
    // The pointer pressed, moved or lifted at a drawing-buffer pixel (origin lower left).
    enum class Act { Down, Move, Up };
    // Flips y, then scales to the feed's units. In a buffer 900 high, pixel (300, 600) becomes
    // (300, 300) from the top left, sent as (150, 150) by the mouse and (100, 100) by the finger.
    void pointer(Act act, glm::vec2 at) {
        const glm::vec2 topLeft(at.x, pixels.y - at.y);
        if (GetParam() == Feed::Mouse) {
            // SDL's mouse coordinates are whole numbers, so the fraction is cut off: pixels 300
            // and 301 both become 150. The test's tolerances allow for this.
            const glm::ivec2 w(topLeft * 0.5f);
            SDL_Event e{};
            e.type = act == Act::Move   ? SDL_MOUSEMOTION
                     : act == Act::Down ? SDL_MOUSEBUTTONDOWN
                                        : SDL_MOUSEBUTTONUP;
            // SDL_Event is a union with separate layouts for motion and buttons, so the position
            // must go into the member that matches the type.
            if (act == Act::Move) {
                e.motion.x = w.x;
                e.motion.y = w.y;
            } else {
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = w.x;
                e.button.y = w.y;
            }
            mouse.handle(e);
        } else {
            // Press, move and lift all use pointer id 3, which makes them one continuous gesture.
            const glm::vec2 css = topLeft / 3.0f;
            if (act == Act::Down)
                fingers.down(3, css);
            else if (act == Act::Move)
                fingers.move(3, css);
            else
                fingers.up(3, css);
        }
    }
    glm::vec2 OnScreen(const glm::vec3& world) const {
        return glm::vec2(shell->interface()->camera()->world_to_screen_point(world));
    }
};

// Walks to the first adjustable ingredient, empties it, then drags its handle through amounts on
// both sides of the minimum and past both ends. After each drag the amount, Next, the pour
// particles and the drawn handle must agree. Last comes the release, after which nothing may move.
TEST_P(PourHandle, DraggingTheHandleSetsTheAmountAndNextFollowsTheMinimum) {
    Making_Scene& making = *shell->making();
    Global_Properties& global = *shell->global();
    Global_Slime_Sequence_Steps& steps = *making.steps();
    Definition* glitter = global.Viewers->Slime_Type->Definition_Named("Glitter");
    ASSERT_NE(glitter, nullptr);

    // To the first adjustable ingredient of a glitter slime; the ingredients before it poured full.
    steps.Start_Slime_Create->Raise();
    frames(30);
    Sequence_Step* step = nullptr;
    Slime_Ingredient* ingredient = nullptr;
    // The bound of 30 steps ends the walk if no adjustable ingredient turns up; the null check
    // after the loop then reports it.
    for (int guard = 0; guard < 30 && !ingredient; ++guard) {
        step = making.director()->sequenceManager.CurrentStep();
        ASSERT_NE(step, nullptr);
        if (step == steps.Pick_Slime_Type)
            global.Viewers->Slime_Type->Select(glitter);
        if (auto* pour = dynamic_cast<Sequence_Step_Ingredient*>(step)) {
            // Each pour waits for its step's animation (the glue's preparing one).
            for (int f = 0; f < 240 && !global.GameStates->Ingredients_CanAdd->IsActive(); ++f)
                frames(1);
            // The wait above gives up after 240 frames, four seconds of game time, so the state
            // has to be checked again here.
            ASSERT_TRUE(global.GameStates->Ingredients_CanAdd->IsActive()) << step->name;
            // Leaving before Next is raised keeps the sequence on this ingredient. The variable
            // step still points to it and is used below to find its screen.
            if (pour->Ingredient->IsAdjustable) {
                ingredient = pour->Ingredient;
                break;
            }
            // Sets the amount outright, so that Next is not held back by an ingredient the test
            // doesn't care about.
            pour->Ingredient->Value(1.0f);
        }
        steps.Next->Raise();
        frames(30);
    }
    ASSERT_NE(ingredient, nullptr) << "no adjustable ingredient in a glitter slime's making";
    // A minimum of zero would leave no amount at which Next must be off, and the cases below would
    // prove nothing.
    ASSERT_GT(ingredient->MinimumRequired, 0.0f);
    ingredient->Value(0.0f);
    frames(2);

    // The shown bar of this ingredient, its handle and the header's Next.
    MyProgressBar* bar = nullptr;
    // Several bars can exist at once; the right one is tied to this ingredient and is shown.
    for (MyProgressBar* b : scene.find_components<MyProgressBar>())
        if (b->variable == ingredient && b->scene_object().active_in_hierarchy())
            bar = b;
    ASSERT_TRUE(bar && bar->handle && bar->rectMain);
    ASSERT_TRUE(bar->handle->scene_object().active_in_hierarchy()) << "the handle is hidden";
    GameState_Navigation_Screen* screen = shell->interface()->screens()->ExistingScreen(step->GameState);
    ASSERT_TRUE(screen && screen->header && screen->header->nextButton);
    auto* next = screen->header->nextButton->get_component<engine::Button>();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->interactable);

    // Where on the screen the handle's centre stands for an amount.
    const auto corners = bar->rectMain->world_corners();
    const float width = bar->rectMain->size().x;
    // The handle's position divided by the bar's width gives a fraction, which is laid off between
    // the midpoints of the bar's left and right edges and then projected. A position of 50 on a
    // bar 200 wide lies a quarter of the way along.
    auto at = [&](float amount) {
        const float t = bar->HandlePositionFromValue(amount) / width;
        const glm::vec3 left = (corners[0] + corners[1]) * 0.5f, right = (corners[2] + corners[3]) * 0.5f;
        return OnScreen(left + (right - left) * t);
    };
    const auto handleCorners = bar->handle->handleRect->world_corners();
    // The press lands on the handle's centre, so pointer and centre coincide and at() can serve
    // directly as the place to drag to.
    pointer(Act::Down, OnScreen((handleCorners[0] + handleCorners[2]) * 0.5f));
    frames(2);
    ASSERT_TRUE(bar->handle->IsPressed()) << "the press did not take the handle";
    // One pixel of the pointer (two for the mouse's window units) is this much of the amount.
    const float pixel = 2.0f / std::max(1.0f, at(1.0f).x - at(0.0f).x);
    struct Case {
        float amount;
        bool nextUsable;
    };
    // The cases are built from the ingredient's own minimum: half of it must turn Next off and
    // 0.02 more must turn it on. 1.5 and -0.5 drag past the ends and must stop at 1 and 0.
    const float minimum = ingredient->MinimumRequired;
    const Case cases[] = {
        {0.7f, true}, {minimum * 0.5f, false}, {minimum + 0.02f, true}, {1.5f, true}, {-0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // In a few moves, then held still a while: the amount is the handle's, nothing pours.
        const glm::vec2 from = at(ingredient->Value()), to = at(c.amount);
        // Four equal moves with a frame after each, as a real drag would arrive: from x = 100 to
        // 180 the pointer passes 120, 140, 160 and 180.
        for (int i = 1; i <= 4; ++i) {
            pointer(Act::Move, from + (to - from) * (static_cast<float>(i) / 4.0f));
            frames(1);
        }
        // Half a second of holding still is when a pour started by the same press would raise the
        // amount.
        frames(30);
        // Two pointer steps of slack cover the rounding in pointer(). On a bar 400 pixels long a
        // step is 2 / 400 = 0.005, so the amount may be off by 0.01.
        EXPECT_NEAR(ingredient->Value(), std::clamp(c.amount, 0.0f, 1.0f), 2.0f * pixel);
        EXPECT_EQ(next->interactable, c.nextUsable);
        for (const Making_Bowl_Slime::Model& m : making.bowl()->models)
            EXPECT_FALSE(m.pour && m.pour->is_emitting()) << "the handle's drag pours";
        const glm::vec2 handle = OnScreen(
            (bar->handle->handleRect->world_corners()[0] + bar->handle->handleRect->world_corners()[2]) *
            0.5f);
        // Measured against the stored amount, not the pointer, so this shows that the drawing
        // follows the value. 1.5 is in screen pixels.
        EXPECT_NEAR(handle.x, at(ingredient->Value()).x, 1.5f) << "the handle is not where the amount is";
    }
    // The handle is brought to the place first and lifted there, so the lift itself asks for no
    // change of amount.
    pointer(Act::Move, at(0.5f));
    frames(2);
    pointer(Act::Up, at(0.5f));
    frames(3);
    EXPECT_FALSE(bar->handle->IsPressed());
    const float released = ingredient->Value();
    EXPECT_NEAR(released, 0.5f, 2.0f * pixel);
    frames(30);
    // Exact equality is intended: after the lift nothing should write the amount, so not even
    // rounding may show.
    EXPECT_EQ(ingredient->Value(), released) << "the amount moved after the release";
    EXPECT_TRUE(next->interactable);
}

// The last argument names the instances, so a failure reads Mouse or Finger instead of an index.
INSTANTIATE_TEST_SUITE_P(Feeds, PourHandle, ::testing::Values(Feed::Mouse, Feed::Finger),
                         [](const auto& info) { return info.param == Feed::Mouse ? "Mouse" : "Finger"; });

} // namespace
