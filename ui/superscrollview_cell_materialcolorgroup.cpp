/*
 * Hands a decoration or a decoration group to the mini decorations and clears them again when the
 * cell is reused; without mini decorations nothing happens.
 */
#include "ui/superscrollview_cell_materialcolorgroup.h"

#include "appearance/definition_decoration.h"
#include "sim/slime_decorations_mini.h"

void SuperScrollView_Cell_MaterialColorGroup::SetupAsDecoration(const Definition_Decoration& decoration) {
    if (miniDecorations)
        miniDecorations->SetupAsDecoration(decoration);
}

void SuperScrollView_Cell_MaterialColorGroup::SetupAsDecorationGroup(
    const Definition_Decoration_Group& decorationGroup) {
    if (miniDecorations)
        miniDecorations->SetupAsDecorationGroup(decorationGroup);
}

void SuperScrollView_Cell_MaterialColorGroup::SetupDefinition(Definition& definition) {
    // The run-time type picks the set-up, and the group is tried first, so a definition that were
    // both would be shown as a group.
    if (auto* group = dynamic_cast<Definition_Decoration_Group*>(&definition))
        SetupAsDecorationGroup(*group);
    else if (auto* decoration = dynamic_cast<Definition_Decoration*>(&definition))
        SetupAsDecoration(*decoration);
}

void SuperScrollView_Cell_MaterialColorGroup::PrepareForReuse() {
    if (miniDecorations)
        miniDecorations->Clear();
}
