#include "ui/gamestate_navigation_stack.h"

#include "core/game_state.h"
#include "core/global_groups.h"

void GameState_Navigation_Stack::describe(engine::AssetFields<GameState_Navigation_Stack>& f) {
    f.field("GameStates", &GameState_Navigation_Stack::GameStates);
}

void Global_Navigation_Stacks::describe(engine::AssetFields<Global_Navigation_Stacks>& f) {
    using G = Global_Navigation_Stacks;
    f.field("PlayWithGift", &G::PlayWithGift);
    f.field("PlayWithSlime", &G::PlayWithSlime);
    f.field("Tab_Slimes", &G::Tab_Slimes);
    f.field("Tab_Gifts", &G::Tab_Gifts);
    f.field("Tab_Orders", &G::Tab_Orders);
    f.field("Tab_Plumbixer", &G::Tab_Plumbixer);
    f.field("Tab_Store", &G::Tab_Store);
}

PLUMBIX_ASSET_CLASS(GameState_Navigation_Stack, engine::Asset)
