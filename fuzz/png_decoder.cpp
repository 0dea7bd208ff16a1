// Decodes arbitrary bytes as PNG; whatever decodes must encode and decode back to the same pixels.
#include "engine/render/png_codec.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::PngImage image;
    if (!engine::PngCodec::decode(std::span<const std::uint8_t>(data, size), image)) return 0;
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        std::abort();
    std::vector<std::uint8_t> bytes = engine::PngCodec::encode(image.width, image.height, image.rgba);
    engine::PngImage again;
    if (bytes.empty() || !engine::PngCodec::decode(bytes, again) || again.width != image.width ||
        again.height != image.height || again.rgba != image.rgba)
        std::abort();
    return 0;
}
