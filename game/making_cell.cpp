/*
 * Colours the picture of a choice once, when its cell starts; there is no update, so later changes
 * to the item or palette don't show. start finds the item among its parents, looks up its place in
 * the viewer and asks Tint for the colour.
 */
#include "making_cell.h"

#include "appearance/definition_material_color.h"
#include "data/variabledefinition_viewer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "ui/superscrollview_item.h"

#include <algorithm>

const Definition_Material_Color* Making_Cell::Tint(const Definition& definition, int index) const {
    if (const auto* color = dynamic_cast<const Definition_Material_Color*>(&definition))
        return color;
    // The palette repeats when it runs out: with 5 colours, index 7 takes colour 2. A negative
    // index means the place is unknown and gives no tint.
    if (!palette || palette->empty() || index < 0)
        return nullptr;
    return (*palette)[static_cast<std::size_t>(index) % palette->size()];
}

void Making_Cell::start() {
    const SuperScrollView_Item* item = scene_object().get_component_in_parent<SuperScrollView_Item>();
    if (!body || !item || !item->definition)
        return;
    // Stays -1 without a viewer or when the definition isn't listed, which leaves a choice without
    // its own colour white.
    int index = -1;
    if (item->viewer) {
        const std::vector<Definition*>& all = item->viewer->Definitions();
        const auto it = std::find(all.begin(), all.end(), item->definition);
        index = it == all.end() ? -1 : static_cast<int>(it - all.begin());
    }
    const Definition_Material_Color* tint = Tint(*item->definition, index);
    const bool isRainbow = tint && tint->IsRainbow;
    body->color = tint && !isRainbow ? tint->Color : engine::Color::white();
    for (std::size_t i = 0; i < rainbow.size(); ++i) {
        rainbow[i]->scene_object().set_active(isRainbow && palette && !palette->empty());
        if (isRainbow && palette && !palette->empty())
            rainbow[i]->color = (*palette)[i % palette->size()]->Color;
    }
}
