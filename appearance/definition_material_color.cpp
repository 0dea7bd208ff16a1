/*
 * Registers the choosable colours and their groups as asset fields, hands a colour to its
 * catalogue cell, and looks up the registry's generic colour for callers that have none of their
 * own.
 */
#include "appearance/definition_material_color.h"

#include "core/global_defaults.h"
#include "core/global_properties.h"
#include "data/definition_kinds.h"
#include "engine/assets/asset_fields.h"
#include "engine/render/material.h"

void Definition_Material_Color::describe(engine::AssetFields<Definition_Material_Color>& f) {
    f.field("Material", &Definition_Material_Color::Material);
    f.field("Color", &Definition_Material_Color::Color);
    f.field("IsRainbow", &Definition_Material_Color::IsRainbow);
}

engine::SceneObject& Definition_Material_Color::CreateSceneObject(engine::SceneObject& parent) {
    return CreateSceneObjectWithCell(parent, *this);
}

// Static, with the registry passed in, because a colour holds no registry pointer. The result is
// null without a registry, without defaults, or when the generic definition is of another kind.
const Definition_Material_Color* Definition_Material_Color::GenericDefault(const Global_Properties* global) {
    const Global_Defaults* defaults = global ? global->Defaults : nullptr;
    if (!defaults) return nullptr;
    return dynamic_cast<const Definition_Material_Color*>(defaults->GenericDefinition_Color);
}

void Definition_Material_Color_Group::describe(engine::AssetFields<Definition_Material_Color_Group>& f) {
    f.field("Colors", &Definition_Material_Color_Group::Colors);
}

PLUMBIX_ASSET_CLASS(Definition_Material_Color, Definition)
PLUMBIX_ASSET_CLASS(Definition_Material_Color_Group, Definition)
