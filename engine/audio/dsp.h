#pragma once
// Sound synthesis primitives, one sample at a time: oscillators, noise, a state-variable filter,
// envelopes and parameter sweeps. Deterministic: noise comes from its own seeded generator.
#include <cstdint>

namespace engine::dsp {

constexpr float kPi = 3.14159265358979f;

enum class Waveform { Sine, Triangle, Square, Saw, WhiteNoise, PinkNoise, BrownNoise };

bool is_noise(Waveform w);

// A value that moves from `from` to `to` over 0..1, linearly or exponentially (both ends > 0).
struct Sweep {
    float from = 0.0f;
    float to = 0.0f;
    bool exponential = false;

    Sweep() = default;
    Sweep(float v) : from(v), to(v) {} // NOLINT: a constant
    Sweep(float a, float b, bool exp = false) : from(a), to(b), exponential(exp) {}
    bool constant() const { return from == to; }
    float at(float u) const;
};

// xorshift32: a small generator owned by whoever draws from it.
class Noise32 {
public:
    explicit Noise32(std::uint32_t seed = 1) : state_(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    float uniform() { return (next() >> 8) * (1.0f / 16777216.0f); } // [0, 1)
    float bipolar() { return uniform() * 2.0f - 1.0f; }              // [-1, 1)

private:
    std::uint32_t state_;
};

// Band-limited (polyBLEP) oscillators and coloured noise, amplitude about 1.
class Oscillator {
public:
    Oscillator(Waveform waveform, std::uint32_t seed) : waveform_(waveform), noise_(seed) {}
    // The next sample at frequency hz (ignored by noise) for a sample rate.
    float next(float hz, float sample_rate);
    void set_phase(float phase) { phase_ = phase; }

private:
    Waveform waveform_;
    Noise32 noise_;
    float phase_ = 0.0f;
    float pink_[3] = {0, 0, 0};
    float brown_ = 0.0f;
};

enum class FilterType { None, LowPass, HighPass, BandPass };

// Topology-preserving state-variable filter (trapezoidal integration): stable under fast
// cutoff sweeps. q is the resonance (0.707 flat).
class StateVariableFilter {
public:
    float process(float x, FilterType type, float cutoff_hz, float q, float sample_rate);
    void reset() { ic1_ = ic2_ = 0.0f; }

private:
    float ic1_ = 0.0f, ic2_ = 0.0f;
};

// Attack, hold, decay to a sustain level, and a release over the end of the note. With
// sustain 0 the decay is exponential and reaches -60 dB after `decay` seconds.
struct Envelope {
    float attack = 0.002f;
    float hold = 0.0f;
    float decay = 0.2f;
    float sustain = 0.0f;
    float release = 0.005f;

    // Level at time t (seconds) of a note lasting length seconds.
    float at(float t, float length) const;
};

} // namespace engine::dsp
