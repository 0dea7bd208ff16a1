#include "engine/platform/screen.h"

namespace engine {
namespace {
int g_width = 1080;
int g_height = 1920;
bool g_custom_safe = false;
Rect g_safe;
} // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
float Screen::dpi() { return 160.0f; }
Rect Screen::safe_area() {
    return g_custom_safe ? g_safe : Rect{0, 0, static_cast<float>(g_width), static_cast<float>(g_height)};
}
void Screen::set_size(int width, int height) {
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
}
void Screen::set_safe_area(const Rect& r) {
    g_safe = r;
    g_custom_safe = r.width > 0 && r.height > 0;
}

} // namespace engine
