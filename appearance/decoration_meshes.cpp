/*
 * Builds the decoration models from parametric surfaces and attaches them to the variations that
 * name them. Create picks a shape by name and samples one or more surfaces per part into a
 * Builder, whose mesh() turns the result into an engine mesh. All parts share one set of vertex
 * arrays, while each part's own index list becomes a sub-mesh. Install runs Create once per
 * variation, so variations with equal names still get separate meshes.
 */
#include "appearance/decoration_meshes.h"

#include "appearance/slime_decoration_variation.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Geometry gathered part by part.
struct Builder {
    // Parallel arrays: one index addresses a vertex's position, normal and uv, so append only
    // through vertex().
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uv;
    std::vector<std::vector<std::uint32_t>> parts;

    // Must come before the first tri() or surface(), which write to the last part. The call order
    // fixes the sub-mesh numbers.
    void part() { parts.emplace_back(); }
    std::uint32_t vertex(glm::vec3 p, glm::vec3 n, glm::vec2 t) {
        positions.push_back(p);
        normals.push_back(glm::normalize(n));
        uv.push_back(t);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    void tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) { parts.back().insert(parts.back().end(), {a, b, c}); }

    // A surface over (u, v) in [0, 1]², with its normal from finite differences, u wrapping.
    void surface(int nu, int nv, const std::function<glm::vec3(float, float)>& at) {
        // Vertices of earlier surfaces come first in the shared arrays; without this offset a
        // second surface would index into them.
        const std::uint32_t base = static_cast<std::uint32_t>(positions.size());
        for (int j = 0; j <= nv; ++j)
            for (int i = 0; i <= nu; ++i) {
                // Both ends are sampled, so the seam at u = 0 and u = 1 has two columns of
                // vertices and the texture can run to 1 without jumping back.
                const float u = static_cast<float>(i) / nu, v = static_cast<float>(j) / nv;
                const float e = 1e-3f;
                const glm::vec3 p = at(u, v);
                // Steps past 0 and 1 in u, so the function must be periodic there. In v the steps
                // are clamped, giving a one-sided difference at the ends.
                const glm::vec3 du = at(u + e, v) - at(u - e, v);
                glm::vec3 dv = at(u, std::min(v + e, 1.0f)) - at(u, std::max(v - e, 0.0f));
                glm::vec3 n = glm::cross(dv, du);
                // At a pole the whole ring shrinks to a point, du vanishes and the cross product
                // has no direction; normalising it would give NaN. The position serves instead, or
                // a fixed direction if that is zero too.
                if (glm::dot(n, n) < 1e-14f) n = p; // poles
                vertex(p, glm::dot(n, n) < 1e-14f ? glm::vec3(0, 0, -1) : n, {u, v});
            }
        const std::uint32_t row = static_cast<std::uint32_t>(nu + 1);
        for (int j = 0; j < nv; ++j)
            for (int i = 0; i < nu; ++i) {
                // Lower corner of a grid cell. With nu = 20 a row is 21 long, so j = 1, i = 2
                // gives base + 23, and the cell's other corners are +24, +44 and +45.
                const std::uint32_t a = base + static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
                tri(a, a + 1, a + row);
                tri(a + 1, a + row + 1, a + row);
            }
    }

    std::shared_ptr<engine::Mesh> mesh() const {
        auto m = std::make_shared<engine::Mesh>();
        m->set_positions(positions);
        m->set_normals(normals);
        m->set_uv(uv);
        m->set_submesh_count(static_cast<int>(parts.size()));
        for (std::size_t k = 0; k < parts.size(); ++k) m->set_triangles(parts[k], static_cast<int>(k));
        return m;
    }
};

// v runs from the +y pole to the -y pole, so callers scale v down to get a cap: 0.5 * v stops at
// the equator.
glm::vec3 Sphere(float u, float v, glm::vec3 radii) {
    const float phi = 2.0f * Pi * u, theta = Pi * v;
    return glm::vec3(std::sin(theta) * std::cos(phi) * radii.x, std::cos(theta) * radii.y,
                     std::sin(theta) * std::sin(phi) * radii.z);
}

// A superellipsoid: exponent 2 a sphere, larger values a rounded box.
glm::vec3 RoundedBox(float u, float v, float half, float power) {
    const float phi = 2.0f * Pi * u, theta = Pi * v;
    // The power is taken of the magnitude and the sign restored, since a negative base with a
    // fractional exponent is NaN. With power 6, 0.5 grows to 0.79, which pushes points out towards
    // the corners.
    auto sp = [power](float c) { return std::copysign(std::pow(std::abs(c), 2.0f / power), c); };
    return half * glm::vec3(sp(std::sin(theta)) * sp(std::cos(phi)), sp(std::cos(theta)),
                            sp(std::sin(theta)) * sp(std::sin(phi)));
}

// A puffy extrusion of a closed outline r(angle): the outline scaled by cos of the height, so the
// sides bulge and the faces dome, and a thin rim around the widest part.
void Puffy(Builder& b, const std::function<float(float)>& outline, float thickness) {
    b.part();
    b.surface(40, 12, [&](float u, float v) {
        const float a = 2.0f * Pi * u;
        const float t = (v - 0.5f) * Pi;          // −π/2 … π/2 front to back
        // cos(±π/2) comes out a hair below zero, whose power is NaN: the faces' middles would vanish.
        const float s = std::pow(std::max(std::cos(t), 0.0f), 0.45f);
        const float r = outline(a) * s;
        return glm::vec3(r * std::cos(a), r * std::sin(a), std::sin(t) * thickness);
    });
    b.part();
    b.surface(40, 4, [&](float u, float v) {
        const float a = 2.0f * Pi * u;
        const float t = 2.0f * Pi * v;
        // A closed tube of radius 0.035 just outside the outline; its inner side reaches into the
        // body, so no gap shows.
        const float r = outline(a) * 1.02f + 0.035f * std::cos(t);
        return glm::vec3(r * std::cos(a), r * std::sin(a), 0.035f * std::sin(t));
    });
}

float StarOutline(float a) {
    // k is 1 at 90 degrees and every 72 degrees from there, giving radius 1, and -1 midway
    // between, giving 0.62.
    const float k = std::cos(5.0f * (a - Pi / 2.0f)); // points at the top
    return 0.62f + 0.38f * std::pow(0.5f + 0.5f * k, 1.6f);
}

float HeartOutline(float a) {
    // The classic heart curve in polar form, lobes up, normalised to about radius 1.
    const float s = std::sin(a), c = std::cos(a);
    const float r = 0.62f * (1.0f - s) + 0.38f * std::abs(c) * (1.0f + s) * 0.9f;
    // The clamp keeps the radius between 0.45 and 1.11, so the outline cannot collapse onto the
    // origin.
    return 0.45f + 0.55f * std::clamp(1.1f - r * 0.95f + 0.35f * s, 0.0f, 1.2f);
}

} // namespace

std::shared_ptr<engine::Mesh> Decoration_Meshes::Create(const std::string& name) {
    Builder b;
    if (name == "Bead") {
        b.part();
        b.surface(20, 10, [](float u, float v) { return Sphere(u, v, glm::vec3(1.0f)); });
        b.part();
        // Covers 0.12 * 180 = 21.6 degrees around +y, raised 0.03 so that it does not coincide
        // with the bead's surface.
        b.surface(12, 2, [](float u, float v) { return Sphere(u, 0.12f * v, glm::vec3(1.03f)); });
    } else if (name == "Bead_Pearl") {
        b.part();
        b.surface(20, 10, [](float u, float v) { return Sphere(u, v, glm::vec3(1.0f, 0.7f, 1.0f)); });
        b.part();
        b.surface(20, 4, [](float u, float v) {
            const float a = 2.0f * Pi * u, t = 2.0f * Pi * v;
            const float r = 1.0f + 0.08f * std::cos(t);
            return glm::vec3(r * std::cos(a), 0.08f * std::sin(t), r * std::sin(a));
        });
    } else if (name == "Sprinkle") {
        b.part();
        // One band is enough because the side is straight along y. It is left open at y = -1 and 1
        // for the caps.
        b.surface(10, 1, [](float u, float v) {
            const float a = 2.0f * Pi * u;
            return glm::vec3(0.28f * std::cos(a), (v - 0.5f) * 2.0f, 0.28f * std::sin(a));
        });
        b.part();
        for (float end : {1.0f, -1.0f})
            b.surface(10, 3, [end](float u, float v) {
                // Flipping y and z together is a half turn about x, not a mirroring, so the lower
                // cap keeps the triangle winding of the upper.
                const glm::vec3 s = Sphere(u, 0.5f * v, glm::vec3(0.28f));
                return glm::vec3(s.x, end * (1.0f + s.y), s.z * end);
            });
    } else if (name == "JellyCube") {
        b.part();
        b.surface(20, 12, [](float u, float v) { return RoundedBox(u, v, 1.0f, 6.0f); });
        b.part();
        b.surface(16, 8, [](float u, float v) { return RoundedBox(u, v, 0.55f, 4.0f); });
    } else if (name == "Star") {
        Puffy(b, StarOutline, 0.32f);
    } else if (name == "Heart") {
        Puffy(b, HeartOutline, 0.34f);
    } else {
        return nullptr;
    }
    return b.mesh();
}

int Decoration_Meshes::Install(const engine::AssetDatabase& assets) {
    int unknown = 0;
    for (Slime_Decoration_Variation* v : assets.all<Slime_Decoration_Variation>()) {
        // Overwrites any earlier mesh, with null when the name is unknown.
        v->Mesh = Create(v->MeshName);
        if (!v->Mesh) {
            engine::Log::error("MISSING SOMETHING decoration model \"" + v->MeshName + "\" of " + v->name);
            ++unknown;
        }
    }
    return unknown;
}
