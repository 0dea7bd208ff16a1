/*
 * Lists the ingredient's settings by field name and registers it as an asset class on top of
 * VariableFloat.
 */
#include "making/slime_ingredient.h"

#include "engine/assets/asset_fields.h"

void Slime_Ingredient::describe(engine::AssetFields<Slime_Ingredient>& f) {
    using I = Slime_Ingredient;
    // Each sound is tied to a name here, so a new SoundType value needs its own entry in this
    // table.
    f.enumeration("Sound", &I::Sound,
                  {{"None", SoundType::None},
                   {"Water", SoundType::Water},
                   {"Decoration", SoundType::Decoration},
                   {"Sprinkle", SoundType::Sprinkle},
                   {"ShaveFoam", SoundType::ShaveFoam}});
    f.field("IsActivator", &I::IsActivator);
    f.field("IsAdjustable", &I::IsAdjustable);
    f.field("CanExitEarly", &I::CanExitEarly);
    f.field("MinimumRequired", &I::MinimumRequired);
}

PLUMBIX_ASSET_CLASS(Slime_Ingredient, VariableFloat)
