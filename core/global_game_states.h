/*
 * Gives code one place to find the states it tests or compares by pointer. The members are plain
 * references that start null and are not deleted here, and the class doesn't record which state is
 * active: that is asked of the GameState itself, as Global_Properties::ShouldMorph() does with
 * IsActive().
 */
#pragma once
// The shared game states (Global_Properties::GameStates).
#include "engine/assets/asset_class.h"

class GameState;

class Global_GameStates : public engine::Asset {
public:
    GameState* Game_Achievements = nullptr;
    GameState* Game_Play = nullptr;
    GameState* Game_Hero = nullptr;
    GameState* Game_Record = nullptr;
    GameState* Game_Plumbixer = nullptr;
    GameState* Game_Orders = nullptr;
    GameState* Game_Select_Gift = nullptr;
    GameState* Game_Select_Gift_Wrap = nullptr;
    GameState* Game_Select_Gift_Ribbon = nullptr;
    GameState* Game_Select_Mixer = nullptr;
    GameState* Game_Select_Slime_Gift = nullptr;
    GameState* Game_Select_Slime_Play = nullptr;
    GameState* Game_Select_Slime_Record = nullptr;
    // Game_Gift_Open, Game_Gift_PutIn and Game_Orders_Ship decide ShouldMorph(), so pointing one
    // at another state also changes when morphing is on.
    GameState* Game_Gift_Open = nullptr;
    GameState* Game_Gift_PutIn = nullptr;
    GameState* Game_Orders_Ship = nullptr;
    GameState* CreateOrSell_Create = nullptr;
    GameState* CreateOrSell_Sell = nullptr;
    GameState* Ingredients_CanAdd = nullptr;
    GameState* Ingredients_CannotAdd = nullptr;
    GameState* Color_Bowl = nullptr;
    GameState* Color_Mixer = nullptr;
    GameState* SlimeCell_Jar = nullptr;
    GameState* SlimeCell_Slime = nullptr;

    static void describe(engine::AssetFields<Global_GameStates>& f);
};
