/*
 * Loads the default asset folder into a database and checks that the making data is wired up:
 * sequences, ingredients, mixers and ingredient scales. The fixture loads it afresh for each test
 * and walks from Global_Properties to the steps object, so a failed load or link ends a test
 * before its body runs. The tests then follow pointers from there and from the mixer viewer.
 * Expected counts and naming rules are written out here, so adding an ingredient step to the
 * assets also means changing the numbers.
 */
#include "core/global_groups.h"
#include "core/global_properties.h"
#include "data/variabledefinition_viewer.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "making/definition_mixer.h"
#include "making/global_slime_sequence_steps.h"
#include "making/sequence_step.h"
#include "making/slime_ingredient.h"
#include "making/slime_ingredient_scales.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct Authored : ::testing::Test {
    engine::AssetDatabase db;
    engine::LogCapture log;
    Global_Slime_Sequence_Steps* steps = nullptr;
    // A fatal ASSERT in SetUp makes the test framework skip the test body, which is why the tests
    // use steps and global without checking them again.
    void SetUp() override {
        ASSERT_EQ(db.load_folder(engine::AssetDatabase::default_assets_folder()), 0);
        auto* global = db.get<Global_Properties>("Global_Properties");
        ASSERT_NE(global, nullptr);
        steps = dynamic_cast<Global_Slime_Sequence_Steps*>(global->Steps);
        ASSERT_NE(steps, nullptr);
    }
};

TEST_F(Authored, SequencesStepsAndIngredientsAreComplete) {
    for (Sequence_Step_List* sequence :
         {steps->Sequence_Gift_Existing, steps->Sequence_Gift_New, steps->Sequence_Gift_Selected,
          steps->Sequence_Slime_Create, steps->Sequence_Slime_Record, steps->Sequence_Slime_Sell}) {
        ASSERT_NE(sequence, nullptr);
        const auto list = sequence->Steps();
        EXPECT_FALSE(list.empty()) << sequence->name;
        // The set starts empty for each sequence: a state may recur in another sequence, but
        // within one it must belong to a single step.
        std::set<const GameState*> states;
        for (Sequence_Step* s : list) {
            EXPECT_NE(s->GameState, nullptr) << s->name;
            EXPECT_TRUE(states.insert(s->GameState).second) << "two steps share " << s->name;
        }
    }
    // Pointers in a set count distinct ingredients: if two of twenty steps shared one, the size
    // would be 19.
    std::set<const Slime_Ingredient*> ingredients;
    for (auto* s : db.all<Sequence_Step_Ingredient>()) {
        ASSERT_NE(s->Ingredient, nullptr) << s->name;
        ingredients.insert(s->Ingredient);
    }
    EXPECT_EQ(ingredients.size(), 20u);
    EXPECT_EQ(steps->IngredientSteps().size(),
              20u); // the create sequence's nineteen and the sell decorations
    EXPECT_EQ(steps->ActivatorSteps(), std::vector<Sequence_Step_Ingredient*>{steps->Add_Activator});
    // The sell sequence skips its picks by name (the sell rule looks for "Pick").
    for (const Sequence_Step* pick :
         {steps->Pick_Slime_Type, steps->Pick_Slime_Color_Type, steps->Pick_Slime_Color_Main,
          steps->Pick_Slime_Color_1, steps->Pick_Slime_Color_2, steps->Pick_Slime_Color_3,
          steps->Pick_Decorations_Colors, steps->Pick_Decorations_Material, steps->Pick_Decorations_Type,
          steps->Pick_Gift_Wrap, steps->Pick_Gift_Ribbon})
        EXPECT_NE(pick->name.find("Pick"), std::string::npos);
    // Ingredients that may be left early never need more than full.
    for (const Slime_Ingredient* i : ingredients)
        EXPECT_TRUE(!i->CanExitEarly || i->MinimumRequired <= 1.0f) << i->name;
}

TEST_F(Authored, MixersHaveABowlAndMixersWithTheirStatesAndEvents) {
    auto* global = db.get<Global_Properties>("Global_Properties");
    VariableDefinition_Viewer* viewer = global->Viewers->Mixers;
    ASSERT_NE(viewer, nullptr);
    int bowls = 0, machines = 0;
    for (Definition* d : viewer->Definitions()) {
        auto* m = dynamic_cast<Definition_Mixer*>(d);
        ASSERT_NE(m, nullptr);
        (m->IsMixer ? machines : bowls)++;
        // The five links are tested as one condition, so a failure names the mixer but not the
        // link that is null.
        EXPECT_TRUE(m->GameState && m->Shape && m->Prepare && m->AddIngredients && m->Coins_Earned_Per_Slime)
            << m->name;
        EXPECT_GE(m->Capacity, 1);
    }
    EXPECT_EQ(bowls, 1);
    EXPECT_GE(machines, 2);
    auto* first = dynamic_cast<Definition_Mixer*>(viewer->FirstDefinition());
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsMixer); // the bowl comes first: its focus picks the bowl's colours
    auto* scales = db.get<Slime_Ingredient_Scales>("Ingredient_Scales");
    ASSERT_NE(scales, nullptr);
    for (const auto& entry : scales->Scales)
        EXPECT_NE(entry.GameState, nullptr);
}

} // namespace
