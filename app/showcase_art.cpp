/*
 * Builds meshes and sprites from formulas alone, with no asset files. The meshes are made of rings
 * of vertices around the y axis, collected in a builder that hands out indices, then joined by
 * triangles whose order makes them face outwards. The sprites are painted pixel by pixel from
 * distance functions in grey values with soft alpha. Both the coin's emboss and the jelly sprite
 * take their outline from the same star function.
 */
#include "showcase_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using engine::Color;
constexpr float kPi = std::numbers::pi_v<float>;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// Smoothstep; e0 may be the larger edge, which gives a falling ramp: smooth(0.32, 0, x) is 1 at x
// = 0 and 0 from x = 0.32 on. Equal edges would divide by zero.
float smooth(float e0, float e1, float x) {
    const float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}
Color mix(const Color& a, const Color& b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

struct MeshBuilder {
    std::vector<glm::vec3> p, n;
    std::vector<Color> c;
    std::vector<std::uint32_t> t;
    std::uint32_t vertex(glm::vec3 pos, glm::vec3 normal, const Color& col) {
        p.push_back(pos);
        // Callers may pass normals of any length except zero, which cannot be normalized.
        n.push_back(glm::normalize(normal));
        c.push_back(col);
        return static_cast<std::uint32_t>(p.size() - 1);
    }
    void tri(std::uint32_t a, std::uint32_t b, std::uint32_t d) { t.insert(t.end(), {a, b, d}); }
    // The corners must go round the outline in order, since the quad is split along the diagonal
    // from a to d.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t d, std::uint32_t e) {
        tri(a, b, d), tri(a, d, e);
    }
    std::unique_ptr<engine::Mesh> build(const char* name) {
        auto m = std::make_unique<engine::Mesh>();
        m->name = name;
        m->set_positions(p);
        m->set_normals(n);
        m->set_colors(c);
        m->set_triangles(t);
        return m;
    }
};

// Radius of a five-pointed star outline at angle a (unit outer radius), with rounded points.
float star_radius(float a, float inner) {
    const float seg = 2.0f * kPi / 5.0f;
    // The offset keeps the value positive for angles down to -2 pi, as fmod would otherwise return
    // a negative remainder. It also puts a point at pi/2: 3 pi over 0.4 pi is 7.5, so f is 0.5
    // here, 0 on the next line, and the radius is 1.
    float f = std::fmod(a + kPi * 2.5f, seg) / seg; // 0..1 across one point
    f = std::abs(f - 0.5f) * 2.0f;                  // 1 at the valleys, 0 at the points
    return inner + (1.0f - inner) * std::pow(1.0f - f, 1.6f);
}

} // namespace

std::unique_ptr<engine::Mesh> ShowcaseArt::coin(float radius, float thickness) {
    const Color face(1.0f, 0.80f, 0.26f), rim(0.96f, 0.62f, 0.14f), emboss(1.0f, 0.90f, 0.45f);
    constexpr int kSeg = 48;
    MeshBuilder b;
    // Thickness is measured between the flat faces. The rims stand a quarter of it higher on each
    // side, so the whole coin is 1.5 times as tall: 0.3 for a thickness of 0.2.
    const float h = thickness * 0.5f;
    const float rim_in = radius * 0.80f;
    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? 1.0f : -1.0f;
        const glm::vec3 up(0, s, 0);
        // Rings from the centre out: star emboss (raised), flat face, the raised rim's inner slope.
        const std::uint32_t centre = b.vertex({0, s * (h + thickness * 0.18f), 0}, up, emboss);
        std::vector<std::uint32_t> star, flat, rim_low, rim_top;
        for (int i = 0; i < kSeg; ++i) {
            const float a = 2.0f * kPi * i / kSeg;
            const glm::vec3 d(std::cos(a), 0, std::sin(a));
            // The star's tips reach 0.55 of the radius and its valleys about 0.25, well inside the
            // flat ring at 0.736. Negating the angle below mirrors the star in z, so the coin
            // turned over about the x axis shows it the same way round.
            const float sr = star_radius(side == 0 ? a : -a, 0.45f) * radius * 0.55f;
            star.push_back(
                b.vertex(d * sr + glm::vec3(0, s * (h + thickness * 0.12f), 0), up + d * 0.35f, emboss));
            flat.push_back(b.vertex(d * (rim_in * 0.92f) + glm::vec3(0, s * h, 0), up, face));
            // The normal leans towards the centre because the surface climbs outwards from here to
            // the rim's top.
            rim_low.push_back(b.vertex(d * rim_in + glm::vec3(0, s * h, 0), up - d * 0.6f, face));
            rim_top.push_back(b.vertex(d * (radius * 0.93f) + glm::vec3(0, s * (h + thickness * 0.25f), 0),
                                       up + d * 0.2f, rim));
        }
        for (int i = 0; i < kSeg; ++i) {
            const int j = (i + 1) % kSeg;
            // Seen from above and from below, the same order of corners turns opposite ways, so
            // the lower side swaps it to keep its triangles facing down.
            auto q = [&](std::vector<std::uint32_t>& in, std::vector<std::uint32_t>& out) {
                if (s > 0)
                    b.quad(in[i], in[j], out[j], out[i]);
                else
                    b.quad(in[i], out[i], out[j], in[j]);
            };
            if (s > 0)
                b.tri(centre, star[j], star[i]);
            else
                b.tri(centre, star[i], star[j]);
            q(star, flat);
            q(flat, rim_low);
            q(rim_low, rim_top);
        }
    }
    // The edge band, its normals bulging a little for a rounded look.
    std::vector<std::uint32_t> top, mid, bottom;
    for (int i = 0; i < kSeg; ++i) {
        const float a = 2.0f * kPi * i / kSeg;
        const glm::vec3 d(std::cos(a), 0, std::sin(a));
        const float yt = h + thickness * 0.25f;
        // These sit exactly on the rim_top vertices but are separate, because the edge needs
        // normals that point outwards instead of up.
        top.push_back(b.vertex(d * (radius * 0.93f) + glm::vec3(0, yt, 0), d + glm::vec3(0, 0.8f, 0), rim));
        mid.push_back(b.vertex(d * radius, d, rim));
        bottom.push_back(
            b.vertex(d * (radius * 0.93f) - glm::vec3(0, yt, 0), d - glm::vec3(0, 0.8f, 0), rim));
    }
    for (int i = 0; i < kSeg; ++i) {
        const int j = (i + 1) % kSeg;
        b.quad(top[i], top[j], mid[j], mid[i]);
        b.quad(mid[i], mid[j], bottom[j], bottom[i]);
    }
    return b.build("Coin");
}

std::unique_ptr<engine::Mesh> ShowcaseArt::slab(const glm::vec3& size, float corner, const Color& top_color,
                                                const Color& side_color) {
    constexpr int kCornerSeg = 8;
    const glm::vec2 half(size.x * 0.5f, size.z * 0.5f);
    // The radius is limited to half the shorter side, or the corner centres would cross over. For
    // a 2 by 1 slab and a corner of 0.8 it becomes 0.5, and the short ends turn into half circles.
    const float r = std::min({corner, half.x, half.y});
    std::vector<glm::vec2> outline, normals;
    const glm::vec2 centres[4] = {{half.x - r, half.y - r},
                                  {-half.x + r, half.y - r},
                                  {-half.x + r, -half.y + r},
                                  {half.x - r, -half.y + r}};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= kCornerSeg; ++i) {
            // Corner c covers the quarter turn starting at c times 90 degrees, so the order of
            // centres must match: c = 1, i = 4 gives 135 degrees, in the -x, +z corner. Both ends
            // of each quarter are included, making 36 points, and neighbouring corners share a
            // normal across the straight side between them.
            const float a = kPi * 0.5f * (c + static_cast<float>(i) / kCornerSeg);
            const glm::vec2 d(std::cos(a), std::sin(a));
            outline.push_back(centres[c] + d * r);
            normals.push_back(d);
        }
    MeshBuilder b;
    const float yt = size.y * 0.5f, yb = -size.y * 0.5f;
    const std::uint32_t centre = b.vertex({0, yt, 0}, {0, 1, 0}, top_color);
    std::vector<std::uint32_t> top, upper, lower;
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 o = outline[i], d = normals[i];
        top.push_back(b.vertex({o.x, yt, o.y}, {0, 1, 0}, top_color));
        // The same place as the top vertex, doubled so that the side has its own normal and a
        // half-mixed colour while the top stays evenly lit.
        upper.push_back(b.vertex({o.x, yt, o.y}, {d.x, 0.35f, d.y}, mix(top_color, side_color, 0.5f)));
        lower.push_back(b.vertex({o.x, yb, o.y}, {d.x, 0, d.y}, side_color));
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        b.tri(centre, top[j], top[i]);
        b.quad(upper[i], upper[j], lower[j], lower[i]);
    }
    return b.build("Slab");
}

namespace {

template <typename F> std::unique_ptr<engine::Texture2D> paint(int w, int h, F f) {
    auto t = std::make_unique<engine::Texture2D>(w, h);
    t->filter = engine::FilterMode::Bilinear;
    t->wrap = engine::WrapMode::Clamp;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->set_pixel(x, y,
                         f(glm::vec2((x + 0.5f) / w * 2.0f - 1.0f, (y + 0.5f) / h * 2.0f - 1.0f), 2.0f / w));
    t->apply();
    return t;
}

} // namespace

std::unique_ptr<engine::Sprite> ShowcaseArt::jelly_star(int size) {
    auto tex = paint(size, size, [](glm::vec2 p, float px) {
        const float a = std::atan2(p.y, p.x) - kPi * 0.5f;
        const float edge = star_radius(a, 0.5f) * 0.92f;
        const float r = glm::length(p);
        const float d = r - edge; // outside > 0
        // The edge fades over one pixel whatever the size: alpha is 0.5 on the outline, 0 half a
        // pixel outside and 1 half a pixel inside.
        const float alpha = clamp01(0.5f - d / px);
        const float depth = clamp01(-d / 0.35f);                       // 0 at the edge, 1 inside
        const float shade = 0.78f + 0.22f * smooth(0.0f, 1.0f, depth); // darker rim
        const glm::vec2 hl = p - glm::vec2(-0.18f, 0.3f);
        // Scaling y by 1.6 flattens the spot to an ellipse reaching 0.32 sideways and 0.2 up and
        // down. Its sum with the shade can pass 1, hence the limit below.
        const float highlight = smooth(0.32f, 0.0f, glm::length(hl * glm::vec2(1.0f, 1.6f))) * 0.75f;
        const float v = std::min(shade + highlight, 1.0f);
        return Color(v, v, v, alpha);
    });
    // The texture is named first, because the sprite takes ownership of it and leaves tex null.
    tex->name = "Jelly Star";
    auto s = std::make_unique<engine::Sprite>(std::move(tex));
    s->name = "Jelly Star";
    return s;
}

std::unique_ptr<engine::Sprite> ShowcaseArt::glossy_disc(int size) {
    auto tex = paint(size, size, [](glm::vec2 p, float px) {
        const float r = glm::length(p);
        const float alpha = clamp01(0.5f - (r - 0.96f) / px);
        // Brightness rises from 0.82 at the rim to full at 0.55 of the half width, and stays full
        // further in.
        const float shade = 0.82f + 0.18f * smooth(0.96f, 0.55f, r);
        const float highlight =
            smooth(0.45f, 0.0f, glm::length((p - glm::vec2(-0.2f, 0.42f)) * glm::vec2(1.0f, 2.2f)));
        const float v = std::min(shade + highlight * 0.6f, 1.0f);
        return Color(v, v, v, alpha);
    });
    tex->name = "Glossy Disc";
    auto s = std::make_unique<engine::Sprite>(std::move(tex));
    s->name = "Glossy Disc";
    return s;
}
