#pragma once
// The material side of a slime recipe: which of the slime type's materials draws the slime, its
// main colour, the effect amounts that follow the poured ingredients, and the glow intensities.
//
// Definition_Slime::ConfigureSlime(meshRenderer, shape) and AddActivator(meshRenderer, shape) are
//   Slime_Material_Setup::ConfigureSlime(*this, pour, meshRenderer, shape);
//   Slime_Material_Setup::AddActivator(*this, pour, meshRenderer, shape);
// with pour the making flow's state (for the slime body: FromMakingSteps(context.Making()),
// as Slime_Recipe_Materials does). Both are cheap enough to repeat every frame while an ingredient is
// poured: no allocation.
#include "engine/core/color.h"
#include "appearance/slime_shape.h"

#include <cstdint>
#include <string_view>

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine
class Definition_Decoration_Intensity;
class Definition_Slime;
class Slime_Decoration_Group;
class Slime_MakingSteps;
class VariableFloat;

// What the material set-up reads of the making flow: whether ingredients are being poured, the
// ingredients of the steps it follows (an absent one counts as full), and the vessel selected in
// the mixers viewer. The default value is "not making".
struct Slime_Material_Pour {
    enum class Vessel : std::uint8_t { None, Bowl, Mixer };

    bool IsAddingIngredients = false;
    const VariableFloat* Add_Activator = nullptr;
    const VariableFloat* Add_Oozy = nullptr;
    const VariableFloat* Add_GlowInTheDark = nullptr;
    const VariableFloat* Add_Color_Main = nullptr;
    const VariableFloat* Add_Color_1 = nullptr;
    const VariableFloat* Add_Color_2 = nullptr;
    const VariableFloat* Add_Clay_Bowl = nullptr;
    const VariableFloat* Add_Clay_Mixer = nullptr;
    Vessel SelectedMixer = Vessel::None; // None: nothing selected, or not a mixer item

    // What the slime body's view of the making steps tells: whether ingredients are being added,
    // and the clay-in-a-bowl ingredient (the bowl counts as selected while that step is active).
    // The other step ingredients are not offered there yet and count as full.
    static Slime_Material_Pour FromMakingSteps(const Slime_MakingSteps& steps);
};

class Slime_Material_Setup {
public:
    // Any of the recipe's three colours is a rainbow.
    static bool ShouldUseRainbowMaterial(const Definition_Slime& slime);
    // The slime type's material for the recipe's colour type (solid without one); null without a
    // slime type or when the type lacks that material.
    static engine::Material* MaterialForSlime(const Definition_Slime& slime, bool activator, Slime_Shape shape);

    // Ingredients are being poured into a ball or the mixer: those draw with the activator material.
    static bool ShouldUseActivator(const Slime_Material_Pour& pour, Slime_Shape shape);
    // The step ingredient's amount while ShouldUseActivator, else 1 (also 1 for an absent ingredient).
    static float IngredientValue(const Slime_Material_Pour& pour, const VariableFloat* stepIngredient,
                                 Slime_Shape shape);

    // Sets the float only when the renderer's material has that property.
    static void SetProperty(engine::MeshRenderer& renderer, std::string_view property, float value);
    // The ingredient's current amount (1 when absent), whatever the shape.
    static void SetProperty(engine::MeshRenderer& renderer, std::string_view property,
                            const VariableFloat* ingredient);

    // Without a slime type: nothing. Otherwise assigns MaterialForSlime (which drops the renderer's
    // previous private copy), then AddActivator. A material the type lacks is reported, and the
    // renderer is left as it is. Returns whether the renderer was configured.
    static bool ConfigureSlime(const Definition_Slime& slime, const Slime_Material_Pour& pour,
                               engine::MeshRenderer& renderer, Slime_Shape shape);
    // On the renderer's own copy of its material: "_ColorIntensity", the "_Activator..." amounts,
    // "_Color" (the main colour), then the colour type's textures and pattern colours.
    static void AddActivator(const Definition_Slime& slime, const Slime_Material_Pour& pour,
                             engine::MeshRenderer& renderer, Slime_Shape shape);
    // The main colour: white fading to the poured colour(s) for the solid and colour-changing
    // types, with the rainbow weight in alpha; (1, 1, 1, 0) for the pattern types.
    static engine::Color MainColor(const Definition_Slime& slime, const Slime_Material_Pour& pour, Slime_Shape shape);

    // Glow_Amount, times Flat on the flat shape (the defaults of the kind without a tuning asset).
    static float Correction(const Definition_Decoration_Intensity* intensity, Slime_Shape shape);
    // Glow_Slime × Correction for a glowing slime type, else 1.
    static float Calculate_GlowIntensity_Slime(const Definition_Slime& slime, Slime_Shape shape);
    // Glow_Decorations × Correction when the group glows, else 1.
    static float Calculate_GlowIntensity_Decorations(const Definition_Slime& slime, Slime_Shape shape,
                                                     const Slime_Decoration_Group& group);
    // The recipe's glow tuning (Global_Variables::Intensity), or none.
    static const Definition_Decoration_Intensity* Intensity(const Definition_Slime& slime);
};
