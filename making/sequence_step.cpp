/*
 * Names the fields of the sequence assets and flattens nested lists into one ordered vector of
 * steps. Steps creates the vector and passes it down through AppendSteps, which fills it depth
 * first.
 */
#include "making/sequence_step.h"

#include "core/game_state.h"
#include "engine/assets/asset_fields.h"
#include "engine/core/log.h"
#include "making/slime_ingredient.h"

void Sequence_Step::describe(engine::AssetFields<Sequence_Step>& f) {
    f.field("GameState", &Sequence_Step::GameState);
}

bool Sequence_Step::IsActive() const {
    // A step without a game state never counts as active, so Sequence_Manager::CurrentStep passes
    // over it.
    return GameState && GameState->IsActive();
}

void Sequence_Step::EnterGameState() const {
    if (GameState)
        GameState->Enter();
}

void Sequence_Step_Ingredient::describe(engine::AssetFields<Sequence_Step_Ingredient>& f) {
    f.field("Ingredient", &Sequence_Step_Ingredient::Ingredient);
}

void Sequence_Step_List::describe(engine::AssetFields<Sequence_Step_List>& f) {
    f.field("steps", &Sequence_Step_List::steps);
}

std::vector<Sequence_Step*> Sequence_Step_List::Steps() const {
    std::vector<Sequence_Step*> out;
    AppendSteps(out, 0);
    return out;
}

void Sequence_Step_List::AppendSteps(std::vector<Sequence_Step*>& out, int depth) const {
    // A list that contains itself would never end; authored data may be wrong, the program goes on.
    constexpr int MaxDepth = 32;
    // The outermost list has depth 0, so 33 levels are expanded before the error. A list holding
    // one step and then itself yields that step 33 times, and the steps gathered so far are kept.
    if (depth > MaxDepth) {
        engine::Log::error("SEQUENCE NESTED TOO DEEPLY " + name);
        return;
    }
    for (Sequence_Item* item : steps) {
        if (!item)
            continue;
        // The whole recursion appends to the same vector, which keeps the order: A, (B, C), D
        // becomes A, B, C, D. An item of neither kind is left out.
        if (auto* list = dynamic_cast<Sequence_Step_List*>(item))
            list->AppendSteps(out, depth + 1);
        else if (auto* step = dynamic_cast<Sequence_Step*>(item))
            out.push_back(step);
    }
}

PLUMBIX_ASSET_CLASS(Sequence_Item, engine::Asset)
PLUMBIX_ASSET_CLASS(Sequence_Step, Sequence_Item)
PLUMBIX_ASSET_CLASS(Sequence_Step_Ingredient, Sequence_Step)
PLUMBIX_ASSET_CLASS(Sequence_Step_Design, Sequence_Step)
PLUMBIX_ASSET_CLASS(Sequence_Step_List, Sequence_Item)
