#pragma once
// MeshFilter holds the mesh of a scene object; MeshRenderer draws it with its materials (one per
// sub-mesh) and an optional property block, for every camera whose culling mask has the
// object's layer.
#include "engine/render/material_properties.h"
#include "engine/scene/component.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {

class Material;
class Mesh;

class MeshFilter : public Component {
public:
    // A mesh owned elsewhere (shared by several objects).
    Mesh* shared_mesh() const { return mesh_; }
    void set_shared_mesh(Mesh* mesh);
    // A mesh this filter owns from now on.
    void set_mesh(std::unique_ptr<Mesh> mesh);
    // This object's own mesh: a shared mesh is copied into an owned instance on first use.
    Mesh* mesh();
    bool owns_mesh() const { return owned_ != nullptr && owned_.get() == mesh_; }
    // The owned mesh for observers that must notice when it is gone; empty for a shared mesh.
    std::weak_ptr<Mesh> observe_mesh() const { return owns_mesh() ? std::weak_ptr<Mesh>(owned_) : std::weak_ptr<Mesh>(); }
    // Drops the mesh (destroys it when owned).
    void clear_mesh();

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    Mesh* mesh_ = nullptr;
    std::shared_ptr<Mesh> owned_;
};

class MeshRenderer : public Component {
public:
    ~MeshRenderer() override;

    // Links to materials owned elsewhere (assets); sub-mesh i is drawn with material i.
    Material* shared_material() const { return materials_.empty() ? nullptr : materials_[0]; }
    void set_shared_material(Material* material);
    std::span<Material* const> shared_materials() const { return materials_; }
    void set_shared_materials(std::span<Material* const> materials);

    // This renderer's private copy of its first material, made on first use; changing it
    // affects no other renderer. Null when there is no material.
    Material* material();
    bool has_private_material() const { return !instances_.empty(); }

    // Per-renderer overrides; an empty block removes them.
    void set_property_block(const MaterialPropertyBlock& block);
    void get_property_block(MaterialPropertyBlock& out) const;
    const MaterialPropertyBlock* property_block() const { return has_block_ ? &block_ : nullptr; }

    // Every enabled renderer of every scene, in enabling order (for the scene renderer).
    static std::span<MeshRenderer* const> enabled_renderers();

protected:
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    void unregister();
    std::vector<Material*> materials_;
    std::vector<std::unique_ptr<Material>> instances_;
    MaterialPropertyBlock block_;
    bool has_block_ = false;
    bool registered_ = false;
};

} // namespace engine
