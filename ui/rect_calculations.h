/*
 * Static helpers that place a RectTransform by anchors and pivot, and measure it in world or
 * screen space. The named variants pass 0, 0.5 or 1 to the X and Y setters, with 0 at the left or
 * bottom edge. Combining one horizontal and one vertical call fixes both axes, for instance
 * FullWidth with Top for a strip along the upper edge.
 */
#pragma once
// Operations on interface rectangles; each leaves the other axis untouched.
#include "engine/platform/screen.h"

#include <glm/glm.hpp>

namespace engine {
class Camera;
class RectTransform;
} // namespace engine

class RectCalculations {
public:
    static void SetAnchorAndPivot_X(engine::RectTransform& rect, float x);
    static void SetAnchorAndPivot_Left(engine::RectTransform& r) { SetAnchorAndPivot_X(r, 0.0f); }
    static void SetAnchorAndPivot_Center(engine::RectTransform& r) { SetAnchorAndPivot_X(r, 0.5f); }
    static void SetAnchorAndPivot_Right(engine::RectTransform& r) { SetAnchorAndPivot_X(r, 1.0f); }
    static void SetAnchorAndPivot_Y(engine::RectTransform& rect, float y);
    static void SetAnchorAndPivot_Bottom(engine::RectTransform& r) { SetAnchorAndPivot_Y(r, 0.0f); }
    static void SetAnchorAndPivot_Middle(engine::RectTransform& r) { SetAnchorAndPivot_Y(r, 0.5f); }
    static void SetAnchorAndPivot_Top(engine::RectTransform& r) { SetAnchorAndPivot_Y(r, 1.0f); }
    static void SetAnchorAndPivot_FullWidth(engine::RectTransform& rect);
    static void SetAnchorAndPivot_FullHeight(engine::RectTransform& rect);
    static void SetOffsetAndSizeDeltaToZero(engine::RectTransform& rect);
    // Stretches over the whole parent: both axes get anchors 0 to 1 and the offsets become zero.
    static void SetAnchors_Full(engine::RectTransform& rect);
    static void SetPadding(engine::RectTransform& rect, float top, float bottom, float left, float right);
    static engine::Rect WorldSpace(const engine::RectTransform& rect);
    static engine::Rect ScreenSpace(const engine::RectTransform& rect, const engine::Camera& camera);
    static engine::Rect RectFromCorners(glm::vec2 bottomLeft, glm::vec2 topRight);
    static glm::vec2 MinimumSquare(glm::vec2 size);
    static glm::vec2 MaximumSquare(glm::vec2 size);
    // Truncates toward zero, so (2.9, -2.9) becomes (2, -2).
    static glm::ivec2 Vector2Int(glm::vec2 v) { return glm::ivec2(v); }
};
