/*
 * Converts between bottom-up RGBA8 pixels and PNG data through libpng's simplified API. encode and
 * decode work in memory, and write_file and read_file wrap them with file access. Both directions
 * enforce the same pixel limit and use a negative stride to flip the rows. In-memory failures are
 * reported through the optional error string, while write_file logs them.
 */
#include "engine/render/png_codec.h"

#include "engine/core/log.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {
namespace {
// Images larger than this are refused (width × height), against hostile headers.
constexpr std::uint64_t kMaxPixels = 1ull << 26;

void set(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}
} // namespace

std::vector<std::uint8_t> PngCodec::encode(int width, int height, std::span<const std::uint8_t> rgba,
                                           std::string* error) {
    std::vector<std::uint8_t> out;
    // The product is taken in 64 bits so it cannot wrap. 8192 x 8192 is exactly 1 << 26 and still
    // passes. The limit also keeps width * 4 within 1 << 28, which fits the signed stride below.
    if (width <= 0 || height <= 0 || static_cast<std::uint64_t>(width) * height > kMaxPixels) {
        set(error, "bad image size " + std::to_string(width) + "x" + std::to_string(height));
        return out;
    }
    const std::size_t need = static_cast<std::size_t>(width) * height * 4;
    if (rgba.size() != need) {
        set(error, "pixel buffer holds " + std::to_string(rgba.size()) + " bytes, expected " +
                       std::to_string(need));
        return out;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // A negative stride walks the rows from the last one: bottom-up pixels become a top-down file.
    const png_int_32 stride = -static_cast<png_int_32>(width * 4);
    png_alloc_size_t size = 0;
    // With a null buffer libpng only computes the size needed; the second call does the writing.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), stride, nullptr)) {
        set(error, std::string("png: ") + image.message);
        png_image_free(&image);
        return out;
    }
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), stride, nullptr)) {
        set(error, std::string("png: ") + image.message);
        png_image_free(&image);
        out.clear();
        return out;
    }
    // size now holds the bytes actually written, so any excess is trimmed.
    out.resize(size);
    return out;
}

bool PngCodec::decode(std::span<const std::uint8_t> bytes, PngImage& out, std::string* error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Reads only the header, so the dimensions can be checked before pixel memory is allocated.
    if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        set(error, std::string("png: ") + (bytes.empty() ? "no data" : image.message));
        png_image_free(&image);
        return false;
    }
    if (image.width == 0 || image.height == 0 ||
        static_cast<std::uint64_t>(image.width) * image.height > kMaxPixels) {
        set(error, "png: image too large");
        png_image_free(&image);
        return false;
    }
    // Set between the begin and finish calls, this makes libpng convert whatever the file holds,
    // such as grey or palette images, to four 8-bit channels.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(image.width) * image.height * 4);
    const png_int_32 stride = -static_cast<png_int_32>(image.width * 4);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), stride, nullptr)) {
        set(error, std::string("png: ") + image.message);
        png_image_free(&image);
        return false;
    }
    // out is touched only after a full decode, so a failure leaves the caller's image as it was.
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba = std::move(pixels);
    return true;
}

bool PngCodec::write_file(const std::filesystem::path& path, int width, int height,
                          std::span<const std::uint8_t> rgba) {
    std::string error;
    std::vector<std::uint8_t> bytes = encode(width, height, rgba, &error);
    // A successful encode is never empty, since a PNG starts with a signature, so emptiness alone
    // signals failure.
    if (bytes.empty()) {
        Log::error("PNG WRITE ERROR: " + path.string() + " " + error);
        return false;
    }
    std::filesystem::path tmp = path;
    // Staying in the destination's directory lets the rename replace the file without copying
    // across file systems.
    tmp += ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes buffered bytes, so a late failure such as a full disk shows in the check
        // below, before the old file is replaced. A failed open is caught there too.
        f.close();
        if (!f) {
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            Log::error("PNG WRITE ERROR: cannot write " + path.string());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        Log::error("PNG WRITE ERROR: cannot write " + path.string());
        return false;
    }
    return true;
}

bool PngCodec::read_file(const std::filesystem::path& path, PngImage& out, std::string* error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        set(error, "cannot open " + path.string());
        return false;
    }
    // An empty file gives an empty buffer, which decode reports as "no data".
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return decode(bytes, out, error);
}

} // namespace engine
