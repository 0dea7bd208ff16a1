#pragma once
// Textures: a common base (size, filtering, wrapping) for CPU-filled RGBA8 textures and for
// render targets, so materials can sample either.
#include "engine/core/color.h"
#include "engine/render/gpu_resource.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

class RenderTarget;

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

class Texture : public GpuResource {
public:
    std::string name;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Repeat;

    int width() const { return width_; }
    int height() const { return height_; }

protected:
    Texture(GpuResourceKind kind, int width, int height);
    int width_;
    int height_;
};

// RGBA8 pixels, rows bottom to top. Changes reach the GPU after apply().
class Texture2D : public Texture {
public:
    Texture2D(int width, int height);
    Texture2D(int width, int height, std::span<const std::uint8_t> rgba);

    std::span<std::uint8_t> pixels() { return pixels_; }
    std::span<const std::uint8_t> pixels() const { return pixels_; }
    void set_pixels(std::span<const std::uint8_t> rgba); // must hold width × height × 4 bytes

    Color get_pixel(int x, int y) const;
    void set_pixel(int x, int y, const Color& c);
    void fill(const Color& c);

    // Reallocates to a new size (contents cleared to transparent black).
    void resize(int width, int height);

    void apply() { ++version_; }
    std::uint64_t version() const { return version_; }

    // A copy of a render target's last read-back pixels (Graphics::read_pixels).
    static Texture2D from_render_target(const RenderTarget& target);

    // PNG of the pixels; false (and an error line) when the file cannot be written.
    bool write_png(const std::filesystem::path& path) const;
    std::vector<std::uint8_t> encode_png() const;

private:
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
};

} // namespace engine
