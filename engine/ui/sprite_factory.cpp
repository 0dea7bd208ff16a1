/*
 * Draws each shape from a signed distance: a factory method sizes the texture, derives the centre
 * c and half size b, and gives paint() a function of the pixel centre. That function measures the
 * distance to the shape's edge, negative inside, and turns it into alpha through coverage() or
 * smoothstep(). The painted texture then moves into the sprite that owns it, so its name and
 * pixels are set before that point.
 */
#include "engine/ui/sprite_factory.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kMargin = 1; // transparent pixels around a shape, so its edge is anti-aliased

// Signed distance (pixels) from p to a rounded box centred at c with half size b and radius r.
float rounded_box(glm::vec2 p, glm::vec2 c, glm::vec2 b, float r) {
    // q measures from the box shrunk by r. Outside it the length term gives round corners; inside,
    // the min term gives the negative depth. Subtracting r then grows the result back to the full
    // box.
    glm::vec2 q = glm::abs(p - c) - (b - glm::vec2(r));
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// The edge is a ramp one pixel wide: a centre on the edge (d = 0) gives 0.5, half a pixel inside
// gives 1 and half a pixel outside gives 0.
float coverage(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// e0 and e1 must differ, since their difference is the divisor.
float smoothstep(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Fills a w × h texture from a function of the pixel centre giving a colour (straight alpha).
template <typename F> std::unique_ptr<Texture2D> paint(int w, int h, F f) {
    auto t = std::make_unique<Texture2D>(std::max(w, 1), std::max(h, 1));
    t->filter = FilterMode::Bilinear;
    t->wrap = WrapMode::Clamp;
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x)
            t->set_pixel(x, y, f(glm::vec2(x + 0.5f, y + 0.5f)));
    t->apply();
    return t;
}

} // namespace

std::unique_ptr<Sprite> SpriteFactory::rounded_rect(int radius) {
    radius = std::max(radius, 0);
    // Radius 8 gives 20 pixels: c is 10, b is 9, and the straight part reaches one pixel to either
    // side of the centre.
    const int size = 2 * (radius + kMargin) + 2;
    const glm::vec2 c(size * 0.5f), b(size * 0.5f - kMargin);
    auto tex = paint(size, size, [&](glm::vec2 p) {
        return Color(1, 1, 1, coverage(rounded_box(p, c, b, static_cast<float>(radius))));
    });
    tex->name = "Rounded Rect";
    // For radius 8 the border is 10, half of the 20 pixels, so opposite borders meet between two
    // identical middle columns or rows and stretching there shows no seam.
    const float border = static_cast<float>(radius + kMargin + 1);
    auto s = std::make_unique<Sprite>(std::move(tex), glm::vec4(border));
    s->name = "Rounded Rect";
    return s;
}

std::unique_ptr<Sprite> SpriteFactory::rounded_outline(int radius, float width) {
    radius = std::max(radius, 0);
    // A thinner ring would fade out: at 0.5 its middle already reaches only alpha 0.75.
    width = std::max(width, 0.5f);
    const int size = 2 * (radius + kMargin) + 2;
    const glm::vec2 c(size * 0.5f), b(size * 0.5f - kMargin);
    auto tex = paint(size, size, [&](glm::vec2 p) {
        float d = rounded_box(p, c, b, static_cast<float>(radius));
        // Folds the distance around the ring's middle, so the ring lies wholly inside the edge.
        // With width 2, d = -1 is solid, while d = 0 and d = -2 both give 0.5.
        return Color(1, 1, 1, coverage(std::abs(d + width * 0.5f) - width * 0.5f));
    });
    tex->name = "Rounded Outline";
    const float border = static_cast<float>(radius + kMargin + 1);
    auto s = std::make_unique<Sprite>(std::move(tex), glm::vec4(border));
    s->name = "Rounded Outline";
    return s;
}

std::unique_ptr<Sprite> SpriteFactory::circle(int diameter) {
    diameter = std::max(diameter, 1);
    const int size = diameter + 2 * kMargin;
    const glm::vec2 c(size * 0.5f);
    auto tex = paint(size, size, [&](glm::vec2 p) {
        return Color(1, 1, 1, coverage(glm::length(p - c) - diameter * 0.5f));
    });
    tex->name = "Circle";
    auto s = std::make_unique<Sprite>(std::move(tex));
    s->name = "Circle";
    return s;
}

std::unique_ptr<Sprite> SpriteFactory::soft_shadow(int radius, int blur, float opacity) {
    radius = std::max(radius, 0);
    // At least 1, because a blur of 0 would make both ends of the smoothstep range equal.
    blur = std::max(blur, 1);
    // Here blur is the margin: radius 8 and blur 6 give 30 pixels, with b at 9.
    const int size = 2 * (radius + blur) + 2;
    const glm::vec2 c(size * 0.5f), b(size * 0.5f - blur);
    const float o = std::clamp(opacity, 0.0f, 1.0f);
    auto tex = paint(size, size, [&](glm::vec2 p) {
        float d = rounded_box(p, c, b, static_cast<float>(radius));
        // The fade starts a little inside the edge. With blur 10, alpha is o up to 3.5 pixels
        // inside, about 0.83 of o on the edge and 0 from 10 pixels outside.
        return Color(1, 1, 1, o * (1.0f - smoothstep(-0.35f * blur, static_cast<float>(blur), d)));
    });
    tex->name = "Soft Shadow";
    auto s = std::make_unique<Sprite>(std::move(tex), glm::vec4(static_cast<float>(radius + blur + 1)));
    s->name = "Soft Shadow";
    return s;
}

std::unique_ptr<Sprite> SpriteFactory::gradient(int radius, int height, const Color& top,
                                                const Color& bottom) {
    radius = std::max(radius, 0);
    const int margin = radius > 0 ? kMargin : 0; // square corners reach the edge
    const int w = 2 * (radius + margin) + 2;
    // Never shorter than it is wide, so the top and bottom corners both fit.
    const int h = std::max(height, w);
    const glm::vec2 c(w * 0.5f, h * 0.5f), b(w * 0.5f - margin, h * 0.5f - margin);
    auto tex = paint(w, h, [&](glm::vec2 p) {
        float t = (p.y - margin) / std::max(1.0f, h - 2.0f * margin); // 0 at the bottom edge
        Color col = Color::lerp(bottom, top, t);
        // Multiplying keeps the gradient's own transparency. With radius 0 the outermost pixel
        // centres are half a pixel inside, so coverage is 1 and the sides stay solid.
        col.a *= coverage(rounded_box(p, c, b, static_cast<float>(radius)));
        return col;
    });
    tex->name = "Gradient";
    const float border = static_cast<float>(radius + margin + 1);
    auto s = std::make_unique<Sprite>(std::move(tex), glm::vec4(border));
    s->name = "Gradient";
    return s;
}

} // namespace engine
