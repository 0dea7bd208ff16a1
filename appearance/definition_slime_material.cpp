/*
 * Chooses the material that draws a slime and ties the authored fields of a slime type to its
 * members. MaterialForSlime reduces a recipe to its colour type and whether it uses a rainbow,
 * then passes both with the pouring flag and the shape to ChooseMaterial, which holds the whole
 * decision. The catalogue preview does not go through that choice: CreateSceneObject passes this
 * definition along for the cell, and PreviewColor supplies the colour.
 */
#include "appearance/definition_slime_material.h"

#include "appearance/definition_material_color.h"
#include "core/global_properties.h"
#include "core/variable_values.h"
#include "data/definition_kinds.h"
#include "appearance/definition_slime.h"
#include "engine/assets/asset_fields.h"
#include "engine/render/material.h"

void Definition_Slime_Material::describe(engine::AssetFields<Definition_Slime_Material>& f) {
    using D = Definition_Slime_Material;
    f.field("global", &D::global);
    f.field("Material_Simple", &D::Material_Simple);
    f.field("Material_Simple_Rainbow", &D::Material_Simple_Rainbow);
    f.field("Material_Texture_2Color", &D::Material_Texture_2Color);
    f.field("Material_Texture_2Color_Rainbow", &D::Material_Texture_2Color_Rainbow);
    f.field("Material_Texture_3Color", &D::Material_Texture_3Color);
    f.field("Material_Texture_3Color_Rainbow", &D::Material_Texture_3Color_Rainbow);
    f.field("Material_ColorChanging", &D::Material_ColorChanging);
    f.field("Material_ColorChanging_Rainbow", &D::Material_ColorChanging_Rainbow);
    f.field("Material_Activator", &D::Material_Activator);
    f.field("Material_MiniJar", &D::Material_MiniJar);
    f.field("Material_MiniJar_ColorChanging", &D::Material_MiniJar_ColorChanging);
    f.field("DefaultColor", &D::DefaultColor);
    // Glue is authored by name, so a new GlueType value needs its own entry here.
    f.enumeration("Glue", &D::Glue, {{"School", GlueType::School}, {"Clear", GlueType::Clear}});
    f.field("IsGlowInTheDark", &D::IsGlowInTheDark);
    f.field("IsOozy", &D::IsOozy);
    f.field("HasClay", &D::HasClay);
    f.field("HasGlitter", &D::HasGlitter);
    f.field("HasInstantSnow", &D::HasInstantSnow);
    f.field("HasHolographicPowder", &D::HasHolographicPowder);
    f.field("HasMetallicPowder", &D::HasMetallicPowder);
    f.field("HasShaveFoam", &D::HasShaveFoam);
    f.field("HasBeads_Foam", &D::HasBeads_Foam);
    f.field("HasBeads_Fishbowl", &D::HasBeads_Fishbowl);
    f.field("Ingredient_AdditiveTexture", &D::Ingredient_AdditiveTexture);
    f.field("Ingredient_Glitter", &D::Ingredient_Glitter);
    f.field("Ingredient_Gloss", &D::Ingredient_Gloss);
    f.field("Ingredient_Iridescent", &D::Ingredient_Iridescent);
    f.field("Ingredient_Metallic", &D::Ingredient_Metallic);
    f.field("Ingredient_NormalMap", &D::Ingredient_NormalMap);
    f.field("Ingredient_Transparency", &D::Ingredient_Transparency);
    f.field("Sound_Long", &D::Sound_Long);
    f.field("Sound_Short", &D::Sound_Short);
    f.field("BumpMap", &D::BumpMap);
}

// Each result pairs a slot's pointer with its name, written by hand, so the two must be changed
// together. The pointer is not checked here: an unset slot comes back as null with its name still
// filled in, and no other slot is tried.
Definition_Slime_Material::Choice Definition_Slime_Material::ChooseMaterial(ColorType colorType, bool rainbow,
                                                                            bool activator, Slime_Shape shape) const {
    // Tested first, so colour type, rainbow and shape have no influence while activator is set.
    if (activator) return {Material_Activator, "Material_Activator"};
    // Both conditions must hold; a type that is not oozy uses its ordinary materials in a jar cell
    // too. Rainbow is ignored in this branch: an oozy three-colour rainbow recipe in a jar cell
    // gets Material_MiniJar.
    if (shape == Slime_Shape::MiniJar && IsOozy) {
        if (colorType == ColorType::ColorChanging)
            return {Material_MiniJar_ColorChanging, "Material_MiniJar_ColorChanging"};
        // Solid, two-colour and three-colour types share this one material.
        return {Material_MiniJar, "Material_MiniJar"};
    }
    switch (colorType) {
    case ColorType::ColorChanging:
        return rainbow ? Choice{Material_ColorChanging_Rainbow, "Material_ColorChanging_Rainbow"}
                       : Choice{Material_ColorChanging, "Material_ColorChanging"};
    case ColorType::TwoColor:
        return rainbow ? Choice{Material_Texture_2Color_Rainbow, "Material_Texture_2Color_Rainbow"}
                       : Choice{Material_Texture_2Color, "Material_Texture_2Color"};
    case ColorType::ThreeColor:
        return rainbow ? Choice{Material_Texture_3Color_Rainbow, "Material_Texture_3Color_Rainbow"}
                       : Choice{Material_Texture_3Color, "Material_Texture_3Color"};
    // Solid leaves the switch for the final return, which also catches a value outside the
    // enumeration, so every path yields a choice.
    case ColorType::Solid:
        break;
    }
    return rainbow ? Choice{Material_Simple_Rainbow, "Material_Simple_Rainbow"}
                   : Choice{Material_Simple, "Material_Simple"};
}

bool Definition_Slime_Material::ShouldUseRainbowMaterial(const Definition_Slime& slime) {
    // All three colours are examined whatever the colour type, so a rainbow in Slime_Color3 counts
    // even for a type that blends fewer colours. Unset colours are skipped, and a recipe with none
    // gives false.
    for (const Definition_Material_Color* c : {slime.Slime_Color1, slime.Slime_Color2, slime.Slime_Color3})
        if (c && c->IsRainbow) return true;
    return false;
}

engine::Material* Definition_Slime_Material::MaterialForSlime(const Definition_Slime& slime, bool activator,
                                                              Slime_Shape shape) const {
    const ColorType colorType = slime.Slime_Color_Type ? slime.Slime_Color_Type->type : ColorType::Solid;
    // For example, a recipe without a colour type whose second colour is a rainbow, drawn as a
    // Ball with activator off, passes Solid and true and gets Material_Simple_Rainbow.
    return MaterialForColorType(colorType, ShouldUseRainbowMaterial(slime), activator, shape);
}

engine::SceneObject& Definition_Slime_Material::CreateSceneObject(engine::SceneObject& parent) {
    return CreateSceneObjectWithCell(parent, *this);
}

// The fallback is looked up on each call and not stored, so DefaultColor keeps showing whether a
// colour was authored.
const Definition_Material_Color* Definition_Slime_Material::PreviewColor() const {
    return DefaultColor ? DefaultColor : Definition_Material_Color::GenericDefault(global);
}

PLUMBIX_ASSET_CLASS(Definition_Slime_Material, Definition)
