#pragma once
// An offscreen colour (+ depth) target that cameras can render into; pixels can be read back,
// and materials can sample it as a texture.
#include "engine/render/texture.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class RenderTarget : public Texture {
public:
    RenderTarget(int width, int height, bool depth = true);

    bool has_depth() const { return depth_; }

    // RGBA8 pixels, rows bottom to top, filled by Graphics::read_pixels after rendering.
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // A read-back pixel (zero when outside or not read back).
    glm::u8vec4 pixel(int x, int y) const;

    // Backend-specific handle (framebuffer object), owned by the backend.
    std::uintptr_t backend_handle = 0;

private:
    bool depth_;
    std::vector<std::uint8_t> pixels_;
};

} // namespace engine
