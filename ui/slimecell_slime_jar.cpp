/*
 * Shows one slime in a jar and lets the cell be recycled for another. Setup only records the
 * slime, aims the listener at it and prepares the mesh copy; the next late_update configures
 * material and decorations through ChangeSlime, then keeps name and vertex colours current. The
 * listener calls ChangeSlime as well when the slime reports a change. PrepareForReuse returns the
 * cell to its template look but keeps the mesh copy and the listener for the next slime.
 */
#include "ui/slimecell_slime_jar.h"

#include "appearance/definition_slime.h"
#include "appearance/slime_material_setup.h"
#include "core/game_event_listener.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/widgets/ui_label.h"
#include "sim/mesh_data.h"
#include "sim/slime_decorations_mini.h"
#include "sim/slime_vertex_colors.h"

SlimeCell_Slime_Jar::SlimeCell_Slime_Jar() = default;
SlimeCell_Slime_Jar::~SlimeCell_Slime_Jar() = default;

// Runs once, while the renderer still has the template's material; a later call would pick up a
// slime's material instead.
void SlimeCell_Slime_Jar::KeepTemplateMaterial() {
    if (!kept_ && slimeRenderer) {
        templateMaterial_ = slimeRenderer->shared_material();
        kept_ = true;
    }
}

void SlimeCell_Slime_Jar::Setup(Definition_Slime* theSlime) {
    if (!theSlime)
        return;
    KeepTemplateMaterial();
    slime = theSlime;
    glow = slime->IsGlowInTheDark();
    if (listener)
        listener->ChangeEvent(slime);
    else
        listener = GameEvent_Listener::Create(scene_object(), slime, [this] { ChangeSlime(); });
    // Made for the first slime and kept for the later ones. colors_ holds one entry per vertex and
    // is the buffer refilled each frame.
    if (!meshData && slimeFilter) {
        slimeFilter->mesh(); // the cell's own copy, written with this slime's vertex colours
        if (std::shared_ptr<engine::Mesh> mesh = slimeFilter->observe_mesh().lock()) {
            meshData = std::make_unique<MeshData>(mesh);
            colors_.assign(static_cast<std::size_t>(meshData->VertexCount()), engine::Color::white());
        }
    }
    // Leaves the configuring to late_update, so several set-ups within a frame cost one
    // configuration, for the last slime.
    drawnOnce = false;
}

void SlimeCell_Slime_Jar::ChangeSlime() {
    // The listener outlives PrepareForReuse, so it can call while the cell holds no slime.
    if (!slime)
        return;
    if (slimeRenderer) {
        slimeRenderer->set_shared_material(templateMaterial_); // drops the previous own copy
        Slime_Material_Setup::ConfigureSlime(*slime, {}, *slimeRenderer, Slime_Shape::MiniJar);
    }
    colorValues = slime->ColorValues();
    if (miniDecorations)
        miniDecorations->SetupAsJar(slime);
}

void SlimeCell_Slime_Jar::SetupDefinition(Definition& definition) {
    // A definition of another kind casts to null, and Setup then leaves the cell as it was.
    Setup(dynamic_cast<Definition_Slime*>(&definition));
}

void SlimeCell_Slime_Jar::SetLabels(const std::string& text) {
    const engine::Color ink =
        glow ? engine::Color(0.85f, 1.0f, 0.75f, 1.0f) : engine::Color(0.36f, 0.25f, 0.42f, 1.0f);
    for (engine::UILabel* l : labels)
        if (l) {
            l->set_text(text);
            l->color = ink;
        }
    shownName_ = text;
}

void SlimeCell_Slime_Jar::late_update() {
    if (!slime)
        return;
    if (!drawnOnce) {
        drawnOnce = true;
        ChangeSlime();
    }
    if (shownName_ != slime->DisplayName()) // an unchanged name is not laid out again
        SetLabels(slime->DisplayName());
    // The colours are computed into colors_ first and copied to the mesh only if it still exists,
    // since MeshData is asked for it through a weak pointer.
    if (meshData && slime->Slime_Color_Type) {
        Slime_Vertex_Colors::SetSlimeVertexColors(colorValues, slime->Slime_Color_Type, Slime_Shape::MiniJar,
                                                  *meshData, false, {}, {}, colors_);
        if (std::shared_ptr<engine::Mesh> mesh = meshData->Mesh.lock())
            mesh->set_colors(colors_);
    }
}

void SlimeCell_Slime_Jar::PrepareForReuse() {
    KeepTemplateMaterial();
    slime = nullptr;
    glow = false;
    drawnOnce = false;
    colorValues = {};
    if (miniDecorations)
        miniDecorations->Clear();
    SetLabels("");
    if (slimeRenderer)
        slimeRenderer->set_shared_material(templateMaterial_);
    if (meshData) {
        // White wipes the last slime's vertex colours, which would otherwise stay on the mesh copy
        // for a next slime without a colour type.
        std::fill(colors_.begin(), colors_.end(), engine::Color::white());
        if (std::shared_ptr<engine::Mesh> mesh = meshData->Mesh.lock())
            mesh->set_colors(colors_);
    }
}

void SlimeCell_Slime_Jar::on_destroy() {
    if (meshData)
        meshData->Dispose();
    meshData.reset();
    // The renderer's own material copy goes with the renderer, below this object.
    listener = nullptr;
    slime = nullptr;
}
