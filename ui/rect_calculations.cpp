/*
 * Sets anchors, pivots and offsets of interface rectangles and turns their corners into plain
 * rectangles. The setters for one axis read back the other coordinate and write it unchanged, so a
 * horizontal and a vertical call can be combined in either order. Anchors are fractions of the
 * parent, with y pointing up.
 */
#include "ui/rect_calculations.h"

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

// Equal minimum and maximum anchors pin the rectangle to one vertical line of the parent, so its
// width no longer follows the parent's.
void RectCalculations::SetAnchorAndPivot_X(engine::RectTransform& r, float x) {
    r.set_anchor_min({x, r.anchor_min().y});
    r.set_anchor_max({x, r.anchor_max().y});
    r.set_pivot({x, r.pivot().y});
}

void RectCalculations::SetAnchorAndPivot_Y(engine::RectTransform& r, float y) {
    r.set_anchor_min({r.anchor_min().x, y});
    r.set_anchor_max({r.anchor_max().x, y});
    r.set_pivot({r.pivot().x, y});
}

void RectCalculations::SetAnchorAndPivot_FullWidth(engine::RectTransform& r) {
    r.set_anchor_min({0.0f, r.anchor_min().y});
    r.set_anchor_max({1.0f, r.anchor_max().y});
    r.set_pivot({0.5f, r.pivot().y});
}

void RectCalculations::SetAnchorAndPivot_FullHeight(engine::RectTransform& r) {
    r.set_anchor_min({r.anchor_min().x, 0.0f});
    r.set_anchor_max({r.anchor_max().x, 1.0f});
    r.set_pivot({r.pivot().x, 0.5f});
}

void RectCalculations::SetOffsetAndSizeDeltaToZero(engine::RectTransform& r) {
    r.set_offset_min({0.0f, 0.0f});
    r.set_offset_max({0.0f, 0.0f});
    r.set_size_delta({0.0f, 0.0f});
}

void RectCalculations::SetAnchors_Full(engine::RectTransform& r) {
    SetAnchorAndPivot_FullHeight(r);
    SetAnchorAndPivot_FullWidth(r);
    SetOffsetAndSizeDeltaToZero(r);
}

// The upper offset is measured from the upper right anchor, so right and top are negated: top 10,
// bottom 20, left 5, right 15 gives offsets (5, 20) and (-15, -10).
void RectCalculations::SetPadding(engine::RectTransform& r, float top, float bottom, float left,
                                  float right) {
    r.set_offset_min({left, bottom});
    r.set_offset_max({-right, -top});
}

engine::Rect RectCalculations::RectFromCorners(glm::vec2 bl, glm::vec2 tr) {
    return {bl.x, bl.y, tr.x - bl.x, tr.y - bl.y};
}

engine::Rect RectCalculations::WorldSpace(const engine::RectTransform& rect) {
    // Corners 0 and 2 are used as bottom left and top right.
    const auto c = rect.world_corners();
    return RectFromCorners(glm::vec2(c[0]), glm::vec2(c[2]));
}

engine::Rect RectCalculations::ScreenSpace(const engine::RectTransform& rect, const engine::Camera& camera) {
    const auto c = rect.world_corners();
    return RectFromCorners(glm::vec2(camera.world_to_screen_point(c[0])),
                           glm::vec2(camera.world_to_screen_point(c[2])));
}

glm::vec2 RectCalculations::MinimumSquare(glm::vec2 s) {
    return glm::vec2(std::min(s.x, s.y));
}
glm::vec2 RectCalculations::MaximumSquare(glm::vec2 s) {
    return glm::vec2(std::max(s.x, s.y));
}
