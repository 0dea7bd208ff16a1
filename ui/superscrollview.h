#pragma once
// A virtualised scroll view: it asks a layout delegate for the content size and the rectangle of
// every slot, asks a cell delegate for the cell of a slot, and keeps cells only for the slots
// inside the visible window (widened by the layout's visibility padding). When a fling slows
// below the layout's snap threshold it glides to centre the closest slot; it scrolls to a slot
// on request.
//
// Coordinates: slot rectangles are in content coordinates, x to the right from the content's
// left edge, y downward from its top edge. The content's anchored position is the scroll
// offset (x 0 or negative, y 0 or positive), so the content's pivot is its top-left corner.
//
// A refresh (once per frame, after the scroll rectangle moved, and after every scroll request):
// zoomed rectangles, visible slots, cells of slots that left the window removed (last first),
// cells made for slots that entered it (in slot order), snap, and every cell placed (last first)
// and its layout part updated. Removed cells of reusable templates are parked and handed out
// again by GetCellView; others are destroyed. SuperScrollView_Reference keeps the plain
// procedure beside this one, and the two agree frame by frame.
//
// Hierarchy made by Create: the view's object (mainRect, this component, the scroll rect and a
// transparent image that catches drags between cells) → "Viewport" (maskRect, clipped) →
// "Content" (the cells).
#include "input/padding.h"
#include "ui/superscrollview_delegates.h"

#include "engine/anim/tween.h"
#include "engine/platform/screen.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Prefab;
class RectTransform;
class Scene;
class SceneObject;
} // namespace engine

class SuperScrollView_Cell;
class SuperScrollView_ScrollRect;

struct SuperScrollView_Layout {
    glm::vec2 ContentSize{0.0f};
    bool Horizontal = false;
    bool Vertical = false;
};

class SuperScrollView : public engine::Component,
                        public engine::BeginDragHandler,
                        public engine::DragHandler,
                        public engine::EndDragHandler {
public:
    enum class ScrollState { Idle = 0, UserDragging = 1, DragEnded = 2, Scrolling = 3 };
    enum class ScrollPosition { Start = 0, Middle = 1, End = 2 };
    using Layout = SuperScrollView_Layout;
    struct IndexedCell {
        int Index = 0;
        SuperScrollView_Cell* Cell = nullptr;
    };
    struct RectPosition {
        int Index = 0;
    };

    static constexpr float kScrollDuration = 0.35f;
    // After the scroll rect (0), before cells that draw from their placed rectangle.
    static constexpr int kLateOrder = 1;

    ISuperScrollView_Delegate_Cell* Delegate_Cells = nullptr;
    ISuperScrollView_Delegate_Layout* Delegate_Layout = nullptr;
    engine::RectTransform* maskRect = nullptr;
    engine::RectTransform* mainRect = nullptr;
    SuperScrollView_ScrollRect* scrollRect = nullptr;

    std::vector<IndexedCell> activeCells;
    std::vector<int> activeIndexes;
    std::vector<int> visibleIndexes;

    std::function<Layout(Layout)> OnLayout;
    std::function<void()> OnDragEnded;
    // Told of every cell removed from a slot (before it is parked or destroyed), in order.
    std::function<void(int index, SuperScrollView_Cell& cell)> OnCellRemoved;

    Layout layout;
    float hidePartiallyVisibleItemsThreshold = 1.0f;
    bool hidePartiallyVisibleItems = false;
    ScrollState scrollState = ScrollState::Idle;
    float snapThreshold = 0.0f;
    // Kept for inspection.
    glm::vec2 lastNormalizedPosition{0.0f};
    glm::vec2 lastVelocity{0.0f};
    int lastClosestIndex = 0;

    // The view's hierarchy under parent, size of the view (the layout size and the window).
    static SuperScrollView& Create(engine::Scene& scene, engine::SceneObject* parent, glm::vec2 size);

    void ReloadData() { ReloadLayout(); }
    virtual void ReloadLayout();
    virtual void Refresh();

    void ScrollToPosition(glm::vec2 position, bool animated);
    void ScrollToIndex(int index, bool animated, ScrollPosition scrollPosition);
    glm::vec2 ScrollPosition_Index(int index, glm::vec2 position, ScrollPosition scrollPosition);
    glm::vec2 ScrollPosition_Clamped(glm::vec2 position) const;
    glm::vec2 ScrollRectPosition() const;
    void SetScrollRectPosition(glm::vec2 position);

    engine::Rect VisibleWindowNoPadding() const;
    engine::Rect VisibleWindowPadding();

    int ClosestIndex();
    RectPosition ClosestRect() { return {ClosestIndex()}; }
    glm::vec2 CenterOfCell(int index) const;
    glm::vec2 MainRectSize() const;
    bool IndexIsTopMostItem(int target) const;
    bool IndexIsPartiallyVisibleInRect(int index, const engine::Rect& rect) const;
    bool IndexIsFullyVisibleInRect(int index, const engine::Rect& rect) const;

    bool IsScrollingToSomething() const { return scrollState == ScrollState::Scrolling; }
    bool UserIsDragging() const { return scrollState == ScrollState::UserDragging; }
    void EnableUserDragging(bool enable);
    void SetHidePartiallyVisibleItems(bool hide) { hidePartiallyVisibleItems = hide; }
    void Idle() { scrollState = ScrollState::Idle; }
    void SetScrollState(ScrollState state);
    // Empties the visible list and removes every cell.
    void ClearAllItems();

    // A new instance of the template under parent, at local position 0 and scale 1, given the
    // parent's render layer and shown.
    engine::SceneObject& GetSceneObject(const engine::Prefab* cellTemplate, engine::SceneObject* parent);
    // The cell for a slot: a parked cell of the same template, restored, or a new instance
    // under the content.
    virtual SuperScrollView_Cell* GetCellView(const engine::Prefab* cellTemplate, int index);

    const std::vector<engine::Rect>& rects_Original() const { return *original_; }
    const std::vector<engine::Rect>& rects_Modified() const { return *modified_; }
    engine::RectTransform* content() const;
    std::size_t PooledCellCount() const { return pool_.size(); }

    void on_begin_drag(engine::PointerEventData& e) override;
    void on_drag(engine::PointerEventData& e) override;
    void on_end_drag(engine::PointerEventData& e) override;

    int late_order() const override { return kLateOrder; }

protected:
    void on_create() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
    bool wants_update() const override { return false; }
    void late_update() override;

    // The hierarchy of Create without the view component; Wire finds its parts.
    static engine::SceneObject& BuildHierarchy(engine::Scene& scene, engine::SceneObject* parent,
                                               glm::vec2 size);
    void Wire();
    void TakeRects();
    void Snap();
    void StopTween();
    // Removes the cell from its slot: told, then parked or destroyed.
    virtual void RemoveCell(int index, SuperScrollView_Cell* cell);
    void ComputeVisible();
    bool SlotVisible(const engine::Rect& r, const engine::Rect& padded, const engine::Rect& window) const;

    static const std::vector<engine::Rect> kNoRects;
    const std::vector<engine::Rect>* original_ = &kNoRects;
    const std::vector<engine::Rect>* modified_ = &kNoRects;
    engine::Tween tween_;

private:
    void Place(SuperScrollView_Cell& cell, const engine::Rect& r, bool fresh);
    void DropPool();

    std::vector<SuperScrollView_Cell*> pool_; // parked, inactive
    // Per slot: the place of its cell in activeCells (-1: none), the refresh that saw it
    // visible, and per cell the rectangle it was last placed at.
    std::vector<int> slotCell_;
    std::vector<std::uint32_t> seen_;
    std::vector<engine::Rect> placed_;
    std::vector<std::uint8_t> fresh_;
    std::uint32_t stamp_ = 0;
    engine::Rect window_{};
    bool frameWindow_ = false; // window_ holds the window of the running refresh
};
