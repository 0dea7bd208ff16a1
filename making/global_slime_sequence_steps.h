#pragma once
// The making steps and sequences (Global_Properties::Steps). The named steps are the very assets that
// appear inside the sequences: the director recognises a step by identity with these fields. It also
// answers what the slime body asks of the making (Slime_MakingSteps) and the poured colour amounts.
#include "appearance/slime_color_amounts.h"
#include "appearance/slime_making_steps.h"
#include "engine/assets/asset_class.h"

#include <vector>

class GameEvent;
class Sequence_Step;
class Sequence_Step_Ingredient;
class Sequence_Step_List;

class Global_Slime_Sequence_Steps : public engine::Asset,
                                    public Slime_MakingSteps,
                                    public Slime_Color_Amounts {
public:
    GameEvent *Back = nullptr, *Next = nullptr, *Start_Gift_Existing = nullptr, *Start_Gift_New = nullptr,
              *Start_Gift_Selected = nullptr, *Start_Slime_Create = nullptr, *Start_Slime_Record = nullptr;

    Sequence_Step_List *Sequence_Gift_Existing = nullptr, *Sequence_Gift_New = nullptr,
                       *Sequence_Gift_Selected = nullptr, *Sequence_Slime_Create = nullptr,
                       *Sequence_Slime_Record = nullptr, *Sequence_Slime_Sell = nullptr;

    Sequence_Step *Slime_Name = nullptr, *Slime_Save = nullptr, *Slime_Ship = nullptr,
                  *Pick_Gift_Ribbon = nullptr, *Pick_Gift_Wrap = nullptr, *Pick_Slime_Type = nullptr,
                  *Pick_Slime_Color_Type = nullptr, *Pick_Slime_Color_Main = nullptr,
                  *Pick_Slime_Color_1 = nullptr, *Pick_Slime_Color_2 = nullptr, *Pick_Slime_Color_3 = nullptr,
                  *Pick_Decorations_Colors = nullptr, *Pick_Decorations_Material = nullptr,
                  *Pick_Decorations_Type = nullptr, *Guess_Slime_Type = nullptr,
                  *Guess_Slime_Color_Type = nullptr, *Guess_Slime_Color = nullptr,
                  *Guess_Decorations_Colors = nullptr, *Guess_Decorations_Material = nullptr,
                  *Guess_Decorations_Type = nullptr, *Select_Mixer_Create = nullptr,
                  *Select_Mixer_Sell = nullptr, *Select_Order = nullptr;

    Sequence_Step_Ingredient *Add_Activator = nullptr, *Add_Clay_Bowl = nullptr, *Add_Clay_Mixer = nullptr,
                             *Add_Color_Main = nullptr, *Add_Color_1 = nullptr, *Add_Color_2 = nullptr,
                             *Add_Color_3 = nullptr, *Add_Decorations_Create = nullptr,
                             *Add_Decorations_Sell = nullptr, *Add_Glitter = nullptr,
                             *Add_GlowInTheDark = nullptr, *Add_Glue_Clear = nullptr,
                             *Add_Glue_School = nullptr, *Add_Holographic = nullptr,
                             *Add_InstantSnow = nullptr, *Add_Metallic = nullptr, *Add_Oozy = nullptr,
                             *Add_ShaveFoam = nullptr, *Add_Beads_Fishbowl = nullptr,
                             *Add_Beads_Foam = nullptr;

    static void describe(engine::AssetFields<Global_Slime_Sequence_Steps>& f);

    // The ingredient steps of the flattened create sequence, in order, then Add_Decorations_Sell.
    std::vector<Sequence_Step_Ingredient*> IngredientSteps() const;
    // The ingredient steps of the flattened create sequence whose ingredient IsActivator.
    std::vector<Sequence_Step_Ingredient*> ActivatorSteps() const;
    // Some step of IngredientSteps() is active.
    bool IsAddingIngredients() const override;
    bool IsActive(const Sequence_Step* step) const;
    // One of the two glue steps is active.
    bool GlueStepIsActive() const;

    // ---- Slime_MakingSteps
    bool IsActive(Step step) const override;
    float IngredientValue(Step step) const override;
    GameEvent* Ingredient(Step step) const override;
    std::vector<GameEvent*> ActivatorIngredients() const override;
    Sequence_Step_Ingredient* StepFor(Step step) const;

    // ---- Slime_Color_Amounts: Add_Color_1, Add_Color_2, Add_Color_3 (1 without an ingredient).
    float ColorAmount(int index) const override;

    // IngredientSteps() kept from its first use (the sequences are fixed for the run), for per-frame
    // questions that must not allocate.
    const std::vector<Sequence_Step_Ingredient*>& CachedIngredientSteps() const;

private:
    mutable std::vector<Sequence_Step_Ingredient*> ingredientStepsCache_;
    mutable bool ingredientStepsCached_ = false;
};
