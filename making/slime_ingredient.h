#pragma once
// One ingredient of the making: an observable amount 0..1 poured while its step is shown.
#include "core/variable_values.h"

#include <cstdint>

enum class SoundType : std::int32_t { None = 0, Water = 1, Decoration = 2, Sprinkle = 3, ShaveFoam = 4 };

class Slime_Ingredient : public VariableFloat {
public:
    ::SoundType Sound = ::SoundType::None;
    bool IsActivator = false;  // the amount feeds the slime material
    bool IsAdjustable = false; // the progress bar shows a drag handle
    bool CanExitEarly = false; // Next before full; never forced
    float MinimumRequired = 0.0f;

    static void describe(engine::AssetFields<Slime_Ingredient>& f);

    // The amount Next needs: MinimumRequired when the ingredient can be left early, else 1.
    float RequiredForNext() const { return CanExitEarly ? MinimumRequired : 1.0f; }
};
