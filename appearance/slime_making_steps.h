#pragma once
// What the slime body asks of the making sequence: whether ingredients are being added, whether a
// given step is active, and the observable amount of each step's ingredient. Until the making
// director answers (through Slime_Context), nothing is being made: no step is active and every
// amount is full.
#include <vector>

class GameEvent;

class Slime_MakingSteps {
public:
    enum class Step {
        Add_Clay_Bowl,
        Add_Decorations_Create,
        Add_Decorations_Sell,
        Add_Glue_Clear,
        Add_Glue_School,
        Add_ShaveFoam,
    };

    virtual ~Slime_MakingSteps() = default;

    virtual bool IsAddingIngredients() const { return false; }
    // The step's game state is active.
    virtual bool IsActive(Step) const { return false; }
    // The value of the step's ingredient, 0..1.
    virtual float IngredientValue(Step) const { return 1.0f; }
    // The observable ingredient of the step (raised on every change), or none.
    virtual GameEvent* Ingredient(Step) const { return nullptr; }
    // The ingredients of the activator steps.
    virtual std::vector<GameEvent*> ActivatorIngredients() const { return {}; }
};
