/*
 * Describes the authored list of states, which GameState_Navigation copies whole when it jumps to
 * it.
 */
#include "ui/gamestate_navigation_stack.h"

#include "core/game_state.h"
#include "engine/assets/asset_fields.h"

void GameState_Navigation_Stack::describe(engine::AssetFields<GameState_Navigation_Stack>& f) {
    f.field("GameStates", &GameState_Navigation_Stack::GameStates);
}

PLUMBIX_ASSET_CLASS(GameState_Navigation_Stack, engine::Asset)
