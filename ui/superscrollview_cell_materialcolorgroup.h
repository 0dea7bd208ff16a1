#pragma once
// A grid cell with a decoration preview: the decoration type or decoration group it is set up
// with is handed to its mini decorations, which lay it out and draw it.
#include "data/definition_cell.h"
#include "ui/superscrollview_cell.h"

class Definition_Decoration;
class Definition_Decoration_Group;
class Slime_Decorations_Mini;

class SuperScrollView_Cell_MaterialColorGroup : public Definition_Cell, public ISuperScrollView_Reusable {
public:
    Slime_Decorations_Mini* miniDecorations = nullptr;

    void SetupAsDecoration(const Definition_Decoration& decoration);
    void SetupAsDecorationGroup(const Definition_Decoration_Group& decorationGroup);
    // A decoration group or a decoration type; anything else leaves the cell as it is.
    void SetupDefinition(Definition& definition) override;
    void PrepareForReuse() override;
};
