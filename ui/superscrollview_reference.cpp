/*
 * Refresh works in a fixed order: it takes the slot rectangles, lists the visible slots, removes
 * the cells whose slot left, asks the delegate for cells of slots that entered, snaps, and places
 * what is active. activeCells and activeIndexes run in parallel, entry for entry, so a change to
 * one must be made to the other at the same position.
 */
#include "ui/superscrollview_reference.h"

#include "ui/superscrollview_cell.h"
#include "ui/superscrollview_rects.h"
#include "ui/superscrollview_scrollrect.h"

#include "core/scene_object_extension.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

using engine::Rect;
using engine::RectTransform;

namespace {

bool contains(const std::vector<int>& list, int value) {
    for (int v : list)
        if (v == value)
            return true;
    return false;
}

} // namespace

SuperScrollView_Reference& SuperScrollView_Reference::Create(engine::Scene& scene,
                                                             engine::SceneObject* parent, glm::vec2 size) {
    auto& view = BuildHierarchy(scene, parent, size).add_component<SuperScrollView_Reference>();
    view.Wire();
    return view;
}

void SuperScrollView_Reference::Refresh() {
    // Without a layout delegate nothing is touched: the active cells and visibleIndexes stay as
    // they were.
    if (!Delegate_Layout)
        return;
    TakeRects();
    visibleIndexes.clear();
    // With no slots visibleIndexes stays empty, and the loop below then removes every active cell.
    if (!modified_->empty()) {
        const Rect window = VisibleWindowNoPadding();
        const Rect padded = VisibleWindowPadding();
        for (std::size_t i = 0; i < modified_->size(); ++i)
            if (SlotVisible((*modified_)[i], padded, window))
                visibleIndexes.push_back(static_cast<int>(i));
    }
    // Runs backwards, so an erase shifts only entries already looked at. With slots 3, 4, 5 active
    // and 4, 5, 6 visible, 3 goes here and 6 comes in the next loop.
    for (std::size_t i = activeCells.size(); i-- > 0;) {
        if (contains(visibleIndexes, activeIndexes[i]))
            continue;
        // Must precede the erases, which drop the index and cell pointer it is given.
        RemoveCell(activeIndexes[i], activeCells[i].Cell);
        activeCells.erase(activeCells.begin() + static_cast<std::ptrdiff_t>(i));
        activeIndexes.erase(activeIndexes.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (int v : visibleIndexes) {
        if (contains(activeIndexes, v) || !Delegate_Cells)
            continue;
        SuperScrollView_Cell* cell = Delegate_Cells->GetCell(*this, v);
        // A slot without a cell is not recorded as active, so it is asked for again at the next
        // refresh that finds it visible.
        if (!cell)
            continue;
        activeCells.push_back({v, cell});
        activeIndexes.push_back(v);
    }
    Snap();
    for (std::size_t i = activeCells.size(); i-- > 0;) {
        const int index = activeCells[i].Index;
        // The index is checked against the present size of the rectangles; a cell without one is
        // neither moved nor told to update its layout.
        if (index < 0 || static_cast<std::size_t>(index) >= modified_->size())
            continue;
        const Rect& r = (*modified_)[index];
        if (auto* rt = activeCells[i].Cell->scene_object().get_component<RectTransform>()) {
            rt->set_inset_and_size_from_parent_edge(RectTransform::Edge::Left, r.x, r.width);
            rt->set_inset_and_size_from_parent_edge(RectTransform::Edge::Top, r.y, r.height);
        }
        activeCells[i].Cell->UpdateLayout();
    }
    if (scrollRect)
        lastVelocity = scrollRect->velocity();
}

SuperScrollView_Cell* SuperScrollView_Reference::GetCellView(const engine::Prefab* cellTemplate, int) {
    RectTransform* c = content();
    engine::SceneObject& o = GetSceneObject(cellTemplate, c ? &c->scene_object() : &scene_object());
    auto* cell = o.get_component<SuperScrollView_Cell>();
    // A template lacking the component is reported and given a plain one, so the result is never
    // null.
    if (!cell) {
        SceneObjectExtension::MissingSomething(*this, "SuperScrollView_Cell");
        cell = &o.add_component<SuperScrollView_Cell>();
    }
    return cell;
}

void SuperScrollView_Reference::RemoveCell(int index, SuperScrollView_Cell* cell) {
    if (!cell)
        return;
    // The handler runs before destroy, while the cell can still be read.
    if (OnCellRemoved)
        OnCellRemoved(index, *cell);
    cell->scene_object().destroy();
}

const std::vector<Rect>& SuperScrollView_GridLayout_Reference::Rects_Dynamic(SuperScrollView& sv) {
    // Without a delegate or slots, the last modified rectangles are returned unchanged.
    if (!Delegate || rects.empty())
        return modifiedRects;
    ZoomAll(scroll_rects::Center(sv.VisibleWindowNoPadding()), Delegate->ZoomAmount(sv),
            Delegate->Row_Spacing(sv, 0));
    return modifiedRects;
}
