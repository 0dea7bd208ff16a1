#pragma once
// The screen (window or offscreen target) size in pixels and its safe area.
#include <glm/glm.hpp>

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
};

class Screen {
public:
    static int width();
    static int height();
    static Rect safe_area();
    static float dpi();
    static void set_size(int width, int height);
    static void set_safe_area(const Rect& r); // defaults to the whole screen
    // A simulated safe area for the desktop: the screen less these insets in pixels (a notch at
    // the top, a home bar at the bottom), following every size change. Zeros turn it off.
    static void simulate_insets(float top, float bottom, float left = 0, float right = 0);
};

} // namespace engine
