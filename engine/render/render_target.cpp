/*
 * Sets up a colour target as a clamped texture and looks up single pixels in its read-back buffer.
 */
#include "engine/render/render_target.h"

#include "engine/render/render_target_size.h"

namespace engine {

RenderTarget::RenderTarget(int width, int height, bool depth)
    : Texture(GpuResourceKind::RenderTarget, width, height), depth_(depth) {
    wrap = WrapMode::Clamp;
}

glm::u8vec4 RenderTarget::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
    // The buffer may be empty or short even for valid coordinates. On a 4-wide target, pixel (1,
    // 2) needs bytes 36 to 39.
    if (i + 3 >= pixels_.size()) return {};
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

int render_target_width(const RenderTarget& target) { return target.width(); }
int render_target_height(const RenderTarget& target) { return target.height(); }
} // namespace engine
