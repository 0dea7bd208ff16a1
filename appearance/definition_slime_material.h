#pragma once
// A slime type: the glue it starts from, the effect ingredients it contains and the materials
// that draw it for each colour type, while pouring and in a jar cell.
#include "appearance/definition_slime_color_type.h"
#include "data/definition.h"
#include "appearance/slime_shape.h"

#include <cstdint>
#include <string>

namespace engine {
class Material;
}
class Definition_Material_Color;
class Definition_Slime;
class Global_Properties;
class VariableFloat;

class Definition_Slime_Material : public Definition {
public:
    enum class GlueType : std::int32_t { School = 0, Clear = 1 };
    using ColorType = Definition_Slime_Color_Type::ColorType;

    Global_Properties* global = nullptr;
    engine::Material* Material_Simple = nullptr;
    engine::Material* Material_Simple_Rainbow = nullptr;
    engine::Material* Material_Texture_2Color = nullptr;
    engine::Material* Material_Texture_2Color_Rainbow = nullptr;
    engine::Material* Material_Texture_3Color = nullptr;
    engine::Material* Material_Texture_3Color_Rainbow = nullptr;
    engine::Material* Material_ColorChanging = nullptr;
    engine::Material* Material_ColorChanging_Rainbow = nullptr;
    engine::Material* Material_Activator = nullptr;
    engine::Material* Material_MiniJar = nullptr;
    engine::Material* Material_MiniJar_ColorChanging = nullptr;
    Definition_Material_Color* DefaultColor = nullptr; // colour of the catalogue preview; may be absent
    GlueType Glue = GlueType::School;
    bool IsGlowInTheDark = false;
    bool IsOozy = false;
    bool HasClay = false;
    bool HasGlitter = false;
    bool HasInstantSnow = false;
    bool HasHolographicPowder = false;
    bool HasMetallicPowder = false;
    bool HasShaveFoam = false;
    bool HasBeads_Foam = false;
    bool HasBeads_Fishbowl = false;
    // Ingredients (Slime_Ingredient amounts) driving the effect properties; absent counts as full.
    VariableFloat* Ingredient_AdditiveTexture = nullptr;
    VariableFloat* Ingredient_Glitter = nullptr;
    VariableFloat* Ingredient_Gloss = nullptr;
    VariableFloat* Ingredient_Iridescent = nullptr;
    VariableFloat* Ingredient_Metallic = nullptr;
    VariableFloat* Ingredient_NormalMap = nullptr;
    VariableFloat* Ingredient_Transparency = nullptr;
    std::string Sound_Long = "Glossy Long";
    std::string Sound_Short = "Glossy Short";
    engine::Asset* BumpMap = nullptr; // height map of the surface bumps

    static void describe(engine::AssetFields<Definition_Slime_Material>& f);

    bool GlueIsSchool() const { return Glue == GlueType::School; }
    bool GlueIsClear() const { return Glue == GlueType::Clear; }
    bool ShouldTilt() const override { return false; }

    // The material to draw a slime of this type with; first match wins: the activator material
    // while pouring, the jar-cell materials of an oozy type, then the colour type's material (its
    // rainbow form when rainbow). May be null when that slot is not authored.
    engine::Material* MaterialForColorType(ColorType colorType, bool rainbow, bool activator,
                                           Slime_Shape shape) const {
        return ChooseMaterial(colorType, rainbow, activator, shape).material;
    }
    // The same choice with the name of the slot it came from (for error lines).
    struct Choice {
        engine::Material* material = nullptr;
        const char* slot = "";
    };
    Choice ChooseMaterial(ColorType colorType, bool rainbow, bool activator, Slime_Shape shape) const;

    // Any of the recipe's three colours is a rainbow.
    static bool ShouldUseRainbowMaterial(const Definition_Slime& slime);
    // MaterialForColorType with the recipe's colour type (solid without one) and its rainbow use.
    engine::Material* MaterialForSlime(const Definition_Slime& slime, bool activator,
                                       Slime_Shape shape) const;

    // The catalogue object; a cell on it (a Definition_Cell) is handed this type, to preview it with
    // Material_Simple in PreviewColor().
    engine::SceneObject& CreateSceneObject(engine::SceneObject& parent) override;
    // DefaultColor, or the generic default colour of the registry's defaults when it is absent.
    const Definition_Material_Color* PreviewColor() const;
};
