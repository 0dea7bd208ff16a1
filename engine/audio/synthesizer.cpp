/*
 * Renders a recipe by adding the grains of its layers into one float buffer and then finishing
 * that mix: the mean is removed, the ends are crossfaded for a loop or ramped otherwise, and the
 * result is scaled to the peak. render decides each grain's start, pitch and gain, and
 * render_grain produces its samples. Random draws and grain seeds advance in one fixed sequence
 * across the layers, so adding a grain or a draw changes what later ones receive.
 */
#include "engine/audio/synthesizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Periodic modulations and steady tones of a loop are snapped to whole cycles over its length.
float whole_cycles(float hz, float loop_length) {
    if (hz <= 0.0f || loop_length <= 0.0f)
        return hz;
    // At 5.3 Hz a 0.5 s loop holds 2.65 cycles, which rounds to 3 and gives 6 Hz. The minimum of
    // one cycle keeps a slow rate from rounding to 0 Hz.
    return std::max(1.0f, std::round(hz * loop_length)) / loop_length;
}

// The start is in seconds from the beginning of the buffer; a pitch factor of 1 leaves the layer's
// pitch as it is.
struct Grain {
    float start;
    float pitch_factor;
    float gain;
};

void render_grain(const SoundLayer& layer, const Grain& grain, float note_length, bool loop,
                  float loop_length, std::uint32_t seed, float rate, std::vector<float>& out) {
    const int first = static_cast<int>(std::lround(grain.start * rate));
    const int count = static_cast<int>(note_length * rate);
    const bool noise = dsp::is_noise(layer.source);
    // Noise uses one oscillator however many partials are listed; if there are some, the first
    // one's settings apply to it.
    const std::size_t tones = noise || layer.partials.empty() ? 1 : layer.partials.size();
    std::vector<dsp::Oscillator> oscillators;
    oscillators.reserve(tones);
    for (std::size_t k = 0; k < tones; ++k)
        oscillators.emplace_back(layer.source, seed + static_cast<std::uint32_t>(k) * 7919u);
    dsp::StateVariableFilter filter;
    const float vibrato_rate = loop ? whole_cycles(layer.vibrato_rate, loop_length) : layer.vibrato_rate;
    const float tremolo_rate = loop ? whole_cycles(layer.tremolo_rate, loop_length) : layer.tremolo_rate;
    dsp::Sweep pitch = layer.pitch;
    // Only a steady tone lasting to the end is snapped: a sweep has no single period to fit to the
    // loop.
    if (loop && pitch.constant() && layer.length < 0.0f)
        pitch = dsp::Sweep(whole_cycles(pitch.from, loop_length));
    for (int i = 0; i < count; ++i) {
        const int at = first + i;
        if (at < 0)
            continue;
        if (at >= static_cast<int>(out.size()))
            break;
        const float t = static_cast<float>(i) / rate;
        // Position within the note from 0 towards 1, which drives both the pitch and the cutoff
        // sweep.
        const float u = note_length > 0.0f ? t / note_length : 0.0f;
        float hz = pitch.at(u) * grain.pitch_factor;
        // Semitones become a frequency factor: a depth of 1 swings up to 2^(1/12), about 1.059,
        // and down to its inverse.
        if (layer.vibrato_depth != 0.0f)
            hz *= std::exp2(layer.vibrato_depth / 12.0f * std::sin(2.0f * dsp::kPi * vibrato_rate * t));
        float s = 0.0f;
        if (tones == 1 && layer.partials.empty()) {
            s = oscillators[0].next(hz, rate) * layer.envelope.at(t, note_length);
        } else {
            for (std::size_t k = 0; k < tones; ++k) {
                const SoundLayer::Partial& p = layer.partials[k];
                // A copy for each partial, so one partial's decay factor does not build on
                // another's.
                dsp::Envelope e = layer.envelope;
                e.decay *= p.decay;
                s += oscillators[k].next(hz * p.ratio, rate) * p.gain * e.at(t, note_length);
            }
        }
        // The cutoff moves with the grain's pitch factor, so a transposed grain keeps its filter
        // in the same relation to its tone.
        s = filter.process(s, layer.filter, layer.cutoff.at(u) * grain.pitch_factor, layer.resonance, rate);
        // The factor starts at 1 and dips to 1 - depth: a depth of 0.4 moves between 1 and 0.6.
        if (layer.tremolo_depth > 0.0f)
            s *= 1.0f - layer.tremolo_depth * 0.5f * (1.0f - std::cos(2.0f * dsp::kPi * tremolo_rate * t));
        out[at] += s * layer.gain * grain.gain;
    }
}

} // namespace

SoundClip Synthesizer::render(const SoundRecipe& recipe, int sample_rate) {
    SoundClip clip;
    clip.name = recipe.name;
    clip.loop = recipe.loop;
    clip.sample_rate = sample_rate;
    const float rate = static_cast<float>(sample_rate);
    // At least one sample, so the mean below never divides by zero.
    const int n = std::max(1, static_cast<int>(std::lround(recipe.length * rate)));
    // Half the loop is the limit: at 44100 Hz a 0.1 s loop has 4410 samples and gets an overlap of
    // 2205 rather than about 2646.
    const int overlap = recipe.loop ? std::min(n / 2, static_cast<int>(kLoopCrossfade * rate)) : 0;
    std::vector<float> mix(static_cast<std::size_t>(n + overlap), 0.0f);
    const float total = static_cast<float>(mix.size()) / rate;

    dsp::Noise32 random(recipe.seed * 2654435761u + 1u);
    std::uint32_t layer_seed = recipe.seed;
    for (const SoundLayer& layer : recipe.layers) {
        const int grains = std::max(layer.repeat.count, 1);
        for (int g = 0; g < grains; ++g) {
            Grain grain;
            // The three draws of a grain happen even when their jitter is 0, so turning one jitter
            // on leaves the values for the others unchanged.
            grain.start = layer.start + g * layer.repeat.interval + layer.repeat.jitter * random.bipolar();
            if (recipe.loop) {
                // Grains of a loop stay inside one cycle.
                grain.start = std::fmod(grain.start, recipe.length);
                // fmod keeps the sign: -0.1 s in a 2 s loop has to become 1.9 s.
                if (grain.start < 0.0f)
                    grain.start += recipe.length;
            }
            grain.start = std::max(grain.start, 0.0f);
            float semitones = layer.repeat.pitch_jitter * random.bipolar();
            if (!layer.repeat.notes.empty())
                semitones += layer.repeat.notes[g % layer.repeat.notes.size()];
            grain.pitch_factor = std::exp2(semitones / 12.0f);
            grain.gain = 1.0f - layer.repeat.gain_jitter * random.uniform();
            // An open-ended layer runs through the overlap too, which gives the crossfade
            // something to fold back.
            const float note_length = layer.length >= 0.0f ? layer.length : total - grain.start;
            render_grain(layer, grain, note_length, recipe.loop, recipe.length, ++layer_seed * 40503u, rate,
                         mix);
        }
    }

    // Remove any offset (noise integrators drift) before the ends are shaped.
    double mean = 0.0;
    for (float s : mix)
        mean += s;
    mean /= static_cast<double>(mix.size());
    for (float& s : mix)
        s -= static_cast<float>(mean);
    clip.samples.assign(mix.begin(), mix.begin() + n);
    if (recipe.loop) {
        // The overlap past the end fades out over the loop's start while the start fades in:
        // the last sample runs on into the first as it did in the rendering.
        for (int i = 0; i < overlap; ++i) {
            // Sine and cosine weights keep their squares summing to 1, so the level holds through
            // the fade; at its middle both are about 0.707.
            const float u = (static_cast<float>(i) + 0.5f) / overlap;
            const float in = std::sin(0.5f * dsp::kPi * u), out = std::cos(0.5f * dsp::kPi * u);
            clip.samples[i] = mix[i] * in + mix[n + i] * out;
        }
    } else {
        // Short ramps keep the ends at rest.
        const int ramp_in = std::min(n / 4, static_cast<int>(0.0005f * rate));
        const int ramp_out = std::min(n / 4, static_cast<int>(0.004f * rate));
        for (int i = 0; i < ramp_in; ++i)
            clip.samples[i] *= static_cast<float>(i) / ramp_in;
        for (int i = 0; i < ramp_out; ++i)
            clip.samples[n - 1 - i] *= static_cast<float>(i) / ramp_out;
    }
    // Scale to the authored peak.
    float peak = 0.0f;
    for (float s : clip.samples)
        peak = std::max(peak, std::abs(s));
    // A silent mix stays silent instead of dividing by zero. Otherwise -3 dB, for example, gives a
    // peak of about 0.708.
    if (peak > 0.0f) {
        const float scale = std::pow(10.0f, recipe.peak_db / 20.0f) / peak;
        for (float& s : clip.samples)
            s *= scale;
    }
    return clip;
}

} // namespace engine
