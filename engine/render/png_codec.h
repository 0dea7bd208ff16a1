#pragma once
// PNG encoding and decoding of RGBA8 pixels (rows bottom to top, as the renderer reads them).
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // rows bottom to top
};

class PngCodec {
public:
    // Empty on failure (bad size or pixel count), with error filled.
    static std::vector<std::uint8_t> encode(int width, int height, std::span<const std::uint8_t> rgba,
                                            std::string* error = nullptr);
    static bool decode(std::span<const std::uint8_t> bytes, PngImage& out, std::string* error = nullptr);

    // Writes atomically (temporary file, then rename); false and an error line on failure.
    static bool write_file(const std::filesystem::path& path, int width, int height,
                           std::span<const std::uint8_t> rgba);
    static bool read_file(const std::filesystem::path& path, PngImage& out, std::string* error = nullptr);
};

} // namespace engine
