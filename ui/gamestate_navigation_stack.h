#pragma once
// A navigation stack to jump to: its states, root first; the last is the screen it leads to.
#include "engine/assets/asset_class.h"

#include <vector>

class GameState;

class GameState_Navigation_Stack : public engine::Asset {
public:
    std::vector<GameState*> GameStates;
    static void describe(engine::AssetFields<GameState_Navigation_Stack>& f);
};
