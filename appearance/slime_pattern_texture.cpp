/*
 * Paints a square grey mask by asking Sample for the value at each texel centre. Loading repairs
 * the fields and drops the cached image; Texture builds it on request and keeps it until
 * Regenerate. Sample reads the fields live, so after a field changes it can disagree with the
 * cached image until Regenerate is called. Randomness comes from hashing cell coordinates with the
 * seed, so no generator state is carried between calls.
 */
#include "appearance/slime_pattern_texture.h"

#include "engine/assets/asset_fields.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// Each step can be undone, so different inputs give different outputs, and 0 stays 0. Unsigned
// overflow in the products simply wraps.
std::uint32_t hash32(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// 0..1 from three integers.
float hash_unit(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // Nesting makes the argument order matter, so swapping a and b gives another value. The shift
    // leaves 24 bits, which a float holds exactly, and the largest, 16777215, maps to 1.
    return static_cast<float>(hash32(a ^ hash32(b ^ hash32(c))) >> 8) / 16777215.0f;
}

// The % operator keeps the sign of i, so -1 with period 4 gives -1 and is lifted to 3. The period
// must be positive.
int wrap(int i, int period) {
    int m = i % period;
    return m < 0 ? m + period : m;
}

// The slope is 0 at both ends, so neighbouring noise cells meet without a crease.
float fade(float t) {
    return t * t * (3.0f - 2.0f * t);
}

// Value noise on a lattice of period cells across 0..1 (so it tiles), -1..1.
float value_noise(float u, float v, int period, std::uint32_t seed) {
    float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = fade(x - fx), ty = fade(y - fy);
    // Wrapping the corners is what closes the tile: with period 4, u = 0.9 lies in cell 3, whose
    // right corner 4 reads the same value as corner 0.
    auto at = [&](int cx, int cy) {
        return hash_unit(static_cast<std::uint32_t>(wrap(cx, period)),
                         static_cast<std::uint32_t>(wrap(cy, period)), seed);
    };
    float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return (top + (bottom - top) * ty) * 2.0f - 1.0f;
}

// Four octaves of value noise, periods 4, 8, 16, 32; -1..1.
float fbm(float u, float v, std::uint32_t seed) {
    float sum = 0.0f, amplitude = 0.5f, total = 0.0f;
    for (int octave = 0; octave < 4; ++octave) {
        sum += amplitude *
               value_noise(u, v, 4 << octave, seed + static_cast<std::uint32_t>(octave) * 0x9e3779b9U);
        total += amplitude;
        amplitude *= 0.5f;
    }
    // The weights add up to 0.9375, so dividing by them restores the full -1..1 range.
    return sum / total;
}

// A signed distance-like value s (positive inside the pattern) to a mask 0..1 with a soft edge.
float shape(float s, float softness) {
    // The lower limit avoids dividing by 0 and leaves a thin ramp at softness 0. With softness
    // 0.25 and s = 0.1, t is 0.35 / 0.5 = 0.7 and the mask about 0.78; s = 0 gives 0.5.
    float w = std::max(softness, 1.0f / 256.0f);
    float t = (s + w) / (2.0f * w);
    t = t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f; // not-a-number gives 0
    return fade(t);
}

// Whole wave numbers along u and v, so that stripes tile.
void wave_vector(float frequency, float angleDegrees, float& kx, float& ky) {
    float a = angleDegrees * (kTwoPi / 360.0f);
    // Rounding bends the direction a little: frequency 4 at 30 degrees gives 3.46 and 2, so the
    // waves are 3 and 2. A low frequency such as 0.4 rounds to 0 both ways and would leave a flat
    // mask, hence the single wave along u.
    kx = std::round(frequency * std::cos(a));
    ky = std::round(frequency * std::sin(a));
    if (kx == 0.0f && ky == 0.0f)
        kx = 1.0f;
}

void report(const std::string& asset, const std::string& what) {
    engine::Log::error("PATTERN TEXTURE FIELD OUT OF RANGE " + asset + ": " + what);
}

} // namespace

void Slime_Pattern_Texture::describe(engine::AssetFields<Slime_Pattern_Texture>& f) {
    using P = PatternType;
    f.enumeration("Pattern", &Slime_Pattern_Texture::Pattern,
                  {{"Stripes", P::Stripes}, {"Swirl", P::Swirl}, {"Marble", P::Marble}, {"Dots", P::Dots}});
    f.field("Size", &Slime_Pattern_Texture::Size);
    f.field("Frequency", &Slime_Pattern_Texture::Frequency);
    f.field("Angle", &Slime_Pattern_Texture::Angle);
    f.field("Softness", &Slime_Pattern_Texture::Softness);
    f.field("Turbulence", &Slime_Pattern_Texture::Turbulence);
    f.field("Seed", &Slime_Pattern_Texture::Seed);
}

// The constructor and destructor are defined here because texture_ needs the complete Texture2D
// type, which the header only declares.
Slime_Pattern_Texture::Slime_Pattern_Texture() = default;
Slime_Pattern_Texture::~Slime_Pattern_Texture() = default;

void Slime_Pattern_Texture::on_loaded() {
    if (Pattern < PatternType::Stripes || Pattern > PatternType::Dots) {
        report(name, "Pattern " + std::to_string(static_cast<int>(Pattern)) + ", using Stripes");
        Pattern = PatternType::Stripes;
    }
    if (Size < MinSize || Size > MaxSize) {
        int used = std::clamp(Size, MinSize, MaxSize);
        report(name, "Size " + std::to_string(Size) + ", using " + std::to_string(used));
        Size = used;
    }
    if (!std::isfinite(Frequency) || Frequency <= 0.0f) {
        report(name, "Frequency " + std::to_string(Frequency) + ", using 1");
        Frequency = 1.0f;
    }
    // Written as a negated range test so that not-a-number fails it too; clamp alone would pass
    // such a value through, so it becomes 0.25 instead.
    if (!(Softness >= 0.0f && Softness <= 1.0f)) {
        float used = std::isfinite(Softness) ? std::clamp(Softness, 0.0f, 1.0f) : 0.25f;
        report(name, "Softness " + std::to_string(Softness) + ", using " + std::to_string(used));
        Softness = used;
    }
    if (!std::isfinite(Angle)) {
        report(name, "Angle is not a number, using 0");
        Angle = 0.0f;
    }
    if (!std::isfinite(Turbulence)) {
        report(name, "Turbulence is not a number, using 0");
        Turbulence = 0.0f;
    }
    // Any texture built from earlier field values is dropped, so the next request uses the
    // repaired ones.
    Regenerate();
}

float Slime_Pattern_Texture::Sample(float u, float v) const {
    // The fields are public and can change after loading, so the limits are applied again here
    // without altering them.
    const float softness = std::isfinite(Softness) ? std::clamp(Softness, 0.0f, 1.0f) : 0.25f;
    const float frequency = std::isfinite(Frequency) && Frequency > 0.0f ? Frequency : 1.0f;
    const auto seed = static_cast<std::uint32_t>(Seed);
    switch (Pattern) {
    case PatternType::Swirl: {
        // Arms turning around the centre; Turbulence adds turns from the centre to the rim.
        float dx = u - 0.5f, dy = v - 0.5f;
        // 0 at the centre, 1 at the middle of each side and about 1.41 in the corners.
        float r = 2.0f * std::sqrt(dx * dx + dy * dy);
        float turn = std::atan2(dy, dx) / kTwoPi;
        // The arm count must be whole: turn jumps from 0.5 to -0.5 across the left side, and with
        // 3 arms the phase then jumps by exactly 3, which the sine does not show.
        float arms = std::max(1.0f, std::round(frequency));
        // With Turbulence 0 the phase still gains 1 from centre to rim, which curves the arms; -1
        // cancels that and gives straight spokes.
        float phase = arms * turn + (1.0f + (std::isfinite(Turbulence) ? Turbulence : 0.0f)) * r;
        return shape(std::sin(kTwoPi * phase), softness);
    }
    case PatternType::Marble: {
        float kx, ky;
        wave_vector(frequency, std::isfinite(Angle) ? Angle : 0.0f, kx, ky);
        float bend = std::isfinite(Turbulence) ? Turbulence : 0.0f;
        // The wave numbers and noise periods are whole, so the bent veins still meet at the
        // texture's borders.
        float phase = kx * u + ky * v + bend * fbm(u, v, seed);
        return shape(std::sin(kTwoPi * phase), softness);
    }
    case PatternType::Dots: {
        // One dot per cell of an n × n grid, each moved by its own jitter; cells wrap, so it tiles.
        const int n = std::max(1, static_cast<int>(std::round(frequency)));
        const float x = u * static_cast<float>(n), y = v * static_cast<float>(n);
        const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
        float nearest = 2.0f;
        // Jitter moves a centre by at most 0.2, so a hard dot stays in its cell. At softness 1 its
        // edge fades out to 0.6 from the centre and spills over, so the neighbouring cells are
        // searched too.
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i) {
                const auto hx = static_cast<std::uint32_t>(wrap(cx + i, n));
                const auto hy = static_cast<std::uint32_t>(wrap(cy + j, n));
                // The hash takes the wrapped cell but the position keeps the unwrapped one, so a
                // dot across the border is measured where its repeat would appear.
                float px = static_cast<float>(cx + i) + 0.5f + 0.4f * (hash_unit(hx, hy, seed) - 0.5f);
                // On the diagonal hx equals hy and swapping them changes nothing; the altered seed
                // keeps the two offsets independent there.
                float py =
                    static_cast<float>(cy + j) + 0.5f + 0.4f * (hash_unit(hy, hx, seed ^ 0x5bd1e995U) - 0.5f);
                nearest = std::min(nearest, std::hypot(x - px, y - py));
            }
        constexpr float radius = 0.3f;
        // Scaled to 1 at the dot's centre and 0 at its radius; a distance of 0.15 gives 0.5.
        return shape((radius - nearest) / radius, softness);
    }
    case PatternType::Stripes:
    default: {
        float kx, ky;
        wave_vector(frequency, std::isfinite(Angle) ? Angle : 0.0f, kx, ky);
        return shape(std::sin(kTwoPi * (kx * u + ky * v)), softness);
    }
    }
}

const engine::Texture2D* Slime_Pattern_Texture::Texture() const {
    if (texture_)
        return texture_.get();
    const int size = std::clamp(Size, MinSize, MaxSize);
    auto texture = std::make_unique<engine::Texture2D>(size, size);
    texture->name = name;
    texture->filter = engine::FilterMode::Bilinear;
    // The swirl's opposite edges do not match, so it is clamped rather than repeated.
    texture->wrap = Pattern == PatternType::Swirl ? engine::WrapMode::Clamp : engine::WrapMode::Repeat;
    std::span<std::uint8_t> px = texture->pixels();
    const float inv = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float m = Sample((static_cast<float>(x) + 0.5f) * inv, (static_cast<float>(y) + 0.5f) * inv);
            // Rounds to the nearest step, so a mask of 0.5 becomes 128.
            auto g = static_cast<std::uint8_t>(std::lround(std::clamp(m, 0.0f, 1.0f) * 255.0f));
            std::size_t k = (static_cast<std::size_t>(y) * size + x) * 4;
            px[k] = px[k + 1] = px[k + 2] = g;
            px[k + 3] = 255;
        }
    texture->apply();
    texture_ = std::move(texture);
    return texture_.get();
}

void Slime_Pattern_Texture::Regenerate() {
    texture_.reset();
}

PLUMBIX_ASSET_CLASS(Slime_Pattern_Texture, engine::Asset)
