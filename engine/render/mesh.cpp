/*
 * Stores vertex arrays and per-sub-mesh index lists, and derives normals, tangents and bounds from
 * them. Changes raise version_, and those touching index lists raise triangles_version_ too, so an
 * uploader can tell which buffers are stale. Derivation has an order: positions and triangles
 * first, then recalculate_normals, then recalculate_tangents, which also reads uv_. Indices are
 * stored unchecked; both recalculations skip triangles that point past the vertex arrays.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    // Going past both counters gives a number this mesh has not shown before: 7 assigned from 3
    // becomes 8, and 5 assigned from 5 becomes 6, where copying the source's 5 would hide the
    // change.
    std::uint64_t v = std::max(version_, other.version_) + 1; // uploads must see a change
    name = other.name;
    positions_ = other.positions_;
    normals_ = other.normals_;
    tangents_ = other.tangents_;
    uv_ = other.uv_;
    colors_ = other.colors_;
    submeshes_ = other.submeshes_;
    dynamic_ = other.dynamic_;
    version_ = v;
    triangles_version_ = std::max(triangles_version_, other.triangles_version_) + 1;
    return *this;
}

void Mesh::set_positions(std::span<const glm::vec3> p) {
    // With an equal count the other arrays stay, so normals and tangents describe the old shape
    // until recalculated. Index lists are kept in both cases and may point past a shorter array.
    if (p.size() != positions_.size()) {
        normals_.clear();
        tangents_.clear();
        uv_.clear();
        colors_.clear();
    }
    positions_.assign(p.begin(), p.end());
    bump();
}
void Mesh::set_normals(std::span<const glm::vec3> n) { normals_.assign(n.begin(), n.end()), bump(); }
void Mesh::set_tangents(std::span<const glm::vec4> t) { tangents_.assign(t.begin(), t.end()), bump(); }
void Mesh::set_uv(std::span<const glm::vec2> uv) { uv_.assign(uv.begin(), uv.end()), bump(); }
void Mesh::set_colors(std::span<const Color> c) { colors_.assign(c.begin(), c.end()), bump(); }

void Mesh::set_triangles(std::span<const std::uint32_t> indices, int submesh) {
    if (submesh < 0) return;
    // Growing fills the gap with empty lists: setting sub-mesh 2 on an empty mesh also creates 0
    // and 1.
    if (submesh >= static_cast<int>(submeshes_.size())) submeshes_.resize(submesh + 1);
    submeshes_[submesh].assign(indices.begin(), indices.end());
    bump_triangles();
}

const std::vector<std::uint32_t>& Mesh::triangles(int submesh) const {
    static const std::vector<std::uint32_t> none;
    return submesh >= 0 && submesh < static_cast<int>(submeshes_.size()) ? submeshes_[submesh] : none;
}

void Mesh::clear() {
    positions_.clear();
    normals_.clear();
    tangents_.clear();
    uv_.clear();
    colors_.clear();
    submeshes_.clear();
    bump_triangles();
}

void Mesh::recalculate_normals() {
    // Accumulated in place: the old normals are not read, and the buffer's capacity is reused.
    std::vector<glm::vec3>& n = normals_;
    n.assign(positions_.size(), glm::vec3(0.0f));
    for (const auto& sub : submeshes_)
        for (std::size_t t = 0; t + 2 < sub.size(); t += 3) {
            std::uint32_t a = sub[t], b = sub[t + 1], c = sub[t + 2];
            if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
            // Clockwise winding seen from the front faces the viewer (left-handed, +z forward).
            glm::vec3 face = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
            // The cross product's length is twice the triangle's area, so larger faces pull a
            // shared vertex's normal harder.
            n[a] += face, n[b] += face, n[c] += face;
        }
    for (auto& v : n) {
        float len = glm::length(v);
        // A vertex without usable triangles keeps a zero normal instead of being divided by zero.
        v = len > 1e-20f ? v / len : glm::vec3(0, 0, 0);
    }
    bump();
}

void Mesh::recalculate_tangents() {
    std::size_t count = positions_.size();
    // Returns with the old tangents and version untouched.
    if (uv_.size() != count || normals_.size() != count) return;
    std::vector<glm::vec3>& tan = scratch_.tan;
    std::vector<glm::vec3>& bit = scratch_.bit;
    tan.assign(count, glm::vec3(0.0f));
    bit.assign(count, glm::vec3(0.0f));
    for (const auto& sub : submeshes_)
        for (std::size_t t = 0; t + 2 < sub.size(); t += 3) {
            std::uint32_t a = sub[t], b = sub[t + 1], c = sub[t + 2];
            if (a >= count || b >= count || c >= count) continue;
            glm::vec3 e1 = positions_[b] - positions_[a], e2 = positions_[c] - positions_[a];
            glm::vec2 d1 = uv_[b] - uv_[a], d2 = uv_[c] - uv_[a];
            float det = d1.x * d2.y - d2.x * d1.y;
            // det is zero when the triangle's texture coordinates collapse to a line or point,
            // which gives no direction to solve for.
            if (std::fabs(det) < 1e-20f) continue;
            float r = 1.0f / det;
            // With e1 = (1,0,0), e2 = (0,1,0), d1 = (2,0) and d2 = (0,1), det is 2 and sdir is
            // (0.5,0,0): the movement per unit of u.
            glm::vec3 sdir = (e1 * d2.y - e2 * d1.y) * r;
            glm::vec3 tdir = (e2 * d1.x - e1 * d2.x) * r;
            tan[a] += sdir, tan[b] += sdir, tan[c] += sdir;
            bit[a] += tdir, bit[b] += tdir, bit[c] += tdir;
        }
    tangents_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        glm::vec3 n = normals_[i];
        // Removes the part along the normal, leaving the tangent perpendicular to it.
        glm::vec3 t = tan[i] - n * glm::dot(n, tan[i]);
        float len = glm::length(t);
        t = len > 1e-20f ? t / len : glm::vec3(1, 0, 0);
        // w is -1 where the texture is mirrored, so cross(n, t) * w recovers the bitangent's side.
        float w = glm::dot(glm::cross(n, t), bit[i]) < 0.0f ? -1.0f : 1.0f;
        tangents_[i] = glm::vec4(t, w);
    }
    bump();
}

glm::vec3 Mesh::bounds_min() const {
    glm::vec3 m(0.0f);
    if (positions_.empty()) return m;
    // Starting from a real vertex keeps the origin out of the box: x values 3 to 5 give a minimum
    // of 3, not 0.
    m = positions_[0];
    for (const auto& p : positions_) m = glm::min(m, p);
    return m;
}

glm::vec3 Mesh::bounds_max() const {
    glm::vec3 m(0.0f);
    if (positions_.empty()) return m;
    m = positions_[0];
    for (const auto& p : positions_) m = glm::max(m, p);
    return m;
}

} // namespace engine
