/*
 * Builds a UV sphere mesh and computes, for a flat sheet, the ball point each vertex is morphed
 * to. Targets measures the sheet once with SheetExtent and passes that extent to Target for each
 * vertex, so all results share one centre and scale. The functions keep no state between calls.
 */
#include "sim/slime_ball_mesh.h"

#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

std::shared_ptr<engine::Mesh> Slime_BallMesh::Create(float radius, int rings, int segments) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> triangles;
    const float pi = std::numbers::pi_v<float>;
    for (int r = 0; r <= rings; ++r) {
        const float theta = pi * static_cast<float>(r) / static_cast<float>(rings);
        // Runs to segments inclusive: the seam column is stored twice, with u = 0 and u = 1, so
        // the texture does not run backwards across the last segment.
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2.0f * pi * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            positions.push_back(n * radius);
            normals.push_back(n);
            uv.emplace_back(static_cast<float>(s) / static_cast<float>(segments),
                            1.0f - static_cast<float>(r) / static_cast<float>(rings));
        }
    }
    const std::uint32_t row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            const std::uint32_t b = a + row;
            // At a pole the whole row collapses to one point, so the triangle with two corners
            // there is skipped; the other of the pair closes the cap.
            if (r > 0) triangles.insert(triangles.end(), {a, a + 1, b});
            if (r < rings - 1) triangles.insert(triangles.end(), {a + 1, b + 1, b});
        }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->set_positions(positions);
    mesh->set_normals(normals);
    mesh->set_uv(uv);
    mesh->set_triangles(triangles);
    return mesh;
}

Slime_BallMesh::Extent Slime_BallMesh::SheetExtent(std::span<const glm::vec3> sheet) {
    glm::vec2 lo(0.0f), hi(0.0f);
    for (const glm::vec3& p : sheet) lo = glm::min(lo, glm::vec2(p)), hi = glm::max(hi, glm::vec2(p));
    // The floor on Half keeps Target's division finite for an empty or zero-width sheet.
    return {0.5f * (lo + hi), glm::max(0.5f * (hi - lo), glm::vec2(1e-6f))};
}

glm::vec3 Slime_BallMesh::Target(glm::vec3 p, const Extent& extent, float radius) {
    const float pi = std::numbers::pi_v<float>;
    const glm::vec2 q = (glm::vec2(p) - extent.Centre) / extent.Half; // −1 … 1 on both axes
    // A corner, q = (1, 1), gives rho 1; an edge middle, q = (1, 0), gives 0.707 and a theta of
    // about 123°, already behind the equator.
    const float rho = std::min(glm::length(q) / std::numbers::sqrt2_v<float>, 1.0f);
    const float theta = 0.97f * pi * rho;
    const float phi = std::atan2(q.y, q.x);
    return {radius * std::sin(theta) * std::cos(phi), radius * std::sin(theta) * std::sin(phi),
            -radius * std::cos(theta)};
}

std::vector<glm::vec3> Slime_BallMesh::Targets(std::span<const glm::vec3> sheet, float radius) {
    const Extent extent = SheetExtent(sheet);
    std::vector<glm::vec3> out;
    out.reserve(sheet.size());
    for (const glm::vec3& p : sheet) out.push_back(Target(p, extent, radius));
    return out;
}
