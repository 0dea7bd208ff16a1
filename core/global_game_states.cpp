/*
 * Connects the names of the shared states in the authored asset with the members code reads. The
 * table is flat: prefixes such as Game_ or SlimeCell_ are part of the name and create no nesting,
 * unlike the groups of Global_GameEvents. A state added to the class needs a row here too, or the
 * table won't offer it and its pointer keeps the null it starts with unless code sets it.
 */
#include "core/global_game_states.h"

#include "core/game_state.h"
#include "engine/assets/asset_fields.h"

void Global_GameStates::describe(engine::AssetFields<Global_GameStates>& f) {
    using G = Global_GameStates;
    f.field("Game_Achievements", &G::Game_Achievements);
    f.field("Game_Play", &G::Game_Play);
    f.field("Game_Hero", &G::Game_Hero);
    f.field("Game_Record", &G::Game_Record);
    f.field("Game_Plumbixer", &G::Game_Plumbixer);
    f.field("Game_Orders", &G::Game_Orders);
    f.field("Game_Select_Gift", &G::Game_Select_Gift);
    f.field("Game_Select_Gift_Wrap", &G::Game_Select_Gift_Wrap);
    f.field("Game_Select_Gift_Ribbon", &G::Game_Select_Gift_Ribbon);
    f.field("Game_Select_Mixer", &G::Game_Select_Mixer);
    f.field("Game_Select_Slime_Gift", &G::Game_Select_Slime_Gift);
    f.field("Game_Select_Slime_Play", &G::Game_Select_Slime_Play);
    f.field("Game_Select_Slime_Record", &G::Game_Select_Slime_Record);
    // This row, the next and Game_Orders_Ship feed Global_Properties::ShouldMorph(). A reference
    // left null there is skipped without a message, so a wrong name shows up as morphing that
    // doesn't start.
    f.field("Game_Gift_Open", &G::Game_Gift_Open);
    f.field("Game_Gift_PutIn", &G::Game_Gift_PutIn);
    f.field("Game_Orders_Ship", &G::Game_Orders_Ship);
    f.field("CreateOrSell_Create", &G::CreateOrSell_Create);
    f.field("CreateOrSell_Sell", &G::CreateOrSell_Sell);
    f.field("Ingredients_CanAdd", &G::Ingredients_CanAdd);
    f.field("Ingredients_CannotAdd", &G::Ingredients_CannotAdd);
    f.field("Color_Bowl", &G::Color_Bowl);
    f.field("Color_Mixer", &G::Color_Mixer);
    f.field("SlimeCell_Jar", &G::SlimeCell_Jar);
    f.field("SlimeCell_Slime", &G::SlimeCell_Slime);
}

PLUMBIX_ASSET_CLASS(Global_GameStates, engine::Asset)
