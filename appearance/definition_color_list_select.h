#pragma once
// One tab of the colour picker: the colours listed under it and the swatch drawn on the tab.
#include "data/definition.h"

class Definition_Material_Color;
class VariableDefinition_List;

class Definition_Color_List_Select : public Definition {
public:
    VariableDefinition_List* list = nullptr;
    Definition_Material_Color* color = nullptr; // the tab's swatch

    static void describe(engine::AssetFields<Definition_Color_List_Select>& f);

    VariableDefinition_List* List() const { return list; }

    // The catalogue object; its tab cell (a Definition_Cell) is handed this tab, to show the swatch's
    // Material tinted with its Color.
    engine::SceneObject& CreateSceneObject(engine::SceneObject& parent) override;
};
