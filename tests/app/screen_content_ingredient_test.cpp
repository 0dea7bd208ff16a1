/*
 * Loads a small set of assets from text and checks that an ingredient screen takes its game state
 * from its step, even where the screen names another state itself, which is logged as an error.
 */
#include "core/game_state.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "game/screen_content_ingredient.h"
#include "making/sequence_step.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenContentIngredient, ShowsForItsStepsStateAndReportsAStateOfItsOwn) {
    engine::AssetDatabase db;
    engine::LogCapture log;
    ASSERT_EQ(db.load_texts({{"screens.json", R"([
        {"class": "GameState", "name": "GS_Glue"},
        {"class": "GameState", "name": "Other"},
        {"class": "Sequence_Step_Ingredient", "name": "Add_Glue", "GameState": "GS_Glue"},
        {"class": "Screen_Content_Ingredient", "name": "Screen_Glue", "step": "Add_Glue"},
        {"class": "Screen_Content_Ingredient", "name": "Screen_Wrong", "step": "Add_Glue", "gameState": "Other"},
        {"class": "Screen_Content_Ingredient", "name": "Screen_None"}
    ])"}}),
              0);
    EXPECT_EQ(db.get<Screen_Content_Ingredient>("Screen_Glue")->GameState(), db.get<GameState>("GS_Glue"));
    // Screen_Wrong names Other, yet GS_Glue from its step wins; its own entry only leads to the
    // error counted below.
    EXPECT_EQ(db.get<Screen_Content_Ingredient>("Screen_Wrong")->GameState(), db.get<GameState>("GS_Glue"));
    EXPECT_EQ(db.get<Screen_Content_Ingredient>("Screen_None")->GameState(), nullptr);
    const auto errors = log.errors();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), std::string("GAMESTATE SHOULD BE NULL Screen_Wrong")),
              1);
    // A total of one shows that the matching screen and the one without a step log nothing.
    EXPECT_EQ(errors.size(), 1u);
}

} // namespace
