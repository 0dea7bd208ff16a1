/*
 * Loads every JSON asset of the game into one database and checks that the registry reached from
 * it is filled in and starts in a neutral state. The fixture repeats the load for each of its
 * tests, so a test may switch states or flags on without affecting the next. The folder is found
 * relative to the working directory, so the tests have to run from the directory that holds it.
 * The clay colour test stands apart and builds a small database of its own.
 */
#include "appearance/definition_material_color.h"
#include "core/game_state.h"
#include "core/global_defaults.h"
#include "core/global_game_events.h"
#include "core/global_game_states.h"
#include "core/global_lists.h"
#include "core/global_properties.h"
#include "core/global_variables.h"
#include "core/variable_bool.h"
#include "core/variable_int.h"
#include "appearance/variable_slime.h"
#include "core/variable_references.h"
#include "data/variabledefinition_list.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// The authored registry of the game, as the game loads it.
struct Registry : ::testing::Test {
    engine::AssetDatabase db;
    engine::LogCapture log;
    Global_Properties* global = nullptr;

    void SetUp() override {
        std::vector<std::filesystem::path> files;
        // The registry refers to assets of every layer (shapes, recorder settings, materials).
        for (const auto& e : std::filesystem::recursive_directory_iterator("assets"))
            if (e.path().extension() == ".json")
                files.push_back(e.path());
        // Directory iteration has no defined order; sorting makes the load order the same on every
        // machine.
        std::sort(files.begin(), files.end());
        ASSERT_EQ(db.load_files(files), 0);
        global = db.get<Global_Properties>("Global_Properties");
        ASSERT_NE(global, nullptr);
    }
};

TEST_F(Registry, LoadsWithoutErrorsAndEveryGroupOfThisLayerIsSet) {
    EXPECT_TRUE(log.errors().empty());
    ASSERT_NE(global->GameEvents, nullptr);
    ASSERT_NE(global->GameStates, nullptr);
    ASSERT_NE(global->Lists, nullptr);
    ASSERT_NE(global->Variables, nullptr);
    ASSERT_NE(global->Defaults, nullptr);
    EXPECT_NE(global->SlimeMaterialManager, nullptr);
    // The groups have different types, and a braced list needs a single one, so the pointers are
    // compared as void*.
    for (auto* group : {static_cast<void*>(global->Achievements), static_cast<void*>(global->ButtonActions),
                        static_cast<void*>(global->Analytics), static_cast<void*>(global->Modals),
                        static_cast<void*>(global->NavigationStacks), static_cast<void*>(global->Shapes),
                        static_cast<void*>(global->Viewers)})
        EXPECT_NE(group, nullptr);

    const Global_GameEvents& ev = *global->GameEvents;
    for (const GameEvent* e :
         {ev.Animation.Is_Finished, ev.Delete_All.Video.Confirm, ev.Delete_Selected.Gift.Start,
          ev.Purchase.WatchVideo, ev.Recording.Completed_Cancel, ev.Slime.Selected_Share, ev.Cancel,
          ev.PopToStore, ev.Mesh_Create, ev.ShowAchievementsViewer})
        EXPECT_NE(e, nullptr);
    EXPECT_NE(ev.Gift, nullptr);
    // Distinct events: no two members share an asset.
    EXPECT_NE(ev.Delete_All.Slime.Start, ev.Delete_Selected.Slime.Start);

    const Global_GameStates& st = *global->GameStates;
    for (const GameState* s : {st.Game_Achievements, st.Game_Play, st.Game_Orders_Ship, st.SlimeCell_Slime})
        ASSERT_NE(s, nullptr);
    // Covers every state in the database, beyond the four named above: none may start out active
    // or come with listeners.
    for (const GameState* s : db.all<GameState>()) {
        EXPECT_FALSE(s->IsActive());
        EXPECT_TRUE(s->listeners.empty());
    }
}

TEST_F(Registry, VariablesAndListsCarrySaveIds) {
    const Global_Variables& v = *global->Variables;
    ASSERT_NE(v.Int_Coins, nullptr);
    EXPECT_EQ(v.Int_Coins->SaveId(), "Int_Coins");
    ASSERT_NE(v.Bool_SoundIsOn, nullptr);
    EXPECT_EQ(v.Bool_SoundIsOn->SaveId(), "Bool_SoundIsOn");
    ASSERT_NE(v.Slime, nullptr);
    EXPECT_EQ(v.Slime->Slime(), nullptr);
    ASSERT_NE(v.Intensity, nullptr);
    const Global_Lists& l = *global->Lists;
    // The first pair fixes the element type for the two braced ones after it, which works because
    // the three lists share a pointer type.
    for (auto [list, id] : {std::pair{l.Slimes, "Slimes"}, {l.Gifts, "Gifts"}, {l.Videos, "Videos"}}) {
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->SaveId(), id);
        EXPECT_EQ(list->Count(), 0);
    }
}

TEST_F(Registry, ShouldMorphWhileGiftOrShippingStatesAreActiveOrForced) {
    const Global_GameStates& st = *global->GameStates;
    EXPECT_FALSE(global->ShouldMorph());
    for (GameState* s : {st.Game_Gift_Open, st.Game_Gift_PutIn, st.Game_Orders_Ship}) {
        s->active = true;
        EXPECT_TRUE(global->ShouldMorph()) << s->name;
        // Cleared again so that the next state has to bring about the morph alone.
        s->active = false;
    }
    st.Game_Play->active = true;
    EXPECT_FALSE(global->ShouldMorph());
    global->ForceMorph = true;
    EXPECT_TRUE(global->ShouldMorph());
}

TEST(DefaultsClayColor, IsTheClayColourWhateverTheLerp) {
    engine::AssetDatabase db;
    auto& defaults = db.add<Global_Defaults>("Defaults");
    auto& clay = db.add<Definition_Material_Color>("Clay");
    clay.Color = engine::Color(0.8f, 0.6f, 0.4f, 1.0f);
    // clayColor accepts any Definition, so ClayColor has to cope with one that is not a colour; it
    // gives white, as for a missing one.
    auto& notAColour = db.add<Definition>("NotAColour");
    EXPECT_EQ(defaults.ClayColor(0.5f), engine::Color::white()); // missing
    defaults.clayColor = &notAColour;
    EXPECT_EQ(defaults.ClayColor(0.5f), engine::Color::white());
    defaults.clayColor = &clay;
    // Includes amounts outside 0 to 1: the result must equal the clay colour exactly, with no
    // blending or scaling.
    for (float lerp : {0.0f, 0.3f, 1.0f, 7.0f, -2.0f})
        EXPECT_EQ(defaults.ClayColor(lerp), clay.Color) << lerp;
}

} // namespace
