/*
 * Holds the materials for everything besides the slime body and picks one for a decoration part.
 * The choice runs down a chain of sources and ends at a shared default, so the result is null only
 * when that default is unset too.
 */
#include "appearance/slime_material_manager.h"

#include "appearance/definition_material.h"
#include "engine/assets/asset_fields.h"
#include "engine/render/material.h"

void Slime_Material_Manager::describe(engine::AssetFields<Slime_Material_Manager>& f) {
    using M = Slime_Material_Manager;
    f.field("jellyCubeMaterial", &M::jellyCubeMaterial);
    f.field("jellyCubeMaterial_Deep", &M::jellyCubeMaterial_Deep);
    f.field("defaultDecorationMaterial", &M::defaultDecorationMaterial);
    f.field("Gift_Unknown", &M::Gift_Unknown);
    f.field("Gift_Material_Ribbon", &M::Gift_Material_Ribbon);
    f.field("Gift_Material_Wrap", &M::Gift_Material_Wrap);
    f.field("Mixer_And_Bowl_Glossy", &M::Mixer_And_Bowl_Glossy);
    f.field("Mixer_And_Bowl_Clear", &M::Mixer_And_Bowl_Clear);
}

engine::Material* Slime_Material_Manager::DecorationMaterial(const Definition_Decoration_Material* decorationMaterial,
                                                             const Part& part, bool rainbow, bool deep) const {
    engine::Material* chosen = nullptr;
    // A part marked FromDecoration without a chosen finish drops through to its own finish below.
    // Once a branch is taken the later ones are not tried: a chosen finish that returns null leads
    // straight to the default.
    if (decorationMaterial && part.MaterialType == Material_Type::FromDecoration)
        chosen = decorationMaterial->MaterialFor(rainbow, deep, part.HasTexture);
    else if (part.MaterialType == Material_Type::JellyCube)
        chosen = (deep ? jellyCubeMaterial_Deep : jellyCubeMaterial).GetMaterial(rainbow);
    else if (part.DecorationMaterial)
        chosen = deep ? part.DecorationMaterial->Material_Deep_NoRainbow : part.DecorationMaterial->Material_NoRainbow;
    // This holds for deep requests too: a missing deep material yields the ordinary default rather
    // than null, so callers must decide beforehand whether they want a deep layer.
    return chosen ? chosen : defaultDecorationMaterial;
}

PLUMBIX_ASSET_CLASS(Slime_Material_Manager, engine::Asset)
