/*
 * Holds texture pixels in CPU memory, four bytes each, row after row, and converts them to and
 * from Color, render targets and PNG. The base constructor settles the size first and pixels_ is
 * sized from the settled values, so the buffer matches the size after construction and after
 * resize(). Writing pixels leaves version() alone until apply() is called; resize() calls it
 * itself.
 */
#include "engine/render/texture.h"

#include "engine/core/log.h"
#include "engine/render/png_codec.h"
#include "engine/render/render_target.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// A size below 1 is logged and becomes 1, so a texture has at least one pixel and the clamps in
// get_pixel() have a valid range.
int checked_size(int v, const char* what) {
    if (v >= 1) return v;
    Log::error(std::string("TEXTURE SIZE ERROR: ") + what + " " + std::to_string(v) + ", using 1");
    return 1;
}
std::uint8_t to_byte(float v) {
    if (!(v > 0.0f)) return 0; // also not-a-number
    if (v >= 1.0f) return 255;
    // Rounds to nearest: 0.5 gives 127.5 and so 128, where a plain cast would give 127.
    return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}
} // namespace

Texture::Texture(GpuResourceKind kind, int width, int height)
    : GpuResource(kind), width_(checked_size(width, "width")), height_(checked_size(height, "height")) {}

Texture2D::Texture2D(int width, int height)
    : Texture(GpuResourceKind::Texture, width, height),
      pixels_(static_cast<std::size_t>(width_) * height_ * 4, 0) {}

Texture2D::Texture2D(int width, int height, std::span<const std::uint8_t> rgba) : Texture2D(width, height) {
    set_pixels(rgba);
}

void Texture2D::set_pixels(std::span<const std::uint8_t> rgba) {
    // A wrong byte count leaves the old pixels untouched.
    if (rgba.size() != pixels_.size()) {
        Log::error("TEXTURE PIXELS ERROR: " + std::to_string(rgba.size()) + " bytes for " +
                   std::to_string(width_) + "x" + std::to_string(height_) + " " + name);
        return;
    }
    std::copy(rgba.begin(), rgba.end(), pixels_.begin());
}

Color Texture2D::get_pixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // At width 10, x 3 and y 2 the pixel starts at byte (2 × 10 + 3) × 4 = 92. The cast makes the
    // product a size_t, not an int.
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Outside the texture this does nothing, whereas get_pixel() reads the nearest edge pixel.
void Texture2D::set_pixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = to_byte(c.r), p[1] = to_byte(c.g), p[2] = to_byte(c.b), p[3] = to_byte(c.a);
}

void Texture2D::fill(const Color& c) {
    const std::uint8_t v[4] = {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)};
    for (std::size_t i = 0; i < pixels_.size(); i += 4) std::copy(v, v + 4, pixels_.begin() + i);
}

void Texture2D::resize(int width, int height) {
    width_ = checked_size(width, "width");
    height_ = checked_size(height, "height");
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
    apply();
}

Texture2D Texture2D::from_render_target(const RenderTarget& target) {
    Texture2D t(target.width(), target.height());
    t.name = target.name;
    // On a mismatch the result keeps the target's size and stays transparent black.
    if (target.pixels().size() == t.pixels_.size())
        std::copy(target.pixels().begin(), target.pixels().end(), t.pixels_.begin());
    else
        Log::error("TEXTURE FROM RENDER TARGET ERROR: no pixels read back " + target.name);
    return t;
}

std::vector<std::uint8_t> Texture2D::encode_png() const { return PngCodec::encode(width_, height_, pixels_); }

bool Texture2D::write_png(const std::filesystem::path& path) const {
    return PngCodec::write_file(path, width_, height_, pixels_);
}

} // namespace engine
