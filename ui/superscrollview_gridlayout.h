#pragma once
// The layout delegate of every item grid: the slot rectangles of a sectioned grid, for vertical
// or horizontal scrolling, from the answers of a grid delegate, and the zoom effect that grows
// the slot at the centre of the window and pushes the others away from it along x.
//
// All vectors are directional (X across, Y along the scrolling), so one procedure serves both
// directions. Per section: its padding, then rows of Column_Count items of Item_Size shrunk so
// that a row exactly fills the width (or, with even distribution, shares the spare width
// equally between the two ends and the gaps); an empty section still takes one row.
//
// Zoom: with C the centre of the window, pitch (dx, dy) = size + row spacing of section 0,
// t = |((centre − C) / pitch)| and k = z + (1 − z) × min(t, 1), a slot is scaled by k about its
// centre and shifted along x by ±(z − k) × dx ÷ 2 (away from the centre column). Only slots
// within one pitch of C along the scrolling take a k other than the far value, so a vertical
// grid recomputes those (and the ones that were near at the last refresh) when the window moved
// along y only; anything else recomputes every slot.
#include "ui/direction.h"
#include "ui/directionalvector.h"
#include "ui/superscrollview.h"
#include "ui/superscrollview_delegates.h"

#include <cstddef>
#include <vector>

class SuperScrollView_GridLayout : public ISuperScrollView_Delegate_Layout {
public:
    ISuperScrollView_GridLayout_Delegate* Delegate = nullptr;
    ::Direction Direction = ::Direction::Vertical;
    DirectionalVector contentSize;
    std::vector<engine::Rect> rects;
    std::vector<engine::Rect> modifiedRects;

    SuperScrollView_Layout UpdateLayout(SuperScrollView& scrollView) override;
    const std::vector<engine::Rect>& Rects_Static(SuperScrollView&) override { return rects; }
    const std::vector<engine::Rect>& Rects_Dynamic(SuperScrollView& scrollView) override;
    float SnapVelocityThreshold(SuperScrollView& scrollView) override;
    Padding VisibilityPadding(SuperScrollView& superScrollView) override;
    // For a vertical grid whose rows go down the content: the slots whose static top lies within
    // reach of the window, the reach widened by the growth of the last zoom pass.
    bool Rects_Candidates(SuperScrollView& scrollView, const engine::Rect& window, std::size_t& first,
                          std::size_t& last) override;

    // The zoomed rectangle of one slot.
    static engine::Rect Zoomed(const engine::Rect& r, glm::vec2 centre, float zoom, float spacing);
    // Every slot zoomed, into modifiedRects.
    void ZoomAll(glm::vec2 centre, float zoom, float spacing);

private:
    void ZoomRange(std::size_t from, std::size_t to, glm::vec2 centre, float zoom, float spacing);
    // Slots whose top lies within reach of y: [first, last).
    void NearRange(float y, float spacing, std::size_t& first, std::size_t& last) const;

    // What the last zoom pass saw.
    bool zoomValid_ = false;
    bool sortedY_ = false;
    float maxHeight_ = 0.0f;
    glm::vec2 zoomCentre_{0.0f};
    float zoomAmount_ = 1.0f, zoomSpacing_ = 0.0f;
    std::size_t nearFirst_ = 0, nearLast_ = 0;
};
