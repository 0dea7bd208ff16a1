/*
 * Maps the pouring progress of the making steps to the scale of an object. Ingredient events and
 * start lead to UpdateScale, which asks PouredAmount for the present amount and writes the scale.
 * Nothing is accumulated, so a repeated event cannot make the scale drift.
 */
#include "sim/slime_scaler.h"

#include "appearance/variable_slime.h"
#include "core/game_event_listener.h"
#include "core/global_properties.h"
#include "core/global_variables.h"
#include "core/variable_references.h"
#include "core/variable_styles.h"
#include "appearance/definition_slime.h"
#include "engine/scene/scene_object.h"
#include "appearance/slime_context.h"
#include "appearance/slime_making_steps.h"
#include "appearance/slime_recipe_material.h"

#include <algorithm>

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
} // namespace

void Slime_Scaler::on_create() {
    using Step = Slime_MakingSteps::Step;
    const Slime_MakingSteps& steps = context->Making();
    for (Step s : {Step::Add_Glue_Clear, Step::Add_Glue_School, Step::Add_ShaveFoam})
        if (GameEvent* ingredient = steps.Ingredient(s))
            GameEvent_Listener::Create(scene_object(), ingredient, [this] { UpdateScale(); });
}

float Slime_Scaler::PouredAmount() const {
    using Step = Slime_MakingSteps::Step;
    const Slime_MakingSteps& steps = context->Making();
    // With no active step the slime counts as fully poured. The checks run in order, so a later
    // active step replaces an earlier one.
    float t = 1.0f;
    if (steps.IsActive(Step::Add_Glue_Clear)) t = steps.IngredientValue(Step::Add_Glue_Clear);
    if (steps.IsActive(Step::Add_Glue_School)) {
        t = steps.IngredientValue(Step::Add_Glue_School);
        const Global_Variables* v = global ? global->Variables : nullptr;
        const Definition_Slime* recipe = v && v->Slime ? v->Slime->Slime() : nullptr;
        // Leaves room for the foam: full glue ends at 0.75, where the foam step below starts, so
        // the sheet does not jump.
        if (recipe && context->Material().HasShaveFoam(*recipe)) t *= 0.75f;
    }
    if (steps.IsActive(Step::Add_ShaveFoam)) t = Lerp(0.75f, 1.0f, steps.IngredientValue(Step::Add_ShaveFoam));
    return t;
}

void Slime_Scaler::UpdateScale() {
    const float t = PouredAmount();
    // A value that is not a number counts as nothing poured.
    const float amount = t == t ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
    // An amount of 0.5 gives 0.50005, and 0 gives MinimumScale instead of a zero scale.
    const float s = MinimumScale + (1.0f - MinimumScale) * amount;
    scale = glm::vec3(s);
    if (scaledWidth) {
        // The curve replaces x and y; z keeps s.
        const float w = scaledWidth->AnimationCurve.Evaluate(t);
        scale.x = scale.y = w;
    }
    if (slimeObject) slimeObject->transform().local_scale = scale;
}
