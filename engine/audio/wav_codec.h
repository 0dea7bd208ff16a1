#pragma once
// 16-bit PCM WAV files of mono float samples (clamped to -1..1).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class WavCodec {
public:
    static std::vector<std::uint8_t> encode(std::span<const float> samples, int sample_rate);
    static bool write(const std::string& path, std::span<const float> samples, int sample_rate);
};

} // namespace engine
