/*
 * Computes profiles as (radius, height) points and spins them into meshes. The order of the points
 * decides which side is outside: Lathe takes the normal to the right of the direction of travel,
 * so an outer wall runs upwards and an inner wall downwards. Profiles start and end on the axis,
 * at radius 0, to close the surface.
 */
#include "making_meshes.h"

#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float Pi = 3.14159265358979f;
} // namespace

std::unique_ptr<engine::Mesh> Making_Meshes::Lathe(const std::vector<glm::vec2>& profile, int segments,
                                                   float phase) {
    const int n = static_cast<int>(profile.size());
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uv;
    std::vector<engine::Color> colors;
    std::vector<std::uint32_t> triangles;
    // One column more than there are segments: the last repeats the first's positions so that u
    // can reach 1 at the seam. segments must be above zero, as it divides the angle.
    for (int s = 0; s <= segments; ++s) {
        const float a = phase + 2.0f * Pi * static_cast<float>(s) / static_cast<float>(segments);
        const float c = std::cos(a), sn = std::sin(a);
        for (int i = 0; i < n; ++i) {
            // The profile's tangent from its neighbours, stopping at creases.
            const bool creaseBefore = i > 0 && profile[i - 1] == profile[i];
            // In a profile A, B, B, C the first B takes its tangent from A to B and the second
            // from B to C, giving the edge two normals. Only exactly equal points count as a
            // crease.
            const bool creaseAfter = i + 1 < n && profile[i + 1] == profile[i];
            const glm::vec2 prev = i > 0 && !creaseBefore ? profile[i - 1] : profile[i];
            const glm::vec2 next = i + 1 < n && !creaseAfter ? profile[i + 1] : profile[i];
            glm::vec2 t = next - prev;
            // A point with no distinct neighbour on either side has no direction, and normalising
            // a zero vector would fail; straight up stands in.
            if (glm::length(t) < 1e-6f)
                t = {0.0f, 1.0f};
            glm::vec2 nn = glm::normalize(glm::vec2(t.y, -t.x)); // outward for a profile going up
            positions.push_back({profile[i].x * c, profile[i].y, profile[i].x * sn});
            normals.push_back(glm::normalize(glm::vec3(nn.x * c, nn.y, nn.x * sn)));
            uv.push_back({static_cast<float>(s) / segments, static_cast<float>(i) / std::max(1, n - 1)});
            colors.push_back(engine::Color::white());
        }
    }
    for (int s = 0; s < segments; ++s)
        for (int i = 0; i + 1 < n; ++i) {
            // Vertices are stored column by column, n to each, so a + 1 is the next profile point
            // and b the same point one column on.
            const std::uint32_t a = s * n + i, b = (s + 1) * n + i;
            // Clockwise seen from outside: the front faces face out.
            triangles.insert(triangles.end(), {a, b, a + 1, b, b + 1, a + 1});
        }
    auto mesh = std::make_unique<engine::Mesh>();
    mesh->set_positions(positions);
    mesh->set_normals(normals);
    mesh->set_uv(uv);
    mesh->set_colors(colors);
    mesh->set_triangles(triangles);
    mesh->recalculate_tangents();
    return mesh;
}

std::vector<glm::vec2> Making_Meshes::Puck(float r, float h, float e, int arc) {
    std::vector<glm::vec2> p{{0.0f, -h / 2}};
    for (int i = 0; i <= arc; ++i) {
        const float a = -Pi / 2 + Pi / 2 * i / arc;
        p.push_back({r - e + e * std::cos(a), -h / 2 + e + e * std::sin(a)});
    }
    for (int i = 0; i <= arc; ++i) {
        const float a = Pi / 2 * i / arc;
        p.push_back({r - e + e * std::cos(a), h / 2 - e + e * std::sin(a)});
    }
    p.push_back({0.0f, h / 2});
    return p;
}

std::vector<glm::vec2> Making_Meshes::BowlProfile(float r, float h, float wall) {
    std::vector<glm::vec2> p{{0.0f, 0.0f}};
    for (int i = 0; i <= 10; ++i) {
        const float a = -Pi / 2 + Pi / 2 * i / 10;
        p.push_back({r * 0.55f + r * 0.45f * std::cos(a), h * 0.5f + h * 0.5f * std::sin(a)});
    }
    p.push_back({r, h});
    for (int i = 0; i <= 4; ++i) {
        const float a = Pi * i / 4;
        p.push_back({r - wall / 2 + wall / 2 * std::cos(a), h + wall / 2 * std::sin(a)});
    }
    // The same quarter ellipse as outside, shrunk by the wall and walked backwards, so that the
    // profile descends and its normals face the inside of the bowl.
    for (int i = 10; i >= 0; --i) {
        const float a = -Pi / 2 + Pi / 2 * i / 10;
        const float ri = r - wall;
        p.push_back({ri * 0.55f + ri * 0.45f * std::cos(a),
                     wall + (h - wall) * 0.5f + (h - wall) * 0.5f * std::sin(a)});
    }
    p.push_back({0.0f, wall});
    return p;
}

float Making_Meshes::DomeFloor(float wall) {
    return wall + 0.02f;
}

// Heights are measured from the dome's own base. For a bowl of 1.9 by 1.3 with wall 0.12 the floor
// is 0.14, side 0.64 and top 1.355, so the top stands 1.495 above the bowl's bottom, over the rim
// at 1.36. The extra 0.05 off the radius keeps the slime clear of the inner wall.
std::vector<glm::vec2> Making_Meshes::DomeProfile(float r, float h, float wall) {
    const float ri = r - wall - 0.05f, floor = DomeFloor(wall), side = h * 0.6f - floor,
                top = h * 1.15f - floor;
    std::vector<glm::vec2> p{{0.0f, 0.0f}};
    for (int i = 0; i <= 10; ++i) {
        const float a = -Pi / 2 + Pi / 2 * i / 10;
        p.push_back({ri * 0.55f + ri * 0.45f * std::cos(a), side * 0.5f * (1.0f + std::sin(a))});
    }
    for (int i = 1; i <= 8; ++i) {
        const float a = Pi / 2 * i / 8;
        p.push_back({ri * std::cos(a), side + (top - side) * std::sin(a)});
    }
    p.push_back({0.0f, top});
    return p;
}
