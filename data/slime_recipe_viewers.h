#pragma once
// The item lookups a slime recipe resolves its saved names through, one per viewer that offers that kind
// of item, named after the viewer. Stands in for Global_Properties::Viewers until the item viewers exist:
// each entry is the list its viewer shows, and the lookup is the viewer's (the first item whose Name is
// the name, else the first item).
#include "engine/assets/asset_class.h"

#include <string>
#include <string_view>

class Definition;
class VariableDefinition_List;

class Slime_Recipe_Viewers : public engine::Asset {
public:
    VariableDefinition_List* Slime_Color_1 = nullptr;
    VariableDefinition_List* Slime_Color_2 = nullptr;
    VariableDefinition_List* Slime_Color_3 = nullptr;
    VariableDefinition_List* Slime_Type = nullptr;
    VariableDefinition_List* Slime_Color_Type = nullptr;
    VariableDefinition_List* Decorations_Type = nullptr;
    VariableDefinition_List* Decorations_Material = nullptr;
    VariableDefinition_List* Decorations_Colors = nullptr;

    static void describe(engine::AssetFields<Slime_Recipe_Viewers>& f);

    // The viewer's name lookup. A missing or empty viewer is an error ("EMPTY VIEWER <viewer>") and gives
    // nothing.
    static Definition* Definition_Named(const VariableDefinition_List* viewer, const std::string& name,
                                        std::string_view viewerName);
    // The viewer's first item, or nothing.
    static Definition* First(const VariableDefinition_List* viewer);
};
