/*
 * Answers questions about the making steps from two sources: the named step fields, and the
 * ingredient steps found inside Sequence_Slime_Create. Questions by Step value or colour index go
 * through the named fields, while IsAddingIngredients and the activator queries walk the sequence.
 * A missing step counts as inactive and a missing ingredient as a value of 1, so partly filled
 * assets still give usable answers. The ingredient list is built on first use and then kept, so
 * the fields must be filled in before that.
 */
#include "making/global_slime_sequence_steps.h"

#include "core/game_event.h"
#include "engine/assets/asset_fields.h"
#include "making/sequence_step.h"
#include "making/slime_ingredient.h"

void Global_Slime_Sequence_Steps::describe(engine::AssetFields<Global_Slime_Sequence_Steps>& f) {
    using G = Global_Slime_Sequence_Steps;
// The name is made from the member itself, so the two cannot drift apart. Renaming a member
// therefore also renames its described field, which matters to any data stored under the old name.
#define PLUMBIX_STEPS_FIELD(member) f.field(#member, &G::member)
    PLUMBIX_STEPS_FIELD(Back);
    PLUMBIX_STEPS_FIELD(Next);
    PLUMBIX_STEPS_FIELD(Start_Gift_Existing);
    PLUMBIX_STEPS_FIELD(Start_Gift_New);
    PLUMBIX_STEPS_FIELD(Start_Gift_Selected);
    PLUMBIX_STEPS_FIELD(Start_Slime_Create);
    PLUMBIX_STEPS_FIELD(Start_Slime_Record);
    PLUMBIX_STEPS_FIELD(Sequence_Gift_Existing);
    PLUMBIX_STEPS_FIELD(Sequence_Gift_New);
    PLUMBIX_STEPS_FIELD(Sequence_Gift_Selected);
    PLUMBIX_STEPS_FIELD(Sequence_Slime_Create);
    PLUMBIX_STEPS_FIELD(Sequence_Slime_Record);
    PLUMBIX_STEPS_FIELD(Sequence_Slime_Sell);
    PLUMBIX_STEPS_FIELD(Slime_Name);
    PLUMBIX_STEPS_FIELD(Slime_Save);
    PLUMBIX_STEPS_FIELD(Slime_Ship);
    PLUMBIX_STEPS_FIELD(Pick_Gift_Ribbon);
    PLUMBIX_STEPS_FIELD(Pick_Gift_Wrap);
    PLUMBIX_STEPS_FIELD(Pick_Slime_Type);
    PLUMBIX_STEPS_FIELD(Pick_Slime_Color_Type);
    PLUMBIX_STEPS_FIELD(Pick_Slime_Color_Main);
    PLUMBIX_STEPS_FIELD(Pick_Slime_Color_1);
    PLUMBIX_STEPS_FIELD(Pick_Slime_Color_2);
    PLUMBIX_STEPS_FIELD(Pick_Slime_Color_3);
    PLUMBIX_STEPS_FIELD(Pick_Decorations_Colors);
    PLUMBIX_STEPS_FIELD(Pick_Decorations_Material);
    PLUMBIX_STEPS_FIELD(Pick_Decorations_Type);
    PLUMBIX_STEPS_FIELD(Guess_Slime_Type);
    PLUMBIX_STEPS_FIELD(Guess_Slime_Color_Type);
    PLUMBIX_STEPS_FIELD(Guess_Slime_Color);
    PLUMBIX_STEPS_FIELD(Guess_Decorations_Colors);
    PLUMBIX_STEPS_FIELD(Guess_Decorations_Material);
    PLUMBIX_STEPS_FIELD(Guess_Decorations_Type);
    PLUMBIX_STEPS_FIELD(Select_Mixer_Create);
    PLUMBIX_STEPS_FIELD(Select_Mixer_Sell);
    PLUMBIX_STEPS_FIELD(Select_Order);
    PLUMBIX_STEPS_FIELD(Add_Activator);
    PLUMBIX_STEPS_FIELD(Add_Clay_Bowl);
    PLUMBIX_STEPS_FIELD(Add_Clay_Mixer);
    PLUMBIX_STEPS_FIELD(Add_Color_Main);
    PLUMBIX_STEPS_FIELD(Add_Color_1);
    PLUMBIX_STEPS_FIELD(Add_Color_2);
    PLUMBIX_STEPS_FIELD(Add_Color_3);
    PLUMBIX_STEPS_FIELD(Add_Decorations_Create);
    PLUMBIX_STEPS_FIELD(Add_Decorations_Sell);
    PLUMBIX_STEPS_FIELD(Add_Glitter);
    PLUMBIX_STEPS_FIELD(Add_GlowInTheDark);
    PLUMBIX_STEPS_FIELD(Add_Glue_Clear);
    PLUMBIX_STEPS_FIELD(Add_Glue_School);
    PLUMBIX_STEPS_FIELD(Add_Holographic);
    PLUMBIX_STEPS_FIELD(Add_InstantSnow);
    PLUMBIX_STEPS_FIELD(Add_Metallic);
    PLUMBIX_STEPS_FIELD(Add_Oozy);
    PLUMBIX_STEPS_FIELD(Add_ShaveFoam);
    PLUMBIX_STEPS_FIELD(Add_Beads_Fishbowl);
    PLUMBIX_STEPS_FIELD(Add_Beads_Foam);
#undef PLUMBIX_STEPS_FIELD
}

namespace {
// Picks the ingredient steps out of a sequence, keeping their order and any repeats. A null
// sequence gives an empty list, and the cast drops null entries along with steps of other kinds,
// so callers may dereference every pointer they get back.
std::vector<Sequence_Step_Ingredient*> IngredientStepsOf(const Sequence_Step_List* sequence) {
    std::vector<Sequence_Step_Ingredient*> out;
    if (!sequence)
        return out;
    for (Sequence_Step* step : sequence->Steps())
        if (auto* ingredient = dynamic_cast<Sequence_Step_Ingredient*>(step))
            out.push_back(ingredient);
    return out;
}
} // namespace

std::vector<Sequence_Step_Ingredient*> Global_Slime_Sequence_Steps::IngredientSteps() const {
    std::vector<Sequence_Step_Ingredient*> out = IngredientStepsOf(Sequence_Slime_Create);
    // Comes from its own field, not from the create sequence, and is appended without checking
    // whether the list already holds it.
    if (Add_Decorations_Sell)
        out.push_back(Add_Decorations_Sell);
    return out;
}

std::vector<Sequence_Step_Ingredient*> Global_Slime_Sequence_Steps::ActivatorSteps() const {
    std::vector<Sequence_Step_Ingredient*> out;
    // Walks the create sequence alone, so Add_Decorations_Sell is considered only if it also
    // appears there. Every step returned has a non-null Ingredient, which ActivatorIngredients
    // relies on.
    for (Sequence_Step_Ingredient* step : IngredientStepsOf(Sequence_Slime_Create))
        if (step->Ingredient && step->Ingredient->IsActivator)
            out.push_back(step);
    return out;
}

const std::vector<Sequence_Step_Ingredient*>& Global_Slime_Sequence_Steps::CachedIngredientSteps() const {
    // A separate flag, because an empty list is a valid result and must not be rebuilt on every
    // call. Nothing here resets it, so a change to Sequence_Slime_Create or Add_Decorations_Sell
    // after the first call goes unnoticed. The steps are kept as pointers, so their active state
    // is still read live.
    if (!ingredientStepsCached_) {
        ingredientStepsCache_ = IngredientSteps();
        ingredientStepsCached_ = true;
    }
    return ingredientStepsCache_;
}

bool Global_Slime_Sequence_Steps::IsAddingIngredients() const {
    // Uses the kept list to avoid building a vector on each query. Its entries are never null, so
    // IsActive can be called directly.
    for (Sequence_Step_Ingredient* step : CachedIngredientSteps())
        if (step->IsActive())
            return true;
    return false;
}

// Accepts null, which lets callers pass step fields that were never set.
bool Global_Slime_Sequence_Steps::IsActive(const Sequence_Step* step) const {
    return step && step->IsActive();
}

bool Global_Slime_Sequence_Steps::GlueStepIsActive() const {
    return IsActive(Add_Glue_Clear) || IsActive(Add_Glue_School);
}

// Maps the slime body's Step values to the named fields. A value without a case gives null, which
// the callers below turn into inactive, 1 or no ingredient, so a new Step value stays silent until
// it gets a case here. Null also results when the matching field is unset.
Sequence_Step_Ingredient* Global_Slime_Sequence_Steps::StepFor(Step step) const {
    switch (step) {
    case Step::Add_Clay_Bowl:
        return Add_Clay_Bowl;
    case Step::Add_Decorations_Create:
        return Add_Decorations_Create;
    case Step::Add_Decorations_Sell:
        return Add_Decorations_Sell;
    case Step::Add_Glue_Clear:
        return Add_Glue_Clear;
    case Step::Add_Glue_School:
        return Add_Glue_School;
    case Step::Add_ShaveFoam:
        return Add_ShaveFoam;
    }
    return nullptr;
}

bool Global_Slime_Sequence_Steps::IsActive(Step step) const {
    // StepFor returns a pointer, so this picks the pointer overload and does not call itself.
    return IsActive(StepFor(step));
}

float Global_Slime_Sequence_Steps::IngredientValue(Step step) const {
    const Sequence_Step_Ingredient* s = StepFor(step);
    // Falls back to 1 in three cases: the Step has no mapping, its field is unset, or the step has
    // no ingredient.
    return s && s->Ingredient ? s->Ingredient->Value() : 1.0f;
}

GameEvent* Global_Slime_Sequence_Steps::Ingredient(Step step) const {
    const Sequence_Step_Ingredient* s = StepFor(step);
    return s ? s->Ingredient : nullptr;
}

std::vector<GameEvent*> Global_Slime_Sequence_Steps::ActivatorIngredients() const {
    std::vector<GameEvent*> out;
    // No null check is needed, as ActivatorSteps has already skipped steps without an ingredient.
    for (Sequence_Step_Ingredient* step : ActivatorSteps())
        out.push_back(step->Ingredient);
    return out;
}

float Global_Slime_Sequence_Steps::ColorAmount(int index) const {
    // The index starts at 0 while the field names start at 1: index 0 reads Add_Color_1 and index
    // 2 reads Add_Color_3. The range check below must match the length of this array.
    const Sequence_Step_Ingredient* steps[] = {Add_Color_1, Add_Color_2, Add_Color_3};
    // Checked before the array is read; -1 or 3 gives the neutral amount 1.
    if (index < 0 || index > 2)
        return 1.0f;
    const Sequence_Step_Ingredient* s = steps[index];
    return s && s->Ingredient ? s->Ingredient->Value() : 1.0f;
}

PLUMBIX_ASSET_CLASS(Global_Slime_Sequence_Steps, engine::Asset)
