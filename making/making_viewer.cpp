/*
 * Keeps the selected and focused definitions of a viewer and reports changes to its listeners.
 * Select and RaiseFocused update the state before calling Raise, so a listener already sees the
 * new selection or focus.
 */
#include "making/making_viewer.h"

#include "data/definition.h"
#include "engine/assets/asset_fields.h"

#include <algorithm>

void Making_Viewer::describe(engine::AssetFields<Making_Viewer>& f) {
    f.field("items", &Making_Viewer::items);
    f.field("MultiSelect", &Making_Viewer::MultiSelect);
}

bool Making_Viewer::IsSelected(const Definition* definition) const {
    return std::find(selected.begin(), selected.end(), definition) != selected.end();
}

void Making_Viewer::Select(Definition* definition) {
    if (!definition)
        return;
    // In single-select mode the old choice goes first, leaving exactly one entry afterwards.
    if (!MultiSelect)
        selected.clear();
    if (!IsSelected(definition))
        selected.push_back(definition);
    // Raised even when the definition was already selected, so listeners must cope with repeats.
    Raise(definition, EventType::Selected);
}

void Making_Viewer::ClearSelected_And_Select_FirstDefinition() {
    ClearSelected();
    // If there is no first definition, Select ignores the null: the selection stays empty and no
    // Selected event is raised.
    Select(FirstDefinition());
}

void Making_Viewer::RaiseFocused(Definition* definition) {
    // Unlike Select, this accepts null and still notifies, so listeners must handle a null
    // definition.
    focused = definition;
    Raise(definition, EventType::Focused);
}

int Making_Viewer::AddListener(Listener listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    // Returns the id just stored, then moves on, so an id is not handed out again after its
    // listener is removed.
    return nextId_++;
}

void Making_Viewer::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void Making_Viewer::Raise(Definition* definition, EventType type) {
    // A copy: listeners may add or remove listeners while they run.
    const std::vector<Entry> current = listeners_;
    // The newest listener runs first. One removed during the round is still called in it, and one
    // added waits for the next.
    for (auto it = current.rbegin(); it != current.rend(); ++it)
        it->listener(definition, type);
}

void Making_Viewers::describe(engine::AssetFields<Making_Viewers>& f) {
    using V = Making_Viewers;
    f.field("Slime_Type", &V::Slime_Type);
    f.field("Slime_Color_Type", &V::Slime_Color_Type);
    f.field("Slime_Color_1", &V::Slime_Color_1);
    f.field("Slime_Color_2", &V::Slime_Color_2);
    f.field("Slime_Color_3", &V::Slime_Color_3);
    f.field("Decorations_Type", &V::Decorations_Type);
    f.field("Decorations_Material", &V::Decorations_Material);
    f.field("Decorations_Colors", &V::Decorations_Colors);
    f.field("Selected_Decorations_Types", &V::Selected_Decorations_Types);
    f.field("Mixers", &V::Mixers);
    f.field("Orders", &V::Orders);
    f.field("Slimes_Play", &V::Slimes_Play);
    f.field("Gift_Wrap", &V::Gift_Wrap);
    f.field("Gift_Ribbon", &V::Gift_Ribbon);
}

PLUMBIX_ASSET_CLASS(Making_Viewer, engine::Asset)
PLUMBIX_ASSET_CLASS(Making_Viewers, engine::Asset)
