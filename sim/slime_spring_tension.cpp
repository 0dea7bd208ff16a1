/*
 * Copies relax times from the active entries of a list into the shared sets.
 */
#include "sim/slime_spring_tension.h"

#include "core/game_state_listener.h"
#include "sim/shared.h"

void Slime_Spring_Tension::on_create() {
    // Each listener rescans the whole list instead of applying its own entry, so list order
    // decides and not the order in which states were entered.
    for (const SpringTension& t : Tensions)
        GameState_Listener::Create(scene_object(), t.GameState, [this](GameState*, GameState::EventType type) {
            if (type == GameState::EventType::Enter) ChangeTension();
        });
}

void Slime_Spring_Tension::ChangeTension() {
    Shared* shared = Shared::Instance();
    if (!shared) return;
    for (const SpringTension& t : Tensions) {
        if (!t.GameState || !t.GameState->IsActive()) continue;
        shared->Hole(false).Values.Relax.Time = t.RelaxTime_Hole;
        shared->Stretch(false).Values.Relax.Time = t.RelaxTime_Stretch;
    }
}
