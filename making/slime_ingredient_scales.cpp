/*
 * Places the mixers, ingredients, turntable and bowl to suit the active game state. on_create puts
 * a listener on the state of each entry, and an Enter event leads through ApplyActive to SetScale.
 * start takes the same path once, for a state that was already active. SetScale overwrites the
 * transforms outright, so with several active states the last entry in the list wins.
 */
#include "making/slime_ingredient_scales.h"

#include "core/game_state.h"
#include "core/game_state_listener.h"
#include "engine/assets/asset_fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

void Slime_Ingredient_Scales::Ingredients_Scale::describe(engine::AssetFields<Ingredients_Scale>& f) {
    using S = Ingredients_Scale;
    f.field("GameState", &S::GameState);
    f.field("MixersRotation", &S::MixersRotation);
    f.field("IngredientsParentRotation", &S::IngredientsParentRotation);
    f.field("IngredientsPosition", &S::IngredientsPosition);
    f.field("TurntableRotation", &S::TurntableRotation);
    f.field("IngredientScale", &S::IngredientScale);
    f.field("BowlScale", &S::BowlScale);
}

void Slime_Ingredient_Scales::describe(engine::AssetFields<Slime_Ingredient_Scales>& f) {
    f.field("MixersScale", &Slime_Ingredient_Scales::MixersScale);
    f.field("Scales", &Slime_Ingredient_Scales::Scales);
}

void SlimeManager_Ingredients_Scaler::on_create() {
    if (!Scales)
        return;
    for (const auto& entry : Scales->Scales)
        if (entry.GameState)
            GameState_Listener::Create(scene_object(), entry.GameState,
                                       [this](GameState*, GameState::EventType t) {
                                           // Leaving a state moves nothing; the set keeps its
                                           // placement until a listed state is entered.
                                           if (t == GameState::EventType::Enter)
                                               ApplyActive();
                                       });
}

void SlimeManager_Ingredients_Scaler::ApplyActive() {
    if (!Scales)
        return;
    // Goes through the whole list instead of applying just the entry whose state was entered, so
    // list order decides and not the order of entering.
    for (const auto& entry : Scales->Scales)
        if (entry.GameState && entry.GameState->IsActive())
            SetScale(entry);
}

void SlimeManager_Ingredients_Scaler::SetScale(const Slime_Ingredient_Scales::Ingredients_Scale& s) {
    if (IngredientsParent)
        IngredientsParent->transform().set_local_euler_angles(s.IngredientsParentRotation);
    if (Ingredients) {
        // The size is the inverse of IngredientScale: 1 gives 2.5, 2 gives 1.25 and 5 gives 0.5.
        // Zero cannot be divided by and is treated like 1.
        const float k = s.IngredientScale != 0.0f ? 2.5f / s.IngredientScale : 2.5f;
        Ingredients->transform().local_scale = glm::vec3(k);
        Ingredients->transform().local_position = s.IngredientsPosition;
    }
    if (Mixers) {
        // This scale is shared by all entries, while the rotation comes from the entry. Scales
        // must be set when Mixers is, which ApplyActive checks before it calls.
        Mixers->transform().local_scale = glm::vec3(Scales->MixersScale);
        Mixers->transform().set_local_euler_angles(s.MixersRotation);
    }
    if (Turntable)
        Turntable->transform().set_local_euler_angles(s.TurntableRotation);
    if (Bowl)
        Bowl->transform().local_scale = glm::vec3(s.BowlScale);
}

PLUMBIX_ASSET_CLASS(Slime_Ingredient_Scales, engine::Asset)
