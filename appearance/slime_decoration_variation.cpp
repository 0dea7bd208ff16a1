/*
 * Maps decoration variations and their parts to asset fields, and answers what a part looks like
 * and what the player may change. Colour is resolved per part in GetColor, from the decoration,
 * the recipe or the part itself, while the UserCanChange checks look across the whole part list.
 */
#include "appearance/slime_decoration_variation.h"

#include "engine/assets/asset_fields.h"
#include "appearance/definition_material.h"
#include "appearance/definition_material_color.h"
#include "appearance/definition_slime_color_type.h"
#include "core/global_properties.h"
#include "appearance/definition_slime.h"

#include <algorithm>

void Slime_Decoration_Variation::SubMesh::describe(engine::AssetFields<SubMesh>& f) {
    f.field("Description", &SubMesh::Description);
    f.field("MaterialType", &SubMesh::MaterialType);
    f.field("ColorType", &SubMesh::ColorType);
    f.field("DecorationMaterial", &SubMesh::DecorationMaterial);
    f.field("Color", &SubMesh::Color);
    f.field("ColorIntensity", &SubMesh::ColorIntensity);
}

void Slime_Decoration_Variation::describe(engine::AssetFields<Slime_Decoration_Variation>& f) {
    // The asset key "Mesh" fills the name, not the Mesh pointer, which holds the model generated
    // in code.
    f.field("Mesh", &Slime_Decoration_Variation::MeshName);
    f.field("Rotation", &Slime_Decoration_Variation::Rotation);
    f.field("size", &Slime_Decoration_Variation::size);
    f.field("coverage", &Slime_Decoration_Variation::coverage);
    f.field("DoNotRotate", &Slime_Decoration_Variation::DoNotRotate);
    f.field("MorphAdjustment", &Slime_Decoration_Variation::MorphAdjustment);
    f.field("SubMeshes", &Slime_Decoration_Variation::SubMeshes);
}

engine::Color Slime_Decoration_Variation::SubMesh::GetColor(const Definition_Slime* slime,
                                                           const Definition_Material_Color* decorationColor) const {
    // A source that is missing does not end the search: without a decoration colour, or without a
    // slime or its recipe colour, control reaches the part's own colour at the bottom.
    if (ColorType == Color_Type::FromDecoration && decorationColor) return decorationColor->Color;
    if (ColorType == Color_Type::JellyCube && slime) {
        // Recognised by the colour type's Name text, so renaming that asset would send jelly cubes
        // back to Slime_Color1.
        const bool changing = slime->Slime_Color_Type && slime->Slime_Color_Type->Name == "Color Changing";
        const Definition_Material_Color* c = changing ? slime->Slime_Color2 : slime->Slime_Color1;
        if (c) return c->Color;
    }
    // The product is not clamped here: red 0.5 at intensity 1.5 is passed on as 0.75, and 0.8 as
    // 1.2.
    return engine::Color(Color.r * ColorIntensity, Color.g * ColorIntensity, Color.b * ColorIntensity, 1.0f);
}

float Slime_Decoration_Variation::PercentCoverage(const Global_Properties* global) const {
    return global && global->ForceFullCoverage ? 1.0f : coverage;
}

bool Slime_Decoration_Variation::UserCanChange_Color() const {
    // One changeable part is enough, and a variation without parts gives false.
    return std::any_of(SubMeshes.begin(), SubMeshes.end(), [](const SubMesh& s) { return s.CanChangeColor(); });
}

bool Slime_Decoration_Variation::UserCanChange_Material() const {
    return std::any_of(SubMeshes.begin(), SubMeshes.end(), [](const SubMesh& s) { return s.CanChangeMaterial(); });
}

PLUMBIX_ASSET_CLASS(Slime_Decoration_Variation, engine::Asset)
