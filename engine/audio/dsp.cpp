/*
 * Computes sound one sample at a time. Oscillator and StateVariableFilter carry state from one
 * call to the next, so each stream of samples needs its own instance and must be drawn in order.
 * Sweep and Envelope keep no running state and can be evaluated at any time position.
 */
#include "engine/audio/dsp.h"

#include <algorithm>
#include <cmath>

namespace engine::dsp {

bool is_noise(Waveform w) {
    return w == Waveform::WhiteNoise || w == Waveform::PinkNoise || w == Waveform::BrownNoise;
}

float Sweep::at(float u) const {
    u = std::clamp(u, 0.0f, 1.0f);
    // A ratio needs both ends above zero; otherwise the sweep is linear. From 100 to 400, the
    // halfway value is 200 exponentially and 250 linearly.
    if (exponential && from > 0.0f && to > 0.0f)
        return from * std::pow(to / from, u);
    return from + (to - from) * u;
}

namespace {
// Correction of a step of height 2 at phase 0, dt the phase increment.
float poly_blep(float t, float dt) {
    // Just after the step: at t = 0 the result is -1, which lifts the saw's -1 to 0, the middle of
    // its jump. With dt = 0 neither branch is taken for a phase in 0..1, so nothing divides by
    // zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}
} // namespace

float Oscillator::next(float hz, float sample_rate) {
    switch (waveform_) {
    case Waveform::WhiteNoise:
        return noise_.bipolar();
    case Waveform::PinkNoise: {
        // Three one-pole stages, scaled to about unit amplitude.
        const float w = noise_.bipolar();
        pink_[0] = 0.99765f * pink_[0] + w * 0.0990460f;
        pink_[1] = 0.96300f * pink_[1] + w * 0.2965164f;
        pink_[2] = 0.57000f * pink_[2] + w * 1.0526913f;
        return (pink_[0] + pink_[1] + pink_[2] + w * 0.1848f) * 0.25f;
    }
    case Waveform::BrownNoise: {
        // Leaky integration of white noise.
        brown_ = brown_ * 0.995f + noise_.bipolar() * 0.1f;
        return brown_ * 3.0f;
    }
    default:
        break;
    }
    // At most half a cycle per sample, so a single subtraction is enough to wrap the phase.
    const float dt = std::clamp(hz / sample_rate, 0.0f, 0.5f);
    const float t = phase_;
    phase_ += dt;
    if (phase_ >= 1.0f)
        phase_ -= 1.0f;
    switch (waveform_) {
    case Waveform::Sine:
        return std::sin(2.0f * kPi * t);
    case Waveform::Saw:
        return 2.0f * t - 1.0f - poly_blep(t, dt);
    case Waveform::Square: {
        float s = t < 0.5f ? 1.0f : -1.0f;
        s += poly_blep(t, dt);
        // The falling edge lies half a cycle later, so its correction uses a shifted phase and the
        // opposite sign.
        float t2 = t + 0.5f;
        if (t2 >= 1.0f)
            t2 -= 1.0f;
        return s - poly_blep(t2, dt);
    }
    case Waveform::Triangle:
        return 1.0f - 4.0f * std::abs(t - 0.5f); // soft harmonics: little aliasing
    default:
        return 0.0f;
    }
}

float StateVariableFilter::process(float x, FilterType type, float cutoff_hz, float q, float sample_rate) {
    if (type == FilterType::None)
        return x;
    // The tangent below grows without bound at half the sample rate, so the cutoff stops short of
    // it: at 44100 Hz the limit is 21609 Hz.
    const float fc = std::clamp(cutoff_hz, 10.0f, sample_rate * 0.49f);
    const float g = std::tan(kPi * fc / sample_rate);
    const float k = 1.0f / std::max(q, 0.05f);
    const float a1 = 1.0f / (1.0f + g * (g + k));
    const float a2 = g * a1;
    const float a3 = g * a2;
    const float v3 = x - ic2_;
    const float v1 = a1 * ic1_ + a2 * v3;
    const float v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    switch (type) {
    case FilterType::LowPass:
        return v2;
    case FilterType::HighPass:
        return x - k * v1 - v2;
    case FilterType::BandPass:
        return k * v1; // unity gain at the centre
    default:
        return x;
    }
}

float Envelope::at(float t, float length) const {
    if (t < 0.0f || t >= length)
        return 0.0f;
    float level;
    // With attack 0 this branch is never entered, which also avoids the division.
    if (t < attack) {
        const float u = t / attack;
        level = u * u * (3.0f - 2.0f * u); // smooth onset
    } else if (t < attack + hold || decay <= 0.0f) {
        level = (t < attack + hold) ? 1.0f : sustain;
    } else {
        const float td = t - attack - hold;
        // -60 dB (a factor 1000, e^-6.91) over the decay time, towards the sustain level.
        level = sustain + (1.0f - sustain) * std::exp(-6.907755f * td / decay);
    }
    const float to_end = length - t;
    // The release scales whatever level was reached, even in the middle of the attack; halfway
    // through it the factor is 0.5.
    if (release > 0.0f && to_end < release) {
        const float u = to_end / release;
        level *= u * u * (3.0f - 2.0f * u);
    }
    return level;
}

} // namespace engine::dsp
