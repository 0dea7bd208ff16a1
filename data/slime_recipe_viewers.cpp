/*
 * Registers eight viewer lists as asset fields and offers two static lookups that accept a missing
 * list. The caller passes the list itself, and for the name lookup also the viewer's name, which
 * is used only in the log.
 */
#include "data/slime_recipe_viewers.h"

#include "data/variabledefinition_list.h"
#include "engine/assets/asset_fields.h"
#include "engine/core/log.h"

void Slime_Recipe_Viewers::describe(engine::AssetFields<Slime_Recipe_Viewers>& f) {
    using V = Slime_Recipe_Viewers;
    f.field("Slime_Color_1", &V::Slime_Color_1);
    f.field("Slime_Color_2", &V::Slime_Color_2);
    f.field("Slime_Color_3", &V::Slime_Color_3);
    f.field("Slime_Type", &V::Slime_Type);
    f.field("Slime_Color_Type", &V::Slime_Color_Type);
    f.field("Decorations_Type", &V::Decorations_Type);
    f.field("Decorations_Material", &V::Decorations_Material);
    f.field("Decorations_Colors", &V::Decorations_Colors);
}

Definition* Slime_Recipe_Viewers::Definition_Named(const VariableDefinition_List* viewer,
                                                   const std::string& name, std::string_view viewerName) {
    // An unknown name is no error, because the list then answers with its first displayed item;
    // null means the viewer is missing or displays nothing.
    Definition* found = viewer ? viewer->Definition_Named(name) : nullptr;
    if (!found)
        engine::Log::error("EMPTY VIEWER " + std::string(viewerName));
    return found;
}

Definition* Slime_Recipe_Viewers::First(const VariableDefinition_List* viewer) {
    if (!viewer)
        return nullptr;
    const std::vector<Definition*> items = viewer->Definitions();
    return items.empty() ? nullptr : items.front();
}

PLUMBIX_ASSET_CLASS(Slime_Recipe_Viewers, engine::Asset)
