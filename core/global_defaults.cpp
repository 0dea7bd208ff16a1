/*
 * Ties the registry's authored field names to its members and turns clayColor into a plain colour.
 * describe() pairs a name with a member pointer per row; ClayColor() reads the reference held in
 * one of those members and answers white when it can't get a colour from it.
 */
#include "core/global_defaults.h"

#include "appearance/definition_material_color.h"
#include "core/game_state.h"
#include "data/definition.h"
#include "data/definition_decoration.h"
#include "engine/render/material.h"

// The three Template_ prefabs have no row because start-up code sets them, so a name for them in
// the asset has no member here to go to.
void Global_Defaults::describe(engine::AssetFields<Global_Defaults>& f) {
    using G = Global_Defaults;
    f.field("GenericDefinition_Material_Slime", &G::GenericDefinition_Material_Slime);
    f.field("Unlit_Hole", &G::Unlit_Hole);
    f.field("Unlit_Blender", &G::Unlit_Blender);
    f.field("GenericDefinition_Color", &G::GenericDefinition_Color);
    f.field("GenericDefinition_Color_Second", &G::GenericDefinition_Color_Second);
    f.field("GenericDefinition_Color_Third", &G::GenericDefinition_Color_Third);
    f.field("GlowInTheDarkColor", &G::GlowInTheDarkColor);
    // This is a reference to a GameState, not a number, and may be null.
    f.field("Slime_Speed", &G::Slime_Speed);
    f.field("GlowInTheDarkIntensity", &G::GlowInTheDarkIntensity);
    f.field("Gift", &G::Gift);
    f.field("Slime", &G::Slime);
    f.field("Order", &G::Order);
    f.field("Video", &G::Video);
    f.field("Decoration_Group", &G::Decoration_Group);
    f.field("Decoration_Material", &G::Decoration_Material);
    f.field("clayColor", &G::clayColor);
}

engine::Color Global_Defaults::ClayColor(float /*lerp*/) const {
    // The cast gives null both for a null clayColor and for a Definition of another kind, so the
    // one test below covers both. ClayColor(0.0f) and ClayColor(1.0f) return the same colour, as
    // the parameter is unnamed and unread.
    const auto* color = dynamic_cast<const Definition_Material_Color*>(clayColor);
    return color ? color->Color : engine::Color::white();
}

PLUMBIX_ASSET_CLASS(Global_Defaults, engine::Asset)
