// A scripted making run in the shell, headless, through the window's own path: the create button, the
// grids' cells, a finger held on the bowl, the header's Next, the name typed into the text field and the
// finished slime's save button; a picture per step, and the recipe in the save file holding exactly the
// script's picks.
#include "app/slime_scene.h"
#include "appearance/definition_material_color.h"
#include "appearance/definition_slime.h"
#include "appearance/definition_slime_color_type.h"
#include "appearance/definition_slime_material.h"
#include "core/game_event.h"
#include "core/game_state.h"
#include "core/global_game_events.h"
#include "core/global_game_states.h"
#include "core/global_groups.h"
#include "core/global_lists.h"
#include "core/global_properties.h"
#include "core/global_variables.h"
#include "core/variable_values.h"
#include "data/load_and_save.h"
#include "data/variabledefinition_list.h"
#include "data/variabledefinition_viewer.h"
#include "engine/assets/asset_database.h"
#include "engine/io/storage.h"
#include "engine/particles/particle_emitter.h"
#include "engine/platform/screen.h"
#include "engine/platform/touches.h"
#include "engine/render/camera.h"
#include "engine/render/egl_offscreen.h"
#include "engine/render/graphics.h"
#include "engine/render/png_codec.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/text/text_input_event.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/widgets/ui_text_field.h"
#include "game/interface_scene.h"
#include "game/making_bowl_slime.h"
#include "game/making_scene.h"
#include "input/buttonaction.h"
#include "input/mybutton_click_simple.h"
#include "making/global_slime_sequence_steps.h"
#include "making/sequence_step.h"
#include "making/slime_ingredient.h"
#include "making/slimemanager_make.h"
#include "ui/gamestate_navigation_screen.h"
#include "ui/gamestate_navigation_stack.h"
#include "ui/navigation_buttons.h"
#include "ui/screen_content_manager.h"
#include "ui/superscrollview_gridlayout_list.h"
#include "ui/superscrollview_gridlayout_settings.h"
#include "ui/superscrollview_item.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Drives the shell as a player does: touches at the screen positions of interface objects.
struct Player {
    // Only references are held, so the scene and the shell must outlive the player.
    engine::Scene& scene;
    SlimeScene& shell;

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.run_frame(1.0f / 60.0f);
    }
    // The midpoint of two opposite corners, projected by the interface's camera. An object without
    // a rectangle gives (-1, -1), a point off the screen, so a tap on it hits nothing.
    glm::vec2 centre_of(const engine::SceneObject& o) const {
        const auto* rt = o.get_component<engine::RectTransform>();
        if (!rt)
            return glm::vec2(-1.0f);
        const auto c = rt->world_corners();
        return glm::vec2(shell.interface()->camera()->world_to_screen_point((c[0] + c[2]) * 0.5f));
    }
    // Press and lift each get a frame of their own, since a touch that began and ended between two
    // frames would never be seen as held. The touch is then cleared and one more frame run, so
    // each tap starts from an empty list.
    void tap(glm::vec2 at) {
        engine::Touches::set({{1, engine::TouchPhase::Began, at}});
        frames(1);
        engine::Touches::set({{1, engine::TouchPhase::Ended, at}});
        frames(1);
        engine::Touches::clear();
        frames(1);
    }
    void tap(const engine::SceneObject& o) { tap(centre_of(o)); }
    // The shown button of that action.
    engine::SceneObject* button(const std::string& action) const {
        // Buttons are matched by their action's name and must be active in the hierarchy, so the
        // same action on a hidden screen isn't tapped by mistake. The first match is returned, or
        // nullptr.
        for (MyButton_Click_Simple* b : scene.find_components<MyButton_Click_Simple>())
            if (b->buttonAction && b->buttonAction->name == action && b->scene_object().active_in_hierarchy())
                return &b->scene_object();
        return nullptr;
    }
    GameState_Navigation_Screen* screen(const GameState* state) const {
        return shell.interface()->screens()->ExistingScreen(state);
    }
    // The cell of definition in the screen's grid, scrolled into view.
    engine::SceneObject* cell(GameState_Navigation_Screen& s, Definition* definition) {
        auto* grid = s.scene_object().get_component_in_children<SuperScrollView_GridLayout_List>();
        if (!grid)
            return nullptr;
        // The cell has to be on the screen before it can be tapped, so the grid scrolls the
        // definition to the middle first.
        grid->ScrollToDefinition(definition, false, SuperScrollView::ScrollPosition::Middle);
        // The items are gathered only after two frames, which gives the list time to put its cells
        // in place for the new scroll position.
        frames(2);
        std::vector<SuperScrollView_Item*> items;
        // Cells are looked up by the definition they hold now, and one without a button is passed
        // over because there would be nothing to tap.
        s.scene_object().get_components_in_children<SuperScrollView_Item>(items);
        for (SuperScrollView_Item* item : items)
            if (item->definition == definition && item->cellButton)
                return &item->cellButton->scene_object();
        return nullptr;
    }
};

// Each turn of the main loop asks the director for the current step, does what that step wants
// through touches, takes a picture, notes the step's name and presses Next. The lists of steps and
// amounts are checked once the loop has ended, and the save file last.
TEST(MakingRun, FromTheCreateButtonToTheSavedSlimeWithAPicturePerStep) {
    const fs::path folder = fs::temp_directory_path() / ("plumbix_making_run_" + std::to_string(::getpid()));
    // The pictures stay for a look after the run.
    const fs::path pictures = fs::temp_directory_path() / "plumbix_making_steps";
    // Both folders are cleared first: an old save would change the starting collection, and
    // pictures of an earlier run could be mistaken for this one's.
    fs::remove_all(folder);
    fs::remove_all(pictures);
    fs::create_directories(pictures);
    // Set before the shell exists, so that it starts without a save and later writes into this
    // folder.
    engine::Storage::set_persistent_data_path(folder);
    std::string error;
    auto offscreen = engine::EglOffscreen::create(360, 640, engine::EglOffscreen::Api::DesktopGl, error);
    if (!offscreen) {
        // Under CI a missing context counts as a failure; elsewhere the test is skipped.
        if (std::getenv("CI"))
            FAIL() << "offscreen rendering unavailable in CI: " << error;
        GTEST_SKIP() << "offscreen rendering unavailable: " << error;
    }
    engine::Graphics::set_device(&offscreen->device());
    {
        // The scene and everything built on it stay inside this block, so they are gone before the
        // device is cleared below.
        engine::AssetDatabase assets;
        assets.load_folder(engine::AssetDatabase::default_assets_folder());
        engine::Scene scene;
        engine::Graphics::install(scene);
        SlimeScene shell(scene, assets, [](const std::string&) {});
        ASSERT_TRUE(shell.ready());
        Making_Scene* making = shell.making();
        ASSERT_TRUE(making && making->ready() && shell.interface() && shell.interface()->ready());
        Global_Properties& global = *shell.global();
        Global_Slime_Sequence_Steps& steps = *making->steps();
        Global_Viewers& viewers = *global.Viewers;
        Player player{scene, shell};
        const engine::Camera* camera = nullptr;
        // The game camera is found by its object's name. The interface has a camera of its own,
        // and the tilt check below needs the one that looks at the bowl.
        for (const engine::Camera* c : scene.find_components<engine::Camera>())
            if (c->scene_object().name() == "Camera_Game")
                camera = c;
        ASSERT_NE(camera, nullptr);
        player.frames(30);
        // The point where the finger is held: the middle of the screen, slightly above half
        // height. On a 360 by 640 screen that is (180, 352).
        const glm::vec2 bowl(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.55f);
        // The asserts return from this lambda only: a picture that can't be taken marks the test
        // as failed, but the run goes on.
        auto picture = [&](const std::string& name) {
            std::vector<std::uint8_t> rgba;
            ASSERT_TRUE(engine::Graphics::read_screen(rgba));
            ASSERT_TRUE(engine::PngCodec::write_file((pictures / name).string(), offscreen->width(),
                                                     offscreen->height(), rgba));
        };

        // The script's picks: not the first items (which are selected from the start), and unlocked.
        auto second = [](VariableDefinition_Viewer* viewer, auto keep) -> Definition* {
            // The count goes up only for definitions that pass keep, because && stops before it
            // otherwise. With White, Red, Blue and a keep that drops White, Red is number 0 and
            // Blue number 1, so Blue is returned. Fewer than two matches give nullptr.
            int seen = 0;
            for (Definition* d : viewer->UnlockedDefinitions())
                if (keep(d) && seen++ == 1)
                    return d;
            return nullptr;
        };
        // A type without clay is chosen so that the clay step drops out of the sequence, which the
        // list of skipped steps below relies on.
        auto* type = dynamic_cast<Definition_Slime_Material*>(second(viewers.Slime_Type, [](Definition* d) {
            auto* t = dynamic_cast<Definition_Slime_Material*>(d);
            return t && !t->HasClay;
        }));
        // The first colour type is expected to be the solid one, and the assert below makes sure
        // of it. With any other type the walk would include more colour steps than the script
        // handles.
        auto* solid = dynamic_cast<Definition_Slime_Color_Type*>(viewers.Slime_Color_Type->FirstDefinition());
        auto* blue = dynamic_cast<Definition_Material_Color*>(
            second(viewers.Slime_Color_1, [](Definition* d) { return d->name != "White"; }));
        // dynamic_cast turns both a missing definition and one of the wrong class into null, so
        // this one check covers both.
        ASSERT_TRUE(type && solid && blue);
        ASSERT_TRUE(solid->IsType_Solid());
        const std::string typed = "Blue Lagoon";

        picture("00-collection.png");
        engine::SceneObject* create = player.button("BA - Create Slime");
        ASSERT_NE(create, nullptr) << "no create button on the collection screen";
        player.tap(*create);
        player.frames(30);
        std::vector<std::string> walked;
        std::vector<std::pair<std::string, float>> poured;
        // 40 turns are more than the walk should need. If Slime_Save is never reached, the loop
        // still ends and the check of the last step fails.
        for (int guard = 0; guard < 40; ++guard) {
            // Asked afresh on each turn: the test doesn't lay down the order of the steps, it
            // follows the director's and judges it afterwards.
            Sequence_Step* step = making->director()->sequenceManager.CurrentStep();
            ASSERT_NE(step, nullptr) << "no step after "
                                     << (walked.empty() ? "the create button" : walked.back());
            GameState_Navigation_Screen* screen = player.screen(step->GameState);
            ASSERT_NE(screen, nullptr) << "no screen for " << step->name;
            // Makes a choice as a player would, by tapping the cell, and then asks the viewer
            // whether it took. A missing cell leaves only the lambda, so the walk carries on with
            // the test marked as failed.
            auto pick = [&](VariableDefinition_Viewer& viewer, Definition* d) {
                engine::SceneObject* cell = player.cell(*screen, d);
                ASSERT_NE(cell, nullptr) << d->name << " is not in the grid of " << step->name;
                player.tap(*cell);
                player.frames(5);
                EXPECT_TRUE(viewer.IsSelected(d)) << d->name << " was not picked on " << step->name;
            };
            // Ingredient steps are recognised by their class, choices by comparing with the known
            // step objects. A step that matches no branch needs no input and only gets its picture
            // and Next.
            if (auto* ingredientStep = dynamic_cast<Sequence_Step_Ingredient*>(step)) {
                // Wait for the preparing animation, then hold a finger on the bowl until Next may be pressed.
                for (int f = 0; f < 240 && !global.GameStates->Ingredients_CanAdd->IsActive(); ++f)
                    player.frames(1);
                // The wait above ends after 240 frames, four seconds, whether or not the state
                // came on, so it is confirmed here before the finger goes down.
                ASSERT_TRUE(global.GameStates->Ingredients_CanAdd->IsActive()) << step->name;
                Slime_Ingredient& ingredient = *ingredientStep->Ingredient;
                // The set is tipped towards the camera, which looks into the bowl from above.
                EXPECT_LT(glm::dot(making->set().mixers->transform().up(), camera->transform().forward()),
                          -0.1f)
                    << step->name;
                if (step != steps.Add_Clay_Bowl) {
                    // The slime in the bowl fills as it is poured, and the pour's particles fall only
                    // while the finger is held.
                    auto emitting = [&] {
                        // A model may have no pour emitter, so the pointer is tested first. One
                        // emitting model is enough.
                        for (const Making_Bowl_Slime::Model& m : making->bowl()->models)
                            if (m.pour && m.pour->is_emitting())
                                return true;
                        return false;
                    };
                    // Taken before the finger goes down, for the comparison after the pour.
                    const float fillBefore = making->bowl()->Fill();
                    // The touch begins for exactly one frame and is stationary from then on, since
                    // a touch that began anew on each frame would be a series of presses and not a
                    // hold.
                    engine::Touches::set({{1, engine::TouchPhase::Began, bowl}});
                    player.frames(1);
                    engine::Touches::set({{1, engine::TouchPhase::Stationary, bowl}});
                    // Holds just until the amount allows Next, and for at most 600 frames, ten
                    // seconds. A pour that never gets there falls through to the comparison after
                    // the loop.
                    for (int f = 0; f < 600 && ingredient.Value() < ingredient.RequiredForNext(); ++f) {
                        player.frames(1);
                        // About a third of a second into the hold the pour should be visible. A
                        // pour that is complete before this frame gets neither the check nor the
                        // picture.
                        if (f == 20) {
                            EXPECT_TRUE(emitting()) << step->name;
                            char name[96];
                            // The step isn't in walked yet, hence the + 1: with two steps behind
                            // it, the third gets 03. The later picture of the same step carries
                            // the same number, so the two sort together. snprintf cuts an overlong
                            // name to fit the buffer.
                            std::snprintf(name, sizeof name, "%02d-%s-pouring.png",
                                          static_cast<int>(walked.size()) + 1, step->name.c_str());
                            picture(name);
                        }
                    }
                    // The lift gets its own frame before the touches are cleared. One more frame
                    // passes before the emitters are asked again, so they have had time to stop.
                    engine::Touches::set({{1, engine::TouchPhase::Ended, bowl}});
                    player.frames(1);
                    engine::Touches::clear();
                    EXPECT_GE(ingredient.Value(), ingredient.RequiredForNext()) << step->name;
                    player.frames(1);
                    EXPECT_FALSE(emitting()) << step->name;
                    // Activators and ingredients with the decoration sound are exempt from the
                    // demand that the bowl gets fuller.
                    if (!ingredient.IsActivator && ingredient.Sound != SoundType::Decoration) {
                        EXPECT_GT(making->bowl()->Fill(), fillBefore) << step->name;
                    }
                }
                // The amount is noted as the finger left it, before the frames that follow, and
                // checked after the walk.
                poured.emplace_back(step->name, ingredient.Value());
            } else if (step == steps.Pick_Slime_Type) {
                pick(*viewers.Slime_Type, type);
            } else if (step == steps.Pick_Slime_Color_Type) {
                pick(*viewers.Slime_Color_Type, solid);
            } else if (step == steps.Pick_Slime_Color_Main || step == steps.Pick_Slime_Color_1) {
                // Both colour steps choose from the same viewer. Which of them appears depends on
                // the colour type, and for a solid one it should be the main colour.
                pick(*viewers.Slime_Color_1, blue);
            } else if (step == steps.Select_Mixer_Create) {
                pick(*viewers.Mixers, viewers.Mixers->FirstDefinition());
            } else if (step == steps.Slime_Name) {
                // The tap has to give the field the focus first, as it does for a player. The text
                // then goes to the field as a typed event, and after two frames it must have
                // reached the variable that holds the slime's name.
                auto* field = screen->scene_object().get_component_in_children<engine::UITextField>();
                ASSERT_NE(field, nullptr);
                player.tap(field->scene_object());
                ASSERT_EQ(engine::UITextField::focused(), field);
                field->handle(engine::TextInputEvent::typed(typed));
                player.frames(2);
                EXPECT_EQ(global.Variables->String_Slime_Name->Value(), typed);
            }
            // Half a second for animations to settle, so that the picture shows the finished state
            // of the step.
            player.frames(30);
            char name[96];
            std::snprintf(name, sizeof name, "%02d-%s.png", static_cast<int>(walked.size()) + 1,
                          step->name.c_str());
            picture(name);
            walked.push_back(step->name);
            // The last step is noted before the loop ends, so it appears in walked, and no Next is
            // asked of it.
            if (step == steps.Slime_Save)
                break;
            // The header's Next, usable now.
            auto* next = screen->header ? screen->header->nextButton : nullptr;
            // The button must be both shown and interactable before it is tapped. Otherwise the
            // tap would do nothing, and the failure would only surface on a later turn as a
            // repeated step.
            ASSERT_TRUE(next && next->active_in_hierarchy()) << step->name;
            auto* nextButton = next->get_component<engine::Button>();
            ASSERT_TRUE(nextButton && nextButton->interactable) << step->name;
            player.tap(*next);
            player.frames(30);
        }
        ASSERT_FALSE(walked.empty());
        // The names are compared as text here, which also pins down how the first and last steps
        // are called.
        EXPECT_EQ(walked.back(), "Slime_Save");
        EXPECT_EQ(walked.front(), "Pick_Slime_Type");
        // The solid type skips the other colours; the type picked needs no clay.
        for (const char* skipped :
             {"Pick_Slime_Color_1", "Pick_Slime_Color_2", "Add_Color_1", "Add_Clay_Bowl"})
            EXPECT_EQ(std::find(walked.begin(), walked.end(), skipped), walked.end()) << skipped;
        // Every pour of the script ended full, or at its minimum for those that may be left early.
        ASSERT_FALSE(poured.empty());
        // Only amounts above zero are asked for here; whether each one reached its requirement was
        // checked during the pour itself.
        for (const auto& [stepName, amount] : poured)
            EXPECT_GT(amount, 0.0f) << stepName;

        // The finished slime's window: save it into the collection.
        engine::SceneObject* save = player.button("BA - Save To Collection");
        // The save button sits on the last step's window, so finding it also shows that the window
        // is open.
        ASSERT_NE(save, nullptr) << "no save button on the finished slime's window";
        player.tap(*save);
        player.frames(40);
        picture(std::to_string(walked.size() + 1) + "-collection.png");
        // The last state of the slimes tab's stack is the one expected to be showing once the
        // slime is saved.
        const GameState* collection = global.NavigationStacks->Tab_Slimes->GameStates.back();
        EXPECT_TRUE(collection->IsActive()) << "the collection tab does not show";
        scene.set_paused(true);

        // The save file holds the made slime with the script's picks.
        const LoadAndSave::FileRead r = LoadAndSave::ReadFile(folder / "SaveFile");
        const nrbf::Map* map = r.root.map();
        // The read must have succeeded and its root must be a map; if not, the reader's own
        // message is printed.
        ASSERT_TRUE(r.status == LoadAndSave::FileRead::Status::Read && map) << r.message;
        const nrbf::Value* slimes = map->find("Slimes");
        ASSERT_TRUE(slimes && slimes->object_array());
        const nrbf::Record* saved = nullptr;
        // The new slime is found by the name typed during the run, not by its place in the list.
        // Entries that aren't records, or whose Name isn't a string, are passed over.
        for (const nrbf::Value& item : slimes->object_array()->items) {
            const nrbf::Member* n = item.record() ? item.record()->find("Name") : nullptr;
            if (n && n->value.string() && *n->value.string() == typed)
                saved = item.record();
        }
        ASSERT_NE(saved, nullptr) << "the made slime is not in the save file";
        // A missing field, or one that isn't a string, reads as "(none)", so the comparison fails
        // with a readable message instead of following a null pointer.
        auto text = [saved](const char* field) {
            const nrbf::Member* m = saved->find(field);
            return m && m->value.string() ? *m->value.string() : std::string("(none)");
        };
        // The file is compared with each definition's Name field, not with the lower-case name
        // that the messages above use.
        EXPECT_EQ(text("Material"), type->Name);
        EXPECT_EQ(text("ColorType"), solid->Name);
        EXPECT_EQ(text("Color1"), blue->Name);
    }
    engine::Graphics::set_device(nullptr);
    engine::Graphics::reset();
    // The path is global, so it is put back before later tests in the same process use the
    // storage.
    engine::Storage::set_persistent_data_path({});
    // The save folder is kept after a failure, so that the file can be looked at.
    if (!HasFailure())
        fs::remove_all(folder);
}

} // namespace
