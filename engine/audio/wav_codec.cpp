/*
 * Builds a whole mono WAV file in memory, a 44-byte header followed by the samples, which write()
 * then saves in one piece.
 */
#include "engine/audio/wav_codec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace engine {

namespace {
// Little-endian fields written in place.
void put(std::uint8_t* at, std::uint32_t v, int bytes) {
    // Shifting gives the lowest byte first on any host: 44100, or 0xAC44, is stored as 44 AC.
    for (int k = 0; k < bytes; ++k)
        at[k] = static_cast<std::uint8_t>(v >> (8 * k));
}
void tag(std::uint8_t* at, const char* t) {
    std::memcpy(at, t, 4);
}
} // namespace

std::vector<std::uint8_t> WavCodec::encode(std::span<const float> samples, int sample_rate) {
    const std::uint32_t data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
    const std::uint32_t rate = static_cast<std::uint32_t>(sample_rate);
    std::vector<std::uint8_t> out(44 + data_bytes);
    std::uint8_t* h = out.data();
    tag(h, "RIFF");
    // Counts what follows this field, the file size less 8: 100 samples make 200 data bytes and a
    // value of 236.
    put(h + 4, 36 + data_bytes, 4);
    tag(h + 8, "WAVE");
    tag(h + 12, "fmt ");
    put(h + 16, 16, 4);
    put(h + 20, 1, 2); // PCM
    put(h + 22, 1, 2); // mono
    put(h + 24, rate, 4);
    // Bytes per second, at two bytes a sample.
    put(h + 28, rate * 2, 4);
    put(h + 32, 2, 2);
    put(h + 34, 16, 2);
    tag(h + 36, "data");
    put(h + 40, data_bytes, 4);
    std::uint8_t* d = h + 44;
    for (float s : samples) {
        // Clamped before scaling, as a louder sample would not fit in 16 bits.
        const float c = std::clamp(s, -1.0f, 1.0f);
        put(d, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0f))), 2);
        d += 2;
    }
    return out;
}

bool WavCodec::write(const std::string& path, std::span<const float> samples, int sample_rate) {
    const auto bytes = encode(samples, sample_rate);
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // False when the file could not be opened or the write failed.
    return static_cast<bool>(f);
}

} // namespace engine
