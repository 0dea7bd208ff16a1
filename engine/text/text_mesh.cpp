/*
 * Copies a label's laid-out geometry into a mesh and keeps one material per atlas page. Late
 * updates and forced updates compare the label's version with the last one uploaded, so an
 * unchanged label costs no upload. Vertices are sent at each upload, while indices and the
 * renderer's material list are set only when the page count or a page's quad count changes.
 */
#include "engine/text/text_mesh.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_shader.h"

namespace engine {

TextMesh::TextMesh() = default;
TextMesh::~TextMesh() = default;

void TextMesh::on_create() {
    SceneObject& o = scene_object();
    MeshFilter* filter = o.get_component<MeshFilter>();
    if (!filter)
        filter = &o.add_component<MeshFilter>();
    if (!o.get_component<MeshRenderer>())
        o.add_component<MeshRenderer>();
    auto mesh = std::make_unique<Mesh>();
    mesh->name = "Text Mesh " + o.name();
    mesh->mark_dynamic();
    // Taken before the move below, which hands the mesh to the filter and leaves only this plain
    // pointer here.
    mesh_ = mesh.get();
    filter->set_mesh(std::move(mesh));
}

// The renderer's links are dropped because the materials belong to this component. The filter is
// cleared only if it still holds the mesh made here, so one set by other code stays.
void TextMesh::on_destroy() {
    if (MeshRenderer* r = scene_object().get_component<MeshRenderer>())
        r->set_shared_materials({});
    if (MeshFilter* f = scene_object().get_component<MeshFilter>(); f && f->shared_mesh() == mesh_)
        f->clear_mesh();
    mesh_ = nullptr;
}

void TextMesh::late_update() {
    label_.rebuild();
    if (label_.version() != uploaded_version_)
        upload();
}

void TextMesh::force_mesh_update() {
    label_.rebuild();
    if (label_.version() != uploaded_version_)
        upload();
}

// Uploads without comparing versions; upload() records the current one, so the next late update
// does not repeat the work.
void TextMesh::update_vertex_data() {
    label_.update_vertex_data();
    upload();
}

Material* TextMesh::page_material(int i) const {
    return i >= 0 && i < static_cast<int>(materials_.size()) ? materials_[i].get() : nullptr;
}

// The colour is also kept for pages whose materials are created later.
void TextMesh::set_tint(const Color& c) {
    tint_ = c;
    for (auto& m : materials_)
        m->set_color("_Color", c);
}

void TextMesh::upload() {
    uploaded_version_ = label_.version();
    if (!mesh_)
        return;
    const TextGeometry& g = label_.geometry();
    const int pages = static_cast<int>(g.meshes.size());
    bool counts_changed = static_cast<int>(quad_counts_.size()) != pages;
    // No real quad count is -1, so a new page always counts as changed.
    quad_counts_.resize(pages, -1);
    while (static_cast<int>(materials_.size()) < pages) {
        auto m = std::make_unique<Material>();
        m->name = "Text Page " + std::to_string(materials_.size());
        TextShader::configure(*m, g.meshes[materials_.size()].texture);
        m->set_color("_Color", tint_);
        material_links_.push_back(m.get());
        materials_.push_back(std::move(m));
        counts_changed = true;
    }
    for (int p = 0; p < pages; ++p) {
        if (g.meshes[p].texture)
            materials_[p]->set_texture("_Texture", g.meshes[p].texture);
        counts_changed |= quad_counts_[p] != g.meshes[p].quad_count();
    }
    positions_.clear(), uv_.clear(), colors_.clear();
    for (const TextMeshData& m : g.meshes)
        for (const TextVertex& v : m.vertices) {
            positions_.push_back(v.position);
            uv_.push_back(v.uv);
            colors_.push_back(v.color);
        }
    mesh_->set_positions(positions_);
    mesh_->set_uv(uv_);
    mesh_->set_colors(colors_);
    if (counts_changed) {
        mesh_->set_submesh_count(pages);
        std::uint32_t base = 0;
        for (int p = 0; p < pages; ++p) {
            int quads = g.meshes[p].quad_count();
            indices_.clear();
            for (int q = 0; q < quads; ++q) {
                // Vertices of all pages lie in one array, so indices continue across pages: after
                // a page of 3 quads, base is 12 and the next page starts with 12, 13, 14, 14, 15,
                // 12.
                std::uint32_t b = base + q * 4;
                indices_.insert(indices_.end(), {b, b + 1, b + 2, b + 2, b + 3, b});
            }
            mesh_->set_triangles(indices_, p);
            base += quads * 4;
            quad_counts_[p] = quads;
        }
        if (MeshRenderer* r = scene_object().get_component<MeshRenderer>())
            r->set_shared_materials(material_links_);
    }
}

} // namespace engine
