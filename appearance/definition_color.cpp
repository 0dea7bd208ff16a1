/*
 * Adds a colour, declared as an asset field, to a definition, tints the scene object built from it
 * and gathers the colours of a list.
 */
#include "appearance/definition_color.h"

#include "engine/assets/asset_fields.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

void Definition_Color::describe(engine::AssetFields<Definition_Color>& f) {
    f.field("Color", &Definition_Color::Color);
}

engine::SceneObject& Definition_Color::CreateSceneObject(engine::SceneObject& parent) {
    engine::SceneObject& object = Definition::CreateSceneObject(parent);
    // An object without a renderer or material is returned untinted.
    if (auto* renderer = object.get_component<engine::MeshRenderer>())
        if (engine::Material* own = renderer->material())
            own->set_color("_Color", Color);
    return object;
}

std::vector<engine::Color> Definition_Color::Colors(std::span<const Definition_Color* const> list) {
    std::vector<engine::Color> colors;
    colors.reserve(list.size());
    // A null entry yields white instead of being skipped, so result i belongs to list entry i.
    for (const Definition_Color* c : list)
        colors.push_back(c ? c->Color : engine::Color::white());
    return colors;
}

PLUMBIX_ASSET_CLASS(Definition_Color, Definition)
