#pragma once
// A sound ready to play: mono samples in -1..1 at a sample rate, and whether it loops.
#include <string>
#include <vector>

namespace engine {

struct SoundClip {
    std::string name;
    bool loop = false;
    int sample_rate = 44100;
    std::vector<float> samples;

    double length_seconds() const {
        return sample_rate > 0 ? static_cast<double>(samples.size()) / sample_rate : 0.0;
    }
};

} // namespace engine
