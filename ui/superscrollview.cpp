/*
 * Scrolls a list while keeping cell objects just for the slots near the visible window.
 * Delegate_Layout supplies the content size and slot rectangles, Delegate_Cells the cells.
 * ReloadLayout applies a new layout and ends in Refresh, which late_update also runs to drop, add
 * and place cells. activeCells, activeIndexes, placed_ and fresh_ are parallel arrays, and
 * slotCell_ maps a slot to its place in them or to -1, so they must change together. Slot
 * rectangles have y growing downwards from the content's top left, while anchored positions have y
 * growing upwards.
 */
#include "ui/superscrollview.h"

#include "ui/superscrollview_cell.h"
#include "ui/superscrollview_rects.h"
#include "ui/superscrollview_scrollrect.h"

#include "core/scene_object_extension.h"
#include "engine/anim/tweens.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

using engine::Rect;
using engine::RectTransform;
using namespace scroll_rects;

const std::vector<Rect> SuperScrollView::kNoRects;

namespace {

// Makes a rectangle fill its parent: with the anchors on opposite corners, a zero size delta means
// the parent's own size.
void stretch(RectTransform& r) {
    r.set_anchors(glm::vec2(0.0f), glm::vec2(1.0f));
    r.set_pivot(glm::vec2(0.5f));
    r.set_size_delta(glm::vec2(0.0f));
    r.set_anchored_position(glm::vec2(0.0f));
}

} // namespace

engine::SceneObject& SuperScrollView::BuildHierarchy(engine::Scene& scene, engine::SceneObject* parent,
                                                     glm::vec2 size) {
    auto& root = scene.create_object("SuperScrollView", parent);
    root.add_component<RectTransform>().set_size_delta(size);
    // Transparent, so that a press between cells still reaches the scroll rect.
    root.add_component<engine::Image>().color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    auto& scroll = root.add_component<SuperScrollView_ScrollRect>();

    auto& viewport = scene.create_object("Viewport", &root);
    auto& mask = viewport.add_component<RectTransform>();
    stretch(mask);
    viewport.add_component<engine::RectMask>();
    auto& content = scene.create_object("Content", &viewport).add_component<RectTransform>();
    // With the pivot in the top left corner, an anchored position of zero shows the start of the
    // list; scrolling on makes x negative and y positive. The size stays zero until ReloadLayout
    // sets it.
    content.set_pivot({0.0f, 1.0f});
    content.set_inset_and_size_from_parent_edge(RectTransform::Edge::Left, 0.0f, 0.0f);
    content.set_inset_and_size_from_parent_edge(RectTransform::Edge::Top, 0.0f, 0.0f);
    scroll.content = &content;
    scroll.viewport = &mask;
    return root;
}

// Caches the parts that BuildHierarchy made, so it has to run after the hierarchy exists. The
// callback holds a plain pointer to this view.
void SuperScrollView::Wire() {
    mainRect = scene_object().get_component<RectTransform>();
    scrollRect = scene_object().get_component<SuperScrollView_ScrollRect>();
    maskRect = scrollRect ? scrollRect->viewport : nullptr;
    if (scrollRect)
        scrollRect->value_changed = [this](glm::vec2 n) { lastNormalizedPosition = n; };
}

SuperScrollView& SuperScrollView::Create(engine::Scene& scene, engine::SceneObject* parent, glm::vec2 size) {
    auto& view = BuildHierarchy(scene, parent, size).add_component<SuperScrollView>();
    view.Wire();
    return view;
}

RectTransform* SuperScrollView::content() const {
    return scrollRect ? scrollRect->content : nullptr;
}

void SuperScrollView::on_create() {}

void SuperScrollView::on_enable() {
    // A value set before the view is enabled is lost here, so a caller that wants whole items must
    // set the flag afterwards.
    hidePartiallyVisibleItems = false;
}

void SuperScrollView::on_disable() {
    if (scene().tearing_down())
        return;
    // RemoveCell may move cells into the pool, so the pool is emptied second; the other order
    // would leave those cells behind.
    ClearAllItems();
    DropPool();
}

void SuperScrollView::on_destroy() {
    // Stopped even while the scene is torn down, since the tween writes to the content rectangle.
    StopTween();
    if (scene().tearing_down())
        return;
    ClearAllItems();
    DropPool();
}

void SuperScrollView::late_update() {
    Refresh();
}

void SuperScrollView::StopTween() {
    tween_.kill();
    tween_ = engine::Tween();
}

// Keeps pointers to the layout's own lists, not copies. Refresh takes them again on each run;
// Delegate_Layout must be set.
void SuperScrollView::TakeRects() {
    original_ = &Delegate_Layout->Rects_Static(*this);
    modified_ = &Delegate_Layout->Rects_Dynamic(*this);
}

bool SuperScrollView::SlotVisible(const Rect& r, const Rect& padded, const Rect& window) const {
    if (!Overlaps(r, padded))
        return false;
    if (!hidePartiallyVisibleItems)
        return true;
    // Both side edges are tested at the window's middle height, so a slot cut off at the left or
    // right is hidden, while one cut off at the top or bottom still counts as visible.
    const float cy = Center(window).y;
    return Contains(window, {r.x, cy}) && Contains(window, {XMax(r), cy});
}

void SuperScrollView::ComputeVisible() {
    visibleIndexes.clear();
    if (modified_->empty())
        return;
    const Rect window = VisibleWindowNoPadding();
    const Rect padded = VisibleWindowPadding();
    const std::vector<Rect>& rects = *modified_;
    std::size_t first = 0, last = rects.size();
    // The layout may narrow the search to the range from first up to, but not including, last. The
    // end is then capped so that the loop stays inside the list; otherwise the whole list is
    // tested.
    if (Delegate_Layout->Rects_Candidates(*this, padded, first, last))
        last = std::min(last, rects.size());
    for (std::size_t i = first; i < last; ++i)
        if (SlotVisible(rects[i], padded, window))
            visibleIndexes.push_back(static_cast<int>(i));
}

void SuperScrollView::Refresh() {
    if (!Delegate_Layout)
        return;
    // The window, read once for the zoom and the visibility tests (each read walks the
    // rectangles up to the canvas).
    frameWindow_ = false;
    window_ = VisibleWindowNoPadding();
    frameWindow_ = true;
    TakeRects();
    const std::size_t n = modified_->size();
    // The slot count changed: the map is rebuilt from the cells still held. When 10 slots become
    // 4, a cell at index 7 gets no entry and the removal loop below drops it as out of range.
    if (slotCell_.size() != n) {
        slotCell_.assign(n, -1);
        seen_.assign(n, 0);
        for (std::size_t i = 0; i < activeIndexes.size(); ++i)
            if (activeIndexes[i] >= 0 && static_cast<std::size_t>(activeIndexes[i]) < n)
                slotCell_[activeIndexes[i]] = static_cast<int>(i);
    }
    ComputeVisible();
    // The cached window ends here, because the delegates and Snap called below may move the
    // content, and a later read has to see the new position.
    frameWindow_ = false;
    ++stamp_;
    // A slot is visible in this pass if its mark equals the current stamp, so raising the stamp
    // makes the old marks invalid without clearing the list.
    for (int v : visibleIndexes)
        seen_[v] = stamp_;

    // Cells whose slot left the window, last first.
    bool removed = false;
    for (std::size_t i = activeCells.size(); i-- > 0;) {
        const int index = activeIndexes[i];
        const bool inRange = index >= 0 && static_cast<std::size_t>(index) < n;
        if (inRange && seen_[index] == stamp_)
            continue;
        if (inRange)
            slotCell_[index] = -1;
        SuperScrollView_Cell* cell = activeCells[i].Cell;
        // The empty pointer marks the entry for the compaction below; erasing here would shift the
        // parallel arrays once for every removed cell.
        activeCells[i].Cell = nullptr;
        removed = true;
        RemoveCell(index, cell);
    }
    // Closes the gaps in one pass and keeps the order. With entries A, removed, C, the last moves
    // to place 1 and slotCell_ of its slot is corrected from 2 to 1.
    if (removed) {
        std::size_t w = 0;
        for (std::size_t i = 0; i < activeCells.size(); ++i) {
            if (!activeCells[i].Cell)
                continue;
            activeCells[w] = activeCells[i];
            activeIndexes[w] = activeIndexes[i];
            placed_[w] = placed_[i];
            fresh_[w] = fresh_[i];
            slotCell_[activeIndexes[w]] = static_cast<int>(w);
            ++w;
        }
        activeCells.resize(w);
        activeIndexes.resize(w);
        placed_.resize(w);
        fresh_.resize(w);
    }

    // Cells for the slots that entered it, in slot order.
    for (int v : visibleIndexes) {
        if (slotCell_[v] >= 0 || !Delegate_Cells)
            continue;
        SuperScrollView_Cell* cell = Delegate_Cells->GetCell(*this, v);
        // The slot keeps its -1, so the delegate is asked again on the next Refresh.
        if (!cell)
            continue;
        slotCell_[v] = static_cast<int>(activeCells.size());
        activeCells.push_back({v, cell});
        activeIndexes.push_back(v);
        placed_.push_back({});
        fresh_.push_back(1);
    }

    // Snap can start a scroll that calls Refresh again from inside this one. It therefore runs
    // when the arrays are consistent, and the rectangles are read after it, since the inner run
    // may have taken new ones. The inner run does not snap again, because scrollState is Scrolling
    // by then.
    Snap();

    // Placement, last first; a cell whose rectangle did not change stays where it is.
    const std::vector<Rect>& rects = *modified_;
    for (std::size_t i = activeCells.size(); i-- > 0;) {
        const int index = activeIndexes[i];
        if (index < 0 || static_cast<std::size_t>(index) >= rects.size())
            continue;
        const Rect& r = rects[index];
        // The fresh flag forces the first placement, since a slot's rectangle could happen to
        // equal the default value stored in placed_.
        if (fresh_[i] || !(placed_[i] == r)) {
            Place(*activeCells[i].Cell, r, fresh_[i] != 0);
            placed_[i] = r;
            fresh_[i] = 0;
        }
        activeCells[i].Cell->UpdateLayout();
    }
    if (scrollRect)
        lastVelocity = scrollRect->velocity();
}

void SuperScrollView::Place(SuperScrollView_Cell& cell, const Rect& r, bool fresh) {
    RectTransform* rt = cell.rect();
    if (!rt)
        return;
    // What the insets from the left and the top edges give, set at once.
    const glm::vec2 p = rt->pivot();
    const glm::vec2 size(r.width, r.height);
    // Measured from the parent's top left corner to the cell's pivot, with y turned upwards. A
    // slot at (100, 200) of size 50 by 80 with a centred pivot gives (125, -240).
    const glm::vec2 at(r.x + r.width * p.x, -r.y - r.height * (1.0f - p.y));
    const glm::vec2 corner(0.0f, 1.0f);
    if (fresh || rt->anchor_min() != corner || rt->anchor_max() != corner || rt->size_delta() != size) {
        rt->set_layout({corner, corner, p, size, at});
        return;
    }
    // A move does not lay out the children.
    rt->set_anchored_position(at);
}

void SuperScrollView::RemoveCell(int index, SuperScrollView_Cell* cell) {
    if (!cell)
        return;
    // Told first, while the cell still has its content and is neither reset nor destroyed.
    if (OnCellRemoved)
        OnCellRemoved(index, *cell);
    // Cells that GetCellView marked as pooled are kept inactive for reuse; others are destroyed.
    // Reusable is checked again because it may have changed since the cell was made.
    if (cell->pooled_ && cell->Reusable && !scene().tearing_down()) {
        cell->PrepareForReuse();
        cell->scene_object().set_active(false);
        pool_.push_back(cell);
        return;
    }
    cell->scene_object().destroy();
}

void SuperScrollView::DropPool() {
    for (SuperScrollView_Cell* c : pool_)
        c->scene_object().destroy();
    pool_.clear();
}

// Leaves the pool alone, so a reload can reuse the cells. slotCell_ has to be emptied as well: its
// entries point into activeCells, and the differing size makes the next Refresh rebuild it.
void SuperScrollView::ClearAllItems() {
    visibleIndexes.clear();
    for (std::size_t i = activeCells.size(); i-- > 0;)
        RemoveCell(activeIndexes[i], activeCells[i].Cell);
    activeCells.clear();
    activeIndexes.clear();
    placed_.clear();
    fresh_.clear();
    slotCell_.clear();
    seen_.clear();
}

engine::SceneObject& SuperScrollView::GetSceneObject(const engine::Prefab* cellTemplate,
                                                     engine::SceneObject* parent) {
    engine::SceneObject& o = SceneObjectExtension::CreateSceneObject(scene(), cellTemplate, parent);
    o.transform().local_scale = glm::vec3(1.0f);
    return o;
}

// Takes a matching cell from the pool, the most recently stored first, or makes a new instance. A
// reused cell gets back the name and transform recorded when it was made, so nothing of its former
// slot's placement remains.
SuperScrollView_Cell* SuperScrollView::GetCellView(const engine::Prefab* cellTemplate, int) {
    RectTransform* c = content();
    engine::SceneObject* parent = c ? &c->scene_object() : &scene_object();
    for (std::size_t i = pool_.size(); i-- > 0;) {
        SuperScrollView_Cell* cell = pool_[i];
        // The recorded values belong to one template, and a cell under another parent would be
        // placed in the wrong rectangle.
        if (cell->pristine_.cellTemplate != cellTemplate || cell->scene_object().parent() != parent)
            continue;
        pool_.erase(pool_.begin() + static_cast<std::ptrdiff_t>(i));
        const SuperScrollView_Cell::Pristine& p = cell->pristine_;
        engine::SceneObject& o = cell->scene_object();
        if (o.name() != p.name)
            o.set_name(p.name);
        if (RectTransform* rt = cell->rect())
            rt->set_layout({p.anchorMin, p.anchorMax, p.pivot, p.sizeDelta, p.anchoredPosition});
        // Just z is restored by hand, since the anchored position set above already determines x
        // and y.
        o.transform().local_position.z = p.localPosition.z;
        o.transform().local_scale = p.localScale;
        o.transform().local_rotation = p.localRotation;
        // Last among its siblings, where a new instance would be.
        o.set_sibling_index(static_cast<int>(parent->child_count()) - 1);
        // Activated last, so the cell wakes up with its restored transform and not with that of
        // its former slot.
        o.set_active(true);
        return cell;
    }
    engine::SceneObject& o = GetSceneObject(cellTemplate, parent);
    auto* cell = o.get_component<SuperScrollView_Cell>();
    if (!cell) {
        SceneObjectExtension::MissingSomething(*this, "SuperScrollView_Cell");
        cell = &o.add_component<SuperScrollView_Cell>();
    }
    cell->FindParts();
    // Recorded before the caller gets the cell and can change it. Without a template there is
    // nothing to match later, so such a cell stays out of the pool.
    if (cell->Reusable && cellTemplate) {
        SuperScrollView_Cell::Pristine& p = cell->pristine_;
        p.cellTemplate = cellTemplate;
        p.name = o.name();
        if (auto* rt = o.get_component<RectTransform>()) {
            p.anchorMin = rt->anchor_min();
            p.anchorMax = rt->anchor_max();
            p.pivot = rt->pivot();
            p.sizeDelta = rt->size_delta();
            p.anchoredPosition = rt->anchored_position();
        }
        p.localPosition = o.transform().local_position;
        p.localScale = o.transform().local_scale;
        p.localRotation = o.transform().local_rotation;
        cell->pooled_ = true;
    }
    return cell;
}

// Scrolling.

glm::vec2 SuperScrollView::ScrollRectPosition() const {
    RectTransform* c = content();
    return c ? c->anchored_position() : glm::vec2(0.0f);
}

void SuperScrollView::SetScrollRectPosition(glm::vec2 position) {
    if (RectTransform* c = content())
        c->set_anchored_position(position);
}

// Replaces a running scroll. The position is used as given, without clamping; ScrollToIndex clamps
// before it calls this.
void SuperScrollView::ScrollToPosition(glm::vec2 position, bool animated) {
    StopTween();
    RectTransform* c = content();
    if (animated) {
        scrollState = ScrollState::Scrolling;
        if (c)
            tween_ = engine::Tweens::of(scene()).to<glm::vec2>(
                {c, engine::TweenProperty::AnchoredPosition, c}, c->anchored_position(), position,
                kScrollDuration, [](void* o, const glm::vec2& v) {
                    static_cast<RectTransform*>(o)->set_anchored_position(v);
                });
    } else {
        scrollState = ScrollState::Idle;
        if (c)
            c->set_anchored_position(position);
    }
    // Brings the cells up to date at once instead of at the next late_update. After a jump the
    // state is Idle, so a layout with a snap threshold may start a snap from here.
    Refresh();
}

void SuperScrollView::ScrollToIndex(int index, bool animated, ScrollPosition scrollPosition) {
    // Remaining velocity would otherwise work against the new position.
    if (scrollRect)
        scrollRect->stop_movement();
    glm::vec2 pivot(0.5f);
    if (scrollPosition == ScrollPosition::Start)
        pivot = glm::vec2(0.0f);
    else if (scrollPosition == ScrollPosition::End)
        pivot = glm::vec2(1.0f);
    ScrollToPosition(ScrollPosition_Clamped(ScrollPosition_Index(index, pivot, scrollPosition)), animated);
}

// Gives the offset that puts the pivot point of the slot on the matching point of the view, still
// with y downwards and not limited to the content. In a view 400 high, End for a slot at y 600
// with height 200 gives 400 - 800 = -400.
glm::vec2 SuperScrollView::ScrollPosition_Index(int index, glm::vec2 pivot, ScrollPosition scrollPosition) {
    glm::vec2 anchor(0.0f);
    if (scrollPosition == ScrollPosition::End)
        anchor = MainRectSize();
    else if (scrollPosition == ScrollPosition::Middle)
        anchor = MainRectSize() * 0.5f;
    const std::vector<Rect>& rects = Delegate_Layout ? Delegate_Layout->Rects_Static(*this) : *original_;
    // An unknown index gives an offset of zero or more, which ScrollPosition_Clamped turns into
    // the start of the list.
    if (index < 0 || static_cast<std::size_t>(index) >= rects.size())
        return anchor;
    const Rect& r = rects[index];
    return anchor - glm::vec2(r.x + (XMax(r) - r.x) * pivot.x, r.y + (YMax(r) - r.y) * pivot.y);
}

glm::vec2 SuperScrollView::ScrollPosition_Clamped(glm::vec2 p) const {
    RectTransform* c = content();
    const glm::vec2 contentSize = c ? c->size() : glm::vec2(0.0f);
    const glm::vec2 main = MainRectSize();
    const float mx = std::max(0.0f, contentSize.x - main.x);
    const float my = std::max(0.0f, contentSize.y - main.y);
    // Limits the offset to the part of the content that exceeds the view and turns y upwards. With
    // content 1000 and view 400 high, y may run from -600 to 0, so -400 becomes an anchored y of
    // 400. Content smaller than the view stays at zero.
    return {std::clamp(p.x, -mx, 0.0f), -std::clamp(p.y, -my, 0.0f)};
}

void SuperScrollView::ReloadLayout() {
    if (!Delegate_Layout)
        return;
    ClearAllItems();
    // Read before the content is resized, because the insets of zero below move it back to the
    // start.
    const glm::vec2 remembered = ScrollRectPosition();
    layout = Delegate_Layout->UpdateLayout(*this);
    // The hook may replace the computed layout, so it runs before the scroll axes and the content
    // size are taken from it.
    if (OnLayout)
        layout = OnLayout(layout);
    if (scrollRect) {
        scrollRect->horizontal = layout.Horizontal;
        scrollRect->vertical = layout.Vertical;
    }
    if (RectTransform* c = content()) {
        c->set_inset_and_size_from_parent_edge(RectTransform::Edge::Left, 0.0f, layout.ContentSize.x);
        c->set_inset_and_size_from_parent_edge(RectTransform::Edge::Top, 0.0f, layout.ContentSize.y);
    }
    visibleIndexes.clear();
    // Restores the old place, and the Refresh inside it creates the cells for the new layout.
    ScrollToPosition(remembered, false);
}

// Snap and state.

void SuperScrollView::Snap() {
    snapThreshold = Delegate_Layout->SnapVelocityThreshold(*this);
    if (modified_->empty() || !(snapThreshold > 0.0f))
        return;
    // A drag or a running scroll must not be pulled away. The snap itself sets Scrolling, which
    // also keeps it from starting again on the next frame.
    if (scrollState != ScrollState::Idle && scrollState != ScrollState::DragEnded)
        return;
    const glm::vec2 v = scrollRect ? scrollRect->velocity() : glm::vec2(0.0f);
    // After a drag the content first glides on; the snap waits until its speed has dropped below
    // the threshold.
    if (!(glm::length(v) < snapThreshold))
        return;
    ScrollToIndex(ClosestIndex(), true, ScrollPosition::Middle);
}

void SuperScrollView::on_begin_drag(engine::PointerEventData&) {
    StopTween();
    scrollState = ScrollState::UserDragging;
}

void SuperScrollView::on_drag(engine::PointerEventData&) {
    StopTween();
    scrollState = ScrollState::UserDragging;
}

void SuperScrollView::on_end_drag(engine::PointerEventData&) {
    StopTween();
    // Unlike UserDragging, this state lets Snap act once the content is slow enough.
    scrollState = ScrollState::DragEnded;
    if (OnDragEnded)
        OnDragEnded();
}

void SuperScrollView::EnableUserDragging(bool enable) {
    if (scrollRect)
        scrollRect->EnableUserDragging(enable);
}

void SuperScrollView::SetScrollState(ScrollState state) {
    StopTween();
    scrollState = state;
}

// Queries.

glm::vec2 SuperScrollView::MainRectSize() const {
    return mainRect ? mainRect->size() : glm::vec2(0.0f);
}

Rect SuperScrollView::VisibleWindowNoPadding() const {
    if (frameWindow_)
        return window_;
    const glm::vec2 size = maskRect ? maskRect->size() : glm::vec2(0.0f);
    const glm::vec2 main = mainRect ? mainRect->anchored_position() : glm::vec2(0.0f);
    const glm::vec2 c = ScrollRectPosition();
    const float t = hidePartiallyVisibleItemsThreshold;
    // The window in slot coordinates: with the main rectangle at (0, 0), content at (-50, 300) and
    // a 600 by 400 mask, it starts at (50, 300). The threshold widens it on the four sides.
    return Widened({main.x - c.x, c.y + main.y, size.x, size.y}, t, t, t, t);
}

Rect SuperScrollView::VisibleWindowPadding() {
    const Rect w = VisibleWindowNoPadding();
    if (!Delegate_Layout)
        return w;
    const Padding p = Delegate_Layout->VisibilityPadding(*this);
    return Widened(w, p.Left, p.Top, p.Right, p.Bottom);
}

// Finds the slot whose centre is nearest to the window's centre and remembers it in
// lastClosestIndex. An empty list also gives 0, which is why Snap checks for that beforehand.
int SuperScrollView::ClosestIndex() {
    const std::vector<Rect>& rects = *modified_;
    const glm::vec2 c = Center(VisibleWindowNoPadding());
    int best = 0;
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const glm::vec2 d = Center(rects[i]) - c;
        // Squared distances order the slots just as true ones do, without a square root. On a tie
        // the lower index stays.
        const float distance = glm::dot(d, d);
        if (i == 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    lastClosestIndex = best;
    return best;
}

glm::vec2 SuperScrollView::CenterOfCell(int index) const {
    // The origin stands for an unknown index, so a caller that must tell the two apart has to
    // check the index itself.
    if (index < 0 || static_cast<std::size_t>(index) >= modified_->size())
        return glm::vec2(0.0f);
    return Center((*modified_)[index]);
}

bool SuperScrollView::IndexIsTopMostItem(int target) const {
    const Rect window = VisibleWindowNoPadding();
    const std::vector<Rect>& rects = *modified_;
    int top = -1;
    for (std::size_t i = 0; i < rects.size(); ++i)
        if (Overlaps(rects[i], window) && (top < 0 || rects[i].y < rects[top].y))
            top = static_cast<int>(i);
    return top >= 0 && top == target;
}

bool SuperScrollView::IndexIsPartiallyVisibleInRect(int index, const Rect& rect) const {
    if (index < 0 || static_cast<std::size_t>(index) >= modified_->size())
        return false;
    return Overlaps((*modified_)[index], rect);
}

bool SuperScrollView::IndexIsFullyVisibleInRect(int index, const Rect& rect) const {
    if (!IndexIsPartiallyVisibleInRect(index, rect))
        return false;
    const Rect& r = (*modified_)[index];
    // Two opposite corners are enough, because both rectangles are aligned to the axes.
    return Contains(rect, {r.x, r.y}) && Contains(rect, {XMax(r), YMax(r)});
}
