#pragma once
// A triangle mesh on the CPU side: positions, normals, tangents, texture coordinates, colours and
// sub-meshes of indices. Renderers upload it when its version changes.
#include "engine/core/color.h"
#include "engine/render/gpu_resource.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Mesh : public GpuResource {
public:
    Mesh() : GpuResource(GpuResourceKind::Mesh) {}
    Mesh(const Mesh&) = default; // the copy is a new resource
    Mesh& operator=(const Mesh& other);

    std::string name;

    std::size_t vertex_count() const { return positions_.size(); }

    const std::vector<glm::vec3>& positions() const { return positions_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<glm::vec4>& tangents() const { return tangents_; }
    const std::vector<glm::vec2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }

    // Setting positions with a different count clears the other vertex arrays.
    void set_positions(std::span<const glm::vec3> p);
    void set_normals(std::span<const glm::vec3> n);
    void set_tangents(std::span<const glm::vec4> t);
    void set_uv(std::span<const glm::vec2> uv);
    void set_colors(std::span<const Color> c);

    // Sub-meshes of triangle indices (three per triangle).
    int submesh_count() const { return static_cast<int>(submeshes_.size()); }
    void set_submesh_count(int n) { submeshes_.resize(n < 0 ? 0 : n), bump_triangles(); }
    void set_triangles(std::span<const std::uint32_t> indices, int submesh = 0);
    const std::vector<std::uint32_t>& triangles(int submesh = 0) const;

    void recalculate_normals();
    void recalculate_tangents(); // needs uv and normals
    void clear();

    // Marks the mesh as updated every frame (a hint for uploads).
    void mark_dynamic() { dynamic_ = true; }
    bool dynamic() const { return dynamic_; }

    // Incremented by every change.
    std::uint64_t version() const { return version_; }
    // Incremented by changes of the sub-meshes only (uploads skip unchanged indices).
    std::uint64_t triangles_version() const { return triangles_version_; }

    glm::vec3 bounds_min() const;
    glm::vec3 bounds_max() const;

private:
    void bump() { ++version_; }
    void bump_triangles() { ++version_, ++triangles_version_; }

    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec4> tangents_;
    std::vector<glm::vec2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<std::uint32_t>> submeshes_;
    // Accumulators of recalculate_tangents, kept so that recomputing every frame allocates
    // nothing; a copied mesh starts without them.
    struct TangentScratch {
        std::vector<glm::vec3> tan, bit;
        TangentScratch() = default;
        TangentScratch(const TangentScratch&) {}
        TangentScratch& operator=(const TangentScratch&) { return *this; }
    };
    TangentScratch scratch_;
    bool dynamic_ = false;
    std::uint64_t version_ = 1;
    std::uint64_t triangles_version_ = 1;
};

} // namespace engine
