/*
 * Converts colours between RGB, HSV, XYZ, Lab and YUV with functions that share only constants.
 * The single-value overloads do the arithmetic, with the RGB and Lab pair chained through XYZ, and
 * the array overloads hand their single-value namesake to one helper. Results are not clamped, so
 * an XYZ or Lab colour outside the sRGB gamut comes back with channels below 0 or above 1.
 */
#include "appearance/color_space.h"

#include <algorithm>
#include <cmath>

namespace ColorSpace {
namespace {

// Agrees with the row sums of the RGBToXYZ matrix times 100 (0.950456 gives 95.05), so RGB white
// gets Lab a and b near 0. Change the two together.
constexpr float kWhiteX = 95.047f, kWhiteY = 100.000f, kWhiteZ = 108.883f;

float to_linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
// Out-of-gamut colours arrive here as negatives; they stay on the straight branch, because a
// fractional power of them would be NaN.
float to_srgb(float c) {
    return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// The straight piece avoids the cube root's unbounded slope at 0 and meets it at the threshold,
// where both give about 0.2069.
float lab_f(float t) {
    return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f;
}
// Tests the cube because that is the value lab_f compared, so both directions switch branch at the
// same point.
float lab_f_inverse(float t) {
    float cube = t * t * t;
    return cube > 0.008856f ? cube : (t - 16.0f / 116.0f) / 7.787f;
}

template <glm::vec4 (*Convert)(const glm::vec4&)>
std::vector<glm::vec4> each(std::span<const glm::vec4> values) {
    std::vector<glm::vec4> out(values.size());
    std::transform(values.begin(), values.end(), out.begin(), Convert);
    return out;
}

} // namespace

glm::vec4 Conversion::RGBToHSV(const glm::vec4& c) {
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    const float range = max - min;
    // Also keeps the divisions by range and, for black, by max away from zero.
    if (range == 0.0f)
        return {0.0f, 0.0f, max, c.a}; // a grey (black included)
    const float s = range / max;
    // Gives 1/2 for the largest channel and 2/3 for the smallest. Orange (1, 0.5, 0) has dg =
    // 0.583 and db = 0.667, so h = 0.083, or 30 degrees.
    auto delta = [&](float channel) { return ((max - channel) / 6.0f + range / 2.0f) / range; };
    const float dr = delta(c.r), dg = delta(c.g), db = delta(c.b);
    float h;
    if (c.r == max)
        h = db - dg;
    else if (c.g == max)
        h = 1.0f / 3.0f + dr - db;
    else
        h = 2.0f / 3.0f + dg - dr;
    // Reds leaning to blue come out negative: magenta (1, 0, 1) gives 0.5 - 0.667 = -0.167, which
    // wraps to 0.833.
    if (h < 0.0f)
        h += 1.0f;
    if (h > 1.0f)
        h -= 1.0f;
    return {h, s, max, c.a};
}

glm::vec4 Conversion::HSVToRGB(const glm::vec4& c) {
    const float hue = c.x, s = c.y, v = c.z;
    if (s == 0.0f)
        return {v, v, v, c.a};
    float h = hue * 6.0f;
    // Hue 1 is the same red as hue 0. Other hues outside 0..1 are not wrapped and end in the
    // default case.
    if (h == 6.0f)
        h = 0.0f;
    const float whole = std::floor(h);
    const int sector = static_cast<int>(whole);
    const float f = h - whole;
    const float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
    case 0:
        return {v, t, p, c.a};
    case 1:
        return {q, v, p, c.a};
    case 2:
        return {p, v, t, c.a};
    case 3:
        return {p, q, v, c.a};
    case 4:
        return {t, p, v, c.a};
    default:
        return {v, p, q, c.a};
    }
}

glm::vec4 Conversion::RGBToXYZ(const glm::vec4& c) {
    const float r = to_linear(c.r), g = to_linear(c.g), b = to_linear(c.b);
    return {(0.412453f * r + 0.357580f * g + 0.180423f * b) * 100.0f,
            (0.212671f * r + 0.715160f * g + 0.072169f * b) * 100.0f,
            (0.019334f * r + 0.119193f * g + 0.950227f * b) * 100.0f, c.a};
}

glm::vec4 Conversion::XYZToRGB(const glm::vec4& c) {
    const float x = c.x / 100.0f, y = c.y / 100.0f, z = c.z / 100.0f;
    return {to_srgb(3.240479f * x - 1.537150f * y - 0.498535f * z),
            to_srgb(-0.969256f * x + 1.875992f * y + 0.041556f * z),
            to_srgb(0.055648f * x - 0.204043f * y + 1.057311f * z), c.a};
}

glm::vec4 Conversion::XYZToLab(const glm::vec4& c) {
    // Only Y sets L: white has fy = 1, hence L = 100, and equal f values cancel to a = b = 0.
    const float fx = lab_f(c.x / kWhiteX), fy = lab_f(c.y / kWhiteY), fz = lab_f(c.z / kWhiteZ);
    return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz), c.a};
}

glm::vec4 Conversion::LabToXYZ(const glm::vec4& c) {
    const float fy = (c.x + 16.0f) / 116.0f;
    const float fx = c.y / 500.0f + fy;
    const float fz = fy - c.z / 200.0f;
    return {lab_f_inverse(fx) * kWhiteX, lab_f_inverse(fy) * kWhiteY, lab_f_inverse(fz) * kWhiteZ, c.a};
}

glm::vec4 Conversion::RGBToLab(const glm::vec4& c) {
    return XYZToLab(RGBToXYZ(c));
}
glm::vec4 Conversion::LabToRGB(const glm::vec4& c) {
    return XYZToRGB(LabToXYZ(c));
}

glm::vec4 Conversion::RGBToYUV(const glm::vec4& c) {
    // Works on the gamma-encoded channels, without to_linear. The weights sum to 1, so a grey has
    // U = V = 0.
    const float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {y, 0.565f * (c.b - y), 0.713f * (c.r - y), c.a};
}

glm::vec4 Conversion::YUVToRGB(const glm::vec4& c) {
    const float y = c.x, u = c.y, v = c.z;
    return {y + 1.403f * v, y - 0.344f * u - 0.714f * v, y + 1.770f * u, c.a};
}

std::vector<glm::vec4> Conversion::RGBToHSV(std::span<const glm::vec4> v) {
    // The helper's template parameter type selects the single-value overload, so this does not
    // call itself.
    return each<&Conversion::RGBToHSV>(v);
}
std::vector<glm::vec4> Conversion::HSVToRGB(std::span<const glm::vec4> v) {
    return each<&Conversion::HSVToRGB>(v);
}
std::vector<glm::vec4> Conversion::RGBToXYZ(std::span<const glm::vec4> v) {
    return each<&Conversion::RGBToXYZ>(v);
}
std::vector<glm::vec4> Conversion::XYZToRGB(std::span<const glm::vec4> v) {
    return each<&Conversion::XYZToRGB>(v);
}
std::vector<glm::vec4> Conversion::XYZToLab(std::span<const glm::vec4> v) {
    return each<&Conversion::XYZToLab>(v);
}
std::vector<glm::vec4> Conversion::LabToXYZ(std::span<const glm::vec4> v) {
    return each<&Conversion::LabToXYZ>(v);
}
std::vector<glm::vec4> Conversion::RGBToLab(std::span<const glm::vec4> v) {
    return each<&Conversion::RGBToLab>(v);
}
std::vector<glm::vec4> Conversion::LabToRGB(std::span<const glm::vec4> v) {
    return each<&Conversion::LabToRGB>(v);
}
std::vector<glm::vec4> Conversion::RGBToYUV(std::span<const glm::vec4> v) {
    return each<&Conversion::RGBToYUV>(v);
}
std::vector<glm::vec4> Conversion::YUVToRGB(std::span<const glm::vec4> v) {
    return each<&Conversion::YUVToRGB>(v);
}

} // namespace ColorSpace
