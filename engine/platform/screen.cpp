/*
 * Holds the screen size and safe area in state shared by the whole program, starting at 1080x1920.
 * The safe area is worked out on each read, with simulated insets taking precedence over a custom
 * rectangle, and that over the full screen.
 */
#include "engine/platform/screen.h"

#include <algorithm>

namespace engine {
namespace {
int g_width = 1080;
int g_height = 1920;
bool g_custom_safe = false;
Rect g_safe;
bool g_simulated = false;
float g_insets[4] = {0, 0, 0, 0}; // top, bottom, left, right
} // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
float Screen::dpi() { return 160.0f; }
Rect Screen::safe_area() {
    if (g_simulated) {
        const float w = static_cast<float>(g_width), h = static_cast<float>(g_height);
        // On 1080x1920, insets of 100 at the top and 50 at the bottom give (0, 50, 1080, 1770).
        // Oversized insets shrink the area to zero instead of making it negative.
        const float left = std::min(g_insets[2], w), bottom = std::min(g_insets[1], h);
        return Rect{left, bottom, std::max(0.0f, w - left - g_insets[3]), std::max(0.0f, h - bottom - g_insets[0])};
    }
    return g_custom_safe ? g_safe : Rect{0, 0, static_cast<float>(g_width), static_cast<float>(g_height)};
}
void Screen::set_size(int width, int height) {
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
}
void Screen::simulate_insets(float top, float bottom, float left, float right) {
    auto pos = [](float v) { return v > 0.0f ? v : 0.0f; }; // also turns NaN into 0
    g_insets[0] = pos(top), g_insets[1] = pos(bottom), g_insets[2] = pos(left), g_insets[3] = pos(right);
    g_simulated = g_insets[0] > 0 || g_insets[1] > 0 || g_insets[2] > 0 || g_insets[3] > 0;
}

void Screen::set_safe_area(const Rect& r) {
    g_safe = r;
    // A rectangle without area switches back to the whole screen.
    g_custom_safe = r.width > 0 && r.height > 0;
}

} // namespace engine
