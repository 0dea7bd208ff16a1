/*
 * Gives scene objects their mesh and materials, shared or private, and tracks the enabled
 * renderers. mesh() and material() swap a shared pointer for an owned copy on first request, and
 * setting shared ones again drops that copy. The registry is one static list: on_enable appends to
 * it, while disabling, destruction and the destructor all leave it through unregister().
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<MeshRenderer*>& registry() {
    static std::vector<MeshRenderer*> r;
    return r;
}
} // namespace

void MeshFilter::set_shared_mesh(Mesh* mesh) {
    // Passing the mesh this filter already owns keeps it owned.
    if (owned_ && owned_.get() != mesh) owned_.reset();
    mesh_ = mesh;
}

void MeshFilter::set_mesh(std::unique_ptr<Mesh> mesh) {
    owned_ = std::move(mesh);
    mesh_ = owned_.get();
}

Mesh* MeshFilter::mesh() {
    if (mesh_ && owned_.get() != mesh_) {
        auto copy = std::make_unique<Mesh>(*mesh_);
        copy->name = mesh_->name + " Instance";
        set_mesh(std::move(copy));
    }
    return mesh_;
}

void MeshFilter::clear_mesh() {
    mesh_ = nullptr;
    owned_.reset();
}

MeshRenderer::~MeshRenderer() { unregister(); }

void MeshRenderer::set_shared_material(Material* material) {
    // This frees the private copy that materials_[0] may point to, so the list must be replaced
    // right after.
    instances_.clear();
    materials_.assign(1, material);
}

void MeshRenderer::set_shared_materials(std::span<Material* const> materials) {
    instances_.clear();
    materials_.assign(materials.begin(), materials.end());
}

Material* MeshRenderer::material() {
    if (materials_.empty() || !materials_[0]) return nullptr;
    // Only slot 0 becomes private; later slots keep their shared materials.
    if (instances_.empty()) {
        auto copy = std::make_unique<Material>(*materials_[0]);
        copy->name = materials_[0]->name + " (Instance)";
        materials_[0] = copy.get();
        instances_.push_back(std::move(copy));
    }
    return materials_[0];
}

void MeshRenderer::set_property_block(const MaterialPropertyBlock& block) {
    block_.clear();
    block_.copy_from(block);
    has_block_ = !block.empty();
}

void MeshRenderer::get_property_block(MaterialPropertyBlock& out) const {
    out.clear();
    if (has_block_) out.copy_from(block_);
}

// The span views the live registry, so enabling or disabling a renderer while iterating can
// invalidate it.
std::span<MeshRenderer* const> MeshRenderer::enabled_renderers() { return registry(); }

void MeshRenderer::on_enable() {
    if (!registered_) registry().push_back(this);
    registered_ = true;
}

void MeshRenderer::on_disable() { unregister(); }
void MeshRenderer::on_destroy() { unregister(); }

void MeshRenderer::unregister() {
    // Lets the several teardown paths run in turn without harm.
    if (!registered_) return;
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    registered_ = false;
}

} // namespace engine
