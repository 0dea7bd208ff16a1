/*
 * Registers a picker tab's colour list and swatch as asset fields, and builds its catalogue object
 * through the shared cell helper, passing the tab itself so the cell can read both.
 */
#include "appearance/definition_color_list_select.h"

#include "appearance/definition_material_color.h"
#include "data/definition_kinds.h"
#include "data/variabledefinition_list.h"
#include "engine/assets/asset_fields.h"

void Definition_Color_List_Select::describe(engine::AssetFields<Definition_Color_List_Select>& f) {
    f.field("list", &Definition_Color_List_Select::list);
    f.field("color", &Definition_Color_List_Select::color);
}

engine::SceneObject& Definition_Color_List_Select::CreateSceneObject(engine::SceneObject& parent) {
    return CreateSceneObjectWithCell(parent, *this);
}

PLUMBIX_ASSET_CLASS(Definition_Color_List_Select, Definition)
