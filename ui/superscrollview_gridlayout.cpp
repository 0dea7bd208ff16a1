/*
 * UpdateLayout turns the grid delegate's answers into static rectangles in section order and notes
 * whether their tops are finite and never go down. Rects_Dynamic then writes the zoomed copies
 * and, thanks to that order, can redo just the slots near the window's centre. Rects_Candidates
 * uses the same order to find the slots worth testing by binary search. It leans on the state of
 * the last zoom pass, so it gives no range between a new layout and the next Rects_Dynamic.
 */
#include "ui/superscrollview_gridlayout.h"

#include "ui/superscrollview_rects.h"

#include <algorithm>
#include <cmath>

using engine::Rect;

SuperScrollView_Layout SuperScrollView_GridLayout::UpdateLayout(SuperScrollView& sv) {
    rects.clear();
    // The stored zoom belongs to the old rectangles; dropping it forces a full pass at the next
    // Rects_Dynamic.
    zoomValid_ = false;
    if (!Delegate) {
        modifiedRects.clear();
        return {};
    }
    const ::Direction dir = Direction;
    auto dv = [dir](glm::vec2 v) { return DirectionalVector(dir, v); };

    const Padding P = Delegate->ScrollView_Padding(sv);
    const int n = Delegate->Section_Count(sv);
    const float S = Delegate->Section_Spacing(sv);
    const DirectionalVector M = dv(sv.MainRectSize());
    DirectionalVector pos = dv(P.Start());
    const float avail = M.X() - dv(P.Size()).X();

    for (int s = 0; s < n; ++s) {
        const Padding SP = Delegate->Section_Padding(sv, s);
        // Across the scrolling each section starts again from both paddings, while along it the
        // position carries on from the section before.
        pos.SetX(dv(SP.Start()).X() + dv(P.Start()).X());
        pos.SetY(pos.Y() + dv(SP.Start()).Y());
        const bool even = Delegate->Section_EvenlyDistributeItems(sv, s);
        const bool evenV = Delegate->Section_EvenlyDistributeItems_Vertically(sv, s);
        const int count = Delegate->Item_Count(sv, s);
        DirectionalVector size = dv(Delegate->Item_Size(sv, s));
        const int cols = Delegate->Column_Count(sv, s);
        float H = 0.0f;
        int row = 0;
        DirectionalVector offset = dv(glm::vec2(0.0f));
        if (cols >= 1) {
            const float D = Delegate->Column_Spacing(sv, s);
            const float W = avail - dv(SP.Size()).X();
            H = Delegate->Row_Spacing(sv, s);
            const float fcols = static_cast<float>(cols);
            float G = 0.0f;
            // The spare width goes into the gaps, and the shrink Dp below pays for the spacing D.
            // With W 220, two items of 100 and D 10, G is 10 + 20 ÷ 1 = 30 and Dp is 5, so a row
            // is 95 + 30 + 95 = 220.
            if (cols >= 2)
                G = D + (W - size.X() * fcols) / (fcols - 1.0f);
            float Dp;
            if (even) {
                // Here the two ends count as gaps too. With W 260, two items of 100 and D 10, K is
                // 10 + 60 ÷ 3 = 30 and Dp is 15, so a row is 3 × 30 + 2 × 85 = 260.
                const float K = D + (W - size.X() * fcols) / (fcols + 1.0f);
                G = K;
                offset.SetX(K);
                if (K > 0.0f && evenV) {
                    // The same gap goes above the first row and between rows; the one below the
                    // last row comes from the 2 × offset.Y added at the section's end.
                    offset.SetY(K);
                    H += K;
                }
                Dp = D * (fcols + 1.0f) / fcols;
            } else {
                Dp = D * (fcols - 1.0f) / fcols;
            }
            size.SetX(size.X() - Dp);
            if (evenV)
                size.SetY(size.Y() - Dp);
            int col = 0;
            for (int i = 0; i < count; ++i) {
                const float fcol = static_cast<float>(col);
                const DirectionalVector p = DirectionalVector::Directional(
                    dir, pos.X() + size.X() * fcol + G * fcol + offset.X(),
                    pos.Y() + offset.Y() + (H + size.Y()) * static_cast<float>(row));
                rects.push_back({p.x, p.y, size.x, size.y});
                // The last item never opens a new row, so row ends as the index of the last row in
                // use. Six items in three columns end with row 1, and the section's height then
                // counts two rows with one gap.
                if (col == cols - 1 && i != count - 1) {
                    ++row;
                    col = 0;
                } else {
                    ++col;
                }
            }
        }
        // A section without columns still takes its padding and one row.
        pos.SetY(pos.Y() + size.Y() + (H + size.Y()) * static_cast<float>(row) + dv(SP.End()).Y() +
                 2.0f * offset.Y());
        if (s != n - 1)
            pos.SetY(pos.Y() + S);
    }
    pos.SetY(pos.Y() + dv(P.End()).Y());
    contentSize = DirectionalVector::Directional(dir, M.X(), pos.Y());
    // Keeps both lists the same length; the entries stay zero until Rects_Dynamic fills them.
    modifiedRects.assign(rects.size(), Rect{});

    // The binary searches need tops in rising order. Negative spacing or padding can break it, and
    // a NaN would slip through the plain comparison, hence the finite checks.
    sortedY_ = Direction == ::Direction::Vertical;
    maxHeight_ = 0.0f;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (!std::isfinite(rects[i].y) || !std::isfinite(rects[i].height) ||
            (i > 0 && rects[i].y < rects[i - 1].y))
            sortedY_ = false;
        maxHeight_ = std::max(maxHeight_, std::abs(rects[i].height));
    }

    SuperScrollView_Layout out;
    out.ContentSize = contentSize.Vector();
    out.Horizontal = Direction == ::Direction::Horizontal;
    out.Vertical = Direction == ::Direction::Vertical;
    return out;
}

// With z 1.5, width 100 and no spacing, the slot at the centre grows to 150. Its right neighbour
// has u = 1, so k = 1 and it moves by (1.5 − 1) × 100 ÷ 2 = 25, just the half by which the centre
// slot grew.
Rect SuperScrollView_GridLayout::Zoomed(const Rect& r, glm::vec2 C, float z, float sp) {
    const float dx = r.width + sp, dy = r.height + sp;
    if (dx <= 0.0f || dy <= 0.0f)
        return r;
    const glm::vec2 centre = scroll_rects::Center(r);
    const float u = (centre.x - C.x) / dx;
    const float v = (centre.y - C.y) / dy;
    const float t = std::sqrt(u * u + v * v);
    const float k = z + (1.0f - z) * std::min(t, 1.0f);
    float shift = (z - k) * dx / 2.0f;
    if (u < 0.0f)
        shift = -shift;
    const float gx = r.width * (k - 1.0f) / 2.0f, gy = r.height * (k - 1.0f) / 2.0f;
    return {r.x + shift - gx, r.y + 0.0f - gy, r.width * k, r.height * k};
}

// An empty or reversed range does nothing, and Rects_Dynamic counts on that. Both lists must
// already have the same length.
void SuperScrollView_GridLayout::ZoomRange(std::size_t from, std::size_t to, glm::vec2 C, float z, float sp) {
    for (std::size_t i = from; i < to; ++i)
        modifiedRects[i] = Zoomed(rects[i], C, z, sp);
}

void SuperScrollView_GridLayout::ZoomAll(glm::vec2 C, float z, float sp) {
    modifiedRects.resize(rects.size());
    ZoomRange(0, rects.size(), C, z, sp);
}

void SuperScrollView_GridLayout::NearRange(float y, float sp, std::size_t& first, std::size_t& last) const {
    // A slot is near when |centre.y − y| < height + spacing; beyond that (with a margin for
    // rounding) its v is at least 1, so t ≥ 1 and it takes the far value.
    const float reach = 2.0f * maxHeight_ + std::abs(sp) + 2.0f;
    // With <= as the test, lower_bound finds the first top above the value, so the range holds
    // tops in (y − reach, y + reach]. For height 100 and spacing 10 the reach is 212.
    auto below = [](const Rect& r, float value) { return r.y <= value; };
    first = static_cast<std::size_t>(std::lower_bound(rects.begin(), rects.end(), y - reach, below) -
                                     rects.begin());
    last = static_cast<std::size_t>(std::lower_bound(rects.begin(), rects.end(), y + reach, below) -
                                    rects.begin());
}

const std::vector<Rect>& SuperScrollView_GridLayout::Rects_Dynamic(SuperScrollView& sv) {
    if (!Delegate || rects.empty())
        return modifiedRects;
    const glm::vec2 C = scroll_rects::Center(sv.VisibleWindowNoPadding());
    const float z = Delegate->ZoomAmount(sv);
    const float sp = Delegate->Row_Spacing(sv, 0);
    // Far slots depend on the centre only through the sign of u, that is through C.x; a move
    // along y changes only the slots near the old and the new centre.
    const bool incremental = zoomValid_ && sortedY_ && modifiedRects.size() == rects.size() &&
                             z == zoomAmount_ && sp == zoomSpacing_ && C.x == zoomCentre_.x &&
                             std::isfinite(C.y) && std::isfinite(z) && std::isfinite(sp);
    if (!incremental) {
        ZoomAll(C, z, sp);
        // Remembers which slots this pass left near, so that the next small move knows which ones
        // to put back.
        if (sortedY_ && std::isfinite(C.y))
            NearRange(C.y, sp, nearFirst_, nearLast_);
        else
            nearFirst_ = nearLast_ = 0;
    } else if (C.y != zoomCentre_.y) {
        std::size_t first, last;
        NearRange(C.y, sp, first, last);
        ZoomRange(first, last, C, z, sp);
        // Slots that were near and are not now go back to their far value.
        ZoomRange(nearFirst_, std::min(nearLast_, first), C, z, sp);
        // Going from [10, 20) to [14, 24), the call above resets slots 10 to 13 and this one gets
        // the empty range [24, 20). When the centre moves the other way, this call does the work.
        ZoomRange(std::max(nearFirst_, last), nearLast_, C, z, sp);
        nearFirst_ = first;
        nearLast_ = last;
    }
    // If the centre did not move, neither branch ran and the earlier rectangles still stand.
    zoomValid_ = true;
    zoomCentre_ = C;
    zoomAmount_ = z;
    zoomSpacing_ = sp;
    return modifiedRects;
}

bool SuperScrollView_GridLayout::Rects_Candidates(SuperScrollView&, const Rect& window, std::size_t& first,
                                                  std::size_t& last) {
    if (!zoomValid_ || !sortedY_ || modifiedRects.size() != rects.size() || !std::isfinite(zoomAmount_) ||
        !std::isfinite(window.y) || !std::isfinite(window.height))
        return false;
    // |k − 1| ≤ |z − 1|: a zoomed slot reaches at most maxHeight × |z − 1| ÷ 2 beyond its static
    // extent along y (x moves do not matter here); 1 more for rounding.
    const float grow = maxHeight_ * std::abs(zoomAmount_ - 1.0f) + 1.0f;
    auto below = [](const Rect& r, float value) { return r.y <= value; };
    // The search looks at tops, so the lower bound also goes back by a full slot height to catch
    // slots that start above the window and reach into it. For a window from 500 to 900, height
    // 100 and zoom 1.5, grow is 51 and the tops taken lie in (349, 951].
    first = static_cast<std::size_t>(
        std::lower_bound(rects.begin(), rects.end(), window.y - maxHeight_ - grow, below) - rects.begin());
    last = static_cast<std::size_t>(
        std::lower_bound(rects.begin(), rects.end(), window.y + window.height + grow, below) - rects.begin());
    return true;
}

float SuperScrollView_GridLayout::SnapVelocityThreshold(SuperScrollView& sv) {
    return Delegate ? Delegate->SnapVelocityThreshold(sv) : 0.0f;
}

Padding SuperScrollView_GridLayout::VisibilityPadding(SuperScrollView& sv) {
    return Delegate ? Delegate->VisibilityPadding(sv) : Padding{};
}
