/*
 * Builds scene objects for the catalogue kinds and binds their authored fields. Backgrounds,
 * brushes and images share one path: the base class creates the object from the template, then the
 * object's cell component, if it has one, receives the definition. Sections and the scroll-view
 * kinds add only field bindings here and keep the creation they inherit.
 */
#include "data/definition_kinds.h"

#include "data/definition_cell.h"
#include "data/variabledefinition_list.h"
#include "engine/assets/asset_fields.h"
#include "engine/scene/scene_object.h"

void SetupDefinitionCell(engine::SceneObject& object, Definition& definition) {
    // An object without a cell is left as created, so a template may omit the component.
    if (auto* cell = object.get_component<Definition_Cell>())
        cell->SetupDefinition(definition);
}

engine::SceneObject& CreateSceneObjectWithCell(engine::SceneObject& parent, Definition& definition) {
    // The qualified name bypasses virtual dispatch. A plain call would reach the override that
    // called this function and recurse without end.
    engine::SceneObject& object = definition.Definition::CreateSceneObject(parent);
    SetupDefinitionCell(object, definition);
    return object;
}

void Definition_Background::describe(engine::AssetFields<Definition_Background>& f) {
    f.field("Color", &Definition_Background::Color);
}

engine::SceneObject& Definition_Background::CreateSceneObject(engine::SceneObject& parent) {
    return CreateSceneObjectWithCell(parent, *this);
}

void Definition_Brush::describe(engine::AssetFields<Definition_Brush>& f) {
    // Authored files name the brush type by these strings, so renaming one breaks assets that use
    // it.
    f.enumeration("Type", &Definition_Brush::Type,
                  {{"Brush", BrushType::Brush}, {"Decal", BrushType::Decal}});
    f.field("Sprite", &Definition_Brush::Sprite);
}

engine::SceneObject& Definition_Brush::CreateSceneObject(engine::SceneObject& parent) {
    return CreateSceneObjectWithCell(parent, *this);
}

engine::SceneObject& Definition_Image::CreateSceneObject(engine::SceneObject& parent) {
    return CreateSceneObjectWithCell(parent, *this);
}

void Definition_Section::describe(engine::AssetFields<Definition_Section>& f) {
    f.field("Items", &Definition_Section::Items);
    f.field("HasHeader", &Definition_Section::HasHeader);
}

void Definition_ScrollView_Adder::describe(engine::AssetFields<Definition_ScrollView_Adder>& f) {
    f.field("List", &Definition_ScrollView_Adder::List);
}

void Definition_ScrollView_Header::describe(engine::AssetFields<Definition_ScrollView_Header>& f) {
    f.field("List", &Definition_ScrollView_Header::List);
}

// Each kind names Definition as its base here, matching its place in the hierarchy.
PLUMBIX_ASSET_CLASS(Definition_Background, Definition)
PLUMBIX_ASSET_CLASS(Definition_Brush, Definition)
PLUMBIX_ASSET_CLASS(Definition_Image, Definition)
PLUMBIX_ASSET_CLASS(Definition_Section, Definition)
PLUMBIX_ASSET_CLASS(Definition_ScrollView_Adder, Definition)
PLUMBIX_ASSET_CLASS(Definition_ScrollView_Header, Definition)
