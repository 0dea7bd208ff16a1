#pragma once
// How a sound is made: layers of sources (oscillators, partials, noise) shaped by a pitch sweep,
// vibrato, a swept filter, tremolo and an envelope, each layer optionally repeated as grains
// with seeded jitter. Looping sounds are rendered so that their end runs into their start.
#include "engine/audio/dsp.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct SoundLayer {
    struct Partial {
        float ratio = 1.0f; // of the layer's pitch
        float gain = 1.0f;
        float decay = 1.0f; // scales the envelope's decay
    };
    struct Repeat {
        int count = 1;
        float interval = 0.0f;     // seconds between grains
        float jitter = 0.0f;       // random shift of each grain, seconds (either way)
        float pitch_jitter = 0.0f; // semitones (either way)
        float gain_jitter = 0.0f;  // 0..1: the lowest gain factor is 1 - gain_jitter
        std::vector<float> notes;  // semitone offsets by grain, cycled
    };

    dsp::Waveform source = dsp::Waveform::Sine;
    float gain = 1.0f;
    float start = 0.0f;   // seconds
    float length = -1.0f; // seconds; negative: to the end of the sound
    dsp::Sweep pitch{440.0f};
    float vibrato_rate = 0.0f;     // Hz
    float vibrato_depth = 0.0f;    // semitones
    std::vector<Partial> partials; // sine sources only; none: a single tone
    dsp::FilterType filter = dsp::FilterType::None;
    dsp::Sweep cutoff{1000.0f};
    float resonance = 0.707f;
    float tremolo_rate = 0.0f;  // Hz
    float tremolo_depth = 0.0f; // 0..1
    dsp::Envelope envelope;
    Repeat repeat;
};

struct SoundRecipe {
    std::string name;
    bool loop = false;
    float length = 0.5f;   // seconds
    float peak_db = -3.0f; // the rendered sound is scaled to this peak
    std::uint32_t seed = 1;
    std::vector<SoundLayer> layers;
};

} // namespace engine
