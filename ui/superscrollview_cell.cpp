/*
 * Gathers a cell's reusable parts by walking its objects depth first, parent before children, and
 * later resets them in that same order from the stored list, without walking the hierarchy again.
 */
#include "ui/superscrollview_cell.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace {

void collect(engine::SceneObject& o, std::vector<ISuperScrollView_Reusable*>& out) {
    // An object already being destroyed is left out together with all its children.
    if (o.is_destroying())
        return;
    for (std::size_t i = 0; i < o.component_count(); ++i)
        if (auto* r = dynamic_cast<ISuperScrollView_Reusable*>(o.component(i)))
            out.push_back(r);
    for (std::size_t i = 0; i < o.child_count(); ++i)
        collect(*o.child(i), out);
}

} // namespace

void SuperScrollView_Cell::FindParts() {
    parts_.clear();
    collect(scene_object(), parts_);
    rect_ = scene_object().get_component<engine::RectTransform>();
}

void SuperScrollView_Cell::PrepareForReuse() {
    for (ISuperScrollView_Reusable* p : parts_)
        p->PrepareForReuse();
}
