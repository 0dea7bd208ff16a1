#include "appearance/definition_material_color.h"

#include "data/definition_kinds.h"
#include "engine/render/material.h"

void Definition_Material_Color::describe(engine::AssetFields<Definition_Material_Color>& f) {
    f.field("Material", &Definition_Material_Color::Material);
    f.field("Color", &Definition_Material_Color::Color);
    f.field("IsRainbow", &Definition_Material_Color::IsRainbow);
}

engine::SceneObject& Definition_Material_Color::CreateSceneObject(engine::SceneObject& parent) {
    engine::SceneObject& object = Definition::CreateSceneObject(parent);
    SetupDefinitionCell(object, *this);
    return object;
}

void Definition_Material_Color_Group::describe(engine::AssetFields<Definition_Material_Color_Group>& f) {
    f.field("Colors", &Definition_Material_Color_Group::Colors);
}

PLUMBIX_ASSET_CLASS(Definition_Material_Color, Definition)
PLUMBIX_ASSET_CLASS(Definition_Material_Color_Group, Definition)
