#pragma once
// An offscreen colour (+ depth) target that cameras can render into; pixels can be read back.
#include <cstdint>
#include <vector>

namespace engine {

class RenderTarget {
public:
    RenderTarget(int width, int height) : width_(width), height_(height) {}
    int width() const { return width_; }
    int height() const { return height_; }

    // RGBA8 pixels, rows bottom to top, filled by the backend after rendering.
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Backend-specific handle (framebuffer object), owned by the backend.
    std::uintptr_t backend_handle = 0;

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

} // namespace engine
