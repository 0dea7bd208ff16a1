/*
 * Answers whether morphing is wanted from an override and three shared states, without storing
 * anything.
 */
#include "core/global_properties.h"

#include "core/game_state.h"
#include "core/global_game_states.h"

bool Global_Properties::ShouldMorph() const {
    // Tested first so the override works even while GameStates is null.
    if (ForceMorph)
        return true;
    if (!GameStates)
        return false;
    // The null test is per state, so one missing reference doesn't hide an active one: with
    // Game_Gift_Open null and Game_Orders_Ship active, the result is still true.
    for (const GameState* s :
         {GameStates->Game_Gift_Open, GameStates->Game_Gift_PutIn, GameStates->Game_Orders_Ship})
        if (s && s->IsActive())
            return true;
    return false;
}
