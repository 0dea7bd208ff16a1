/*
 * Gives each listed renderer a private copy of a base material and tints that copy with a colour.
 * Viewer events, a new default material and a forced colour all end in Apply, which first undoes
 * its previous round through DropCopies. bases_ runs index for index with meshRenderers and
 * remembers the shared material to go back to, so the renderer list must not be reordered between
 * calls.
 */
#include "ui/viewer_material_color_changer.h"

#include "appearance/definition_material_color.h"
#include "core/scene_object_extension.h"
#include "data/variabledefinition_viewer_listener.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"

void Viewer_Material_Color_Changer::Listen() {
    if (!material_Colors || meshRenderers.empty())
        SceneObjectExtension::MissingSomething(*this);
    if (material_Colors)
        VariableDefinition_Viewer_Listener::Create(
            scene_object(), material_Colors,
            [this](VariableDefinition_Viewer*, Definition*, VariableDefinition_Viewer::EventType t) {
                if (t == VariableDefinition_Viewer::EventType::Selected)
                    ApplySelected();
            });
    ApplySelected();
}

void Viewer_Material_Color_Changer::ApplySelected() {
    if (IgnoreViewer || !material_Colors)
        return;
    Apply(dynamic_cast<const Definition_Material_Color*>(material_Colors->Selected_Definition()));
}

void Viewer_Material_Color_Changer::ChangeDefaultMaterial(const Slime_Material_Variation& material) {
    defaultMaterial = material;
    // After a forced colour the viewer's selection no longer counts, so the last applied colour is
    // put on the new material; with none applied yet, Apply returns at once.
    if (IgnoreViewer)
        Apply(last_);
    else
        ApplySelected();
}

void Viewer_Material_Color_Changer::ChangeColorAndIgnoreViewer(const Definition_Material_Color* color) {
    IgnoreViewer = true;
    Apply(color);
}

void Viewer_Material_Color_Changer::DropCopies() {
    // A renderer's copy goes when it is given its shared material again.
    for (std::size_t i = 0; i < meshRenderers.size() && i < bases_.size(); ++i)
        if (engine::MeshRenderer* r = meshRenderers[i]; r && r->has_private_material())
            r->set_shared_material(bases_[i]);
    materialChanged = false;
}

void Viewer_Material_Color_Changer::Apply(const Definition_Material_Color* color) {
    if (!color)
        return;
    last_ = color;
    if (materialChanged)
        DropCopies();
    // Overwrites the old bases, so it has to come after DropCopies, which restores from them.
    bases_.assign(meshRenderers.size(), nullptr);
    for (std::size_t i = 0; i < meshRenderers.size(); ++i) {
        engine::MeshRenderer* r = meshRenderers[i];
        if (!r)
            continue;
        engine::Material* m = shouldChangeMaterial && color->Material
                                  ? color->Material
                                  : defaultMaterial.GetMaterial(color->IsRainbow);
        // The base is set and recorded before material() is called, because the copy is made from
        // it. With no material found the renderer keeps its current shared one, and a copy of that
        // is tinted.
        if (m)
            r->set_shared_material(m);
        bases_[i] = r->shared_material();
        if (engine::Material* own = r->material())
            own->set_color("_Color", color->Color);
    }
    materialChanged = true;
}

void Viewer_Material_Color_Changer::on_destroy() {
    if (!scene().tearing_down())
        DropCopies();
}
