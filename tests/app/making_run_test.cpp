// A scripted making run in the shell, headless: from "Create a slime" to the saved slime, a picture per
// step, and the recipe in the save file holding exactly the script's picks.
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
#include "engine/platform/screen.h"
#include "engine/platform/touches.h"
#include "engine/render/egl_offscreen.h"
#include "engine/render/graphics.h"
#include "engine/render/png_codec.h"
#include "engine/scene/scene.h"
#include "game/making_scene.h"
#include "making/global_slime_sequence_steps.h"
#include "making/sequence_step.h"
#include "making/slime_ingredient.h"
#include "making/slimemanager_make.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

template <class T> T* Named(VariableDefinition_Viewer* viewer, const std::string& name) {
    for (Definition* d : viewer->Definitions())
        if (d->name == name)
            return dynamic_cast<T*>(d);
    return nullptr;
}

TEST(MakingRun, FromCreateToTheSavedSlimeWithAPicturePerStep) {
    const fs::path folder = fs::temp_directory_path() / ("plumbix_making_run_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "steps");
    engine::Storage::set_persistent_data_path(folder);
    std::string error;
    auto offscreen = engine::EglOffscreen::create(180, 320, engine::EglOffscreen::Api::DesktopGl, error);
    if (!offscreen) {
        if (std::getenv("CI"))
            FAIL() << "offscreen rendering unavailable in CI: " << error;
        GTEST_SKIP() << "offscreen rendering unavailable: " << error;
    }
    engine::Graphics::set_device(&offscreen->device());
    {
        engine::AssetDatabase assets;
        assets.load_folder(engine::AssetDatabase::default_assets_folder());
        engine::Scene scene;
        engine::Graphics::install(scene);
        SlimeScene shell(scene, assets, [](const std::string&) {});
        ASSERT_TRUE(shell.ready());
        Making_Scene* making = shell.making();
        ASSERT_TRUE(making && making->ready());
        Global_Properties& global = *shell.global();
        Global_Slime_Sequence_Steps& steps = *making->steps();
        Global_Viewers& viewers = *global.Viewers;
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i)
                scene.run_frame(1.0f / 60.0f);
        };
        const glm::vec2 centre(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.45f);

        // The script's picks.
        auto* type = Named<Definition_Slime_Material>(viewers.Slime_Type, "Material_Glossy");
        if (!type)
            type = dynamic_cast<Definition_Slime_Material*>(viewers.Slime_Type->Definitions().back());
        auto* solid = dynamic_cast<Definition_Slime_Color_Type*>(viewers.Slime_Color_Type->FirstDefinition());
        auto* blue = Named<Definition_Material_Color>(viewers.Slime_Color_1, "Blue");
        ASSERT_TRUE(type && solid && blue);
        ASSERT_TRUE(solid->IsType_Solid());

        steps.Start_Slime_Create->Raise();
        frames(20);
        std::vector<std::string> walked;
        for (int guard = 0; guard < 40; ++guard) {
            Sequence_Step* step = making->director()->sequenceManager.CurrentStep();
            ASSERT_NE(step, nullptr) << "no step after " << (walked.empty() ? "the start" : walked.back());
            if (auto* ingredientStep = dynamic_cast<Sequence_Step_Ingredient*>(step)) {
                // Wait for the preparing animation, then hold a finger until Next may be pressed.
                for (int f = 0; f < 240 && !global.GameStates->Ingredients_CanAdd->IsActive(); ++f)
                    frames(1);
                ASSERT_TRUE(global.GameStates->Ingredients_CanAdd->IsActive()) << step->name;
                Slime_Ingredient& ingredient = *ingredientStep->Ingredient;
                if (step != steps.Add_Clay_Bowl) {
                    engine::Touches::set({{1, engine::TouchPhase::Began, centre}});
                    frames(1);
                    engine::Touches::set({{1, engine::TouchPhase::Stationary, centre}});
                    for (int f = 0; f < 600 && ingredient.Value() < ingredient.RequiredForNext(); ++f)
                        frames(1);
                    engine::Touches::set({{1, engine::TouchPhase::Ended, centre}});
                    frames(1);
                    engine::Touches::clear();
                    EXPECT_GE(ingredient.Value(), ingredient.RequiredForNext()) << step->name;
                }
            } else if (step == steps.Pick_Slime_Type) {
                viewers.Slime_Type->Select(type);
            } else if (step == steps.Pick_Slime_Color_Type) {
                viewers.Slime_Color_Type->Select(solid);
            } else if (step == steps.Pick_Slime_Color_Main || step == steps.Pick_Slime_Color_1) {
                viewers.Slime_Color_1->Select(blue);
            } else if (step == steps.Select_Mixer_Create) {
                viewers.Mixers->Select(viewers.Mixers->FirstDefinition());
            } else if (step == steps.Slime_Name) {
                global.Variables->String_Slime_Name->Value("Blue Lagoon");
            }
            frames(20);
            char name[96];
            std::snprintf(name, sizeof name, "%02d-%s.png", static_cast<int>(walked.size()) + 1,
                          step->name.c_str());
            std::vector<std::uint8_t> rgba;
            ASSERT_TRUE(engine::Graphics::read_screen(rgba));
            ASSERT_TRUE(engine::PngCodec::write_file((folder / "steps" / name).string(), offscreen->width(),
                                                     offscreen->height(), rgba));
            walked.push_back(step->name);
            if (step == steps.Slime_Save)
                break;
            steps.Next->Raise();
            frames(10);
        }
        ASSERT_FALSE(walked.empty());
        EXPECT_EQ(walked.back(), "Slime_Save");
        EXPECT_EQ(walked.front(), "Pick_Slime_Type");
        // The solid type skips the other colours; the glossy slime needs no clay.
        for (const char* skipped :
             {"Pick_Slime_Color_1", "Pick_Slime_Color_2", "Add_Color_1", "Add_Clay_Bowl"})
            EXPECT_EQ(std::find(walked.begin(), walked.end(), skipped), walked.end()) << skipped;

        global.GameEvents->Slime.Completed_SaveAndGoToCollection->Raise();
        frames(5);
        scene.set_paused(true);
        std::size_t pictures = 0;
        for (const auto& entry : fs::directory_iterator(folder / "steps"))
            pictures += entry.path().extension() == ".png";
        EXPECT_EQ(pictures, walked.size());

        // The save file holds the made slime with the script's picks.
        const LoadAndSave::FileRead r = LoadAndSave::ReadFile(folder / "SaveFile");
        const nrbf::Map* map = r.root.map();
        ASSERT_TRUE(r.status == LoadAndSave::FileRead::Status::Read && map) << r.message;
        const nrbf::Value* slimes = map->find("Slimes");
        ASSERT_TRUE(slimes && slimes->object_array());
        const nrbf::Record* saved = nullptr;
        for (const nrbf::Value& item : slimes->object_array()->items) {
            const nrbf::Member* n = item.record() ? item.record()->find("Name") : nullptr;
            if (n && n->value.string() && *n->value.string() == "Blue Lagoon")
                saved = item.record();
        }
        ASSERT_NE(saved, nullptr) << "the made slime is not in the save file";
        auto text = [saved](const char* field) {
            const nrbf::Member* m = saved->find(field);
            return m && m->value.string() ? *m->value.string() : std::string("(none)");
        };
        EXPECT_EQ(text("Material"), type->Name);
        EXPECT_EQ(text("ColorType"), solid->Name);
        EXPECT_EQ(text("Color1"), blue->Name);
    }
    engine::Graphics::set_device(nullptr);
    engine::Graphics::reset();
    engine::Storage::set_persistent_data_path({});
    if (!HasFailure())
        fs::remove_all(folder);
}

} // namespace
