/*
 * A small colour value that converts to and from glm::vec4, blends and compares.
 */
#pragma once
// A colour: four floats 0..1 (red, green, blue, alpha).
#include <glm/glm.hpp>

namespace engine {

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    // Values are stored as given, without clamping; leaving out alpha makes the colour opaque.
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    glm::vec4 vec4() const { return {r, g, b, a}; }
    static Color from(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }

    // Component-wise interpolation with t clamped to 0..1.
    static Color lerp(const Color& a, const Color& b, float t) {
        // With t = 0.25, red going from 0.2 to 0.6 gives 0.3; a t of 1.5 counts as 1.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }

    // Exact float comparison, so a blended colour may differ from a nearly equal constant.
    friend bool operator==(const Color&, const Color&) = default;
};

} // namespace engine
