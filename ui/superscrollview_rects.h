#pragma once
// Rectangle tests in content coordinates (x to the right, y downward; x, y is the top-left
// corner). Overlap is strict: rectangles that only touch do not overlap. A point is inside when
// it is at least the minimum and below the maximum on both axes.
#include "engine/platform/screen.h"

#include <glm/glm.hpp>

namespace scroll_rects {

inline float XMax(const engine::Rect& r) {
    return r.x + r.width;
}
inline float YMax(const engine::Rect& r) {
    return r.y + r.height;
}
inline glm::vec2 Center(const engine::Rect& r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

inline bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    return XMax(a) > b.x && a.x < XMax(b) && YMax(a) > b.y && a.y < YMax(b);
}
inline bool Contains(const engine::Rect& r, glm::vec2 p) {
    return p.x >= r.x && p.x < XMax(r) && p.y >= r.y && p.y < YMax(r);
}
inline engine::Rect Widened(const engine::Rect& r, float left, float top, float right, float bottom) {
    return {r.x - left, r.y - top, r.width + left + right, r.height + top + bottom};
}
inline bool operator==(const engine::Rect& a, const engine::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

} // namespace scroll_rects
