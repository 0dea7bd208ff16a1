/*
 * Draws a small slime for one of three kinds of definition: a whole slime, a slime material or a
 * colour type. Each set-up first prepares the mesh copy, then clears the previous content with
 * Forget, and then applies its own. The material and colour type are applied at once with the
 * global generic definitions filling the gaps, while a slime is only stored and configured by the
 * next late_update. From then on late_update starts the vertex work every frame, provided
 * CommonSetup has succeeded.
 */
#include "ui/slimecell_slime_slime.h"

#include "appearance/definition_material_color.h"
#include "appearance/definition_slime.h"
#include "appearance/definition_slime_color_type.h"
#include "appearance/definition_slime_material.h"
#include "appearance/slime_material_setup.h"
#include "core/global_defaults.h"
#include "core/global_properties.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "sim/slime_bump_data.h"
#include "sim/slime_decorations_mini.h"
#include "sim/slime_vertex.h"

namespace {

const Global_Defaults* defaults_of(const Global_Properties* global) {
    return global ? global->Defaults : nullptr;
}

// 0 is the first generic colour, 1 the second, and other values give the third. The result is null
// without globals or defaults, or when the entry is not a material colour, so callers need a
// fallback.
const Definition_Material_Color* generic_color(const Global_Properties* global, int which) {
    const Global_Defaults* d = defaults_of(global);
    if (!d)
        return nullptr;
    Definition* c = which == 0   ? d->GenericDefinition_Color
                    : which == 1 ? d->GenericDefinition_Color_Second
                                 : d->GenericDefinition_Color_Third;
    return dynamic_cast<const Definition_Material_Color*>(c);
}

} // namespace

void SlimeCell_Slime_Slime::KeepTemplateMaterial() {
    if (!kept_ && meshRenderer) {
        templateMaterial_ = meshRenderer->shared_material();
        kept_ = true;
    }
}

// Does its work once. If the mesh or a component is missing, initialized stays false, late_update
// does nothing and the next set-up tries again.
void SlimeCell_Slime_Slime::CommonSetup() {
    if (initialized || !slimeVertex || !meshFilter)
        return;
    meshFilter->mesh(); // the cell's own copy of the template's mesh
    std::shared_ptr<engine::Mesh> mesh = meshFilter->observe_mesh().lock();
    if (!mesh)
        return;
    slimeVertex->CreateSlimeVertex(mesh);
    initialized = true;
}

void SlimeCell_Slime_Slime::Forget() {
    // Has to come before the material is put back below: on the first call templateMaterial_ is
    // still null and would be given to the renderer.
    KeepTemplateMaterial();
    slime = nullptr;
    drawOnce = false;
    colorValues.reset();
    colorType = nullptr;
    if (miniDecorations)
        miniDecorations->Clear();
    if (meshRenderer)
        meshRenderer->set_shared_material(templateMaterial_);
    // The vertex side has data to reset only after CommonSetup has given it a mesh.
    if (slimeVertex && initialized) {
        slimeVertex->ChangeSlimeColors(nullptr, std::nullopt);
        slimeVertex->ClearMeshColors();
        slimeVertex->Reset();
    }
}

void SlimeCell_Slime_Slime::SetupAs_MiniSlime(Definition_Slime* theSlime) {
    CommonSetup();
    Forget();
    // Null is accepted and leaves the cell cleared.
    slime = theSlime;
}

void SlimeCell_Slime_Slime::SetupAs_SlimeMaterial(const Definition_Slime_Material& material) {
    CommonSetup();
    Forget();
    if (meshRenderer && material.Material_Simple) {
        // The shared material is set first and the tint goes to the renderer's own copy, so the
        // definition's material is not recoloured for its other users. The colour is the
        // material's default, else the first generic one, else white.
        meshRenderer->set_shared_material(material.Material_Simple);
        const Definition_Material_Color* c =
            material.DefaultColor ? material.DefaultColor : generic_color(global, 0);
        if (engine::Material* own = meshRenderer->material())
            own->set_color("_Color", c ? c->Color : engine::Color::white());
    }
    PostSetup(&material, nullptr);
}

void SlimeCell_Slime_Slime::SetupAs_SlimeColorType(const Definition_Slime_Color_Type& theColorType) {
    CommonSetup();
    Forget();
    const Global_Defaults* d = defaults_of(global);
    const auto* generic =
        d ? dynamic_cast<const Definition_Slime_Material*>(d->GenericDefinition_Material_Slime) : nullptr;
    const Definition_Material_Color* first = generic_color(global, 0);
    // A colour type has no colours of its own here, so it is shown with the three generic ones;
    // the first also tints the material.
    colorValues = Slime_Color_Values(first, generic_color(global, 1), generic_color(global, 2));
    const engine::Color tint = first ? first->Color : engine::Color::white();
    // Without a generic material, or one for this colour type, the template's material stays, but
    // the vertex colours are still set up below.
    if (meshRenderer && generic) {
        if (engine::Material* m =
                generic->MaterialForColorType(theColorType.type, false, false, Slime_Shape::MiniSlime)) {
            meshRenderer->set_shared_material(m);
            if (engine::Material* own = meshRenderer->material()) {
                own->set_color("_Color", tint);
                theColorType.UpdateMaterialTextures(*own, *colorValues, Slime_Shape::MiniSlime, tint);
            }
        }
    }
    PostSetup(nullptr, &theColorType);
}

void SlimeCell_Slime_Slime::PostSetup(const Definition_Slime_Material* slimeMaterial,
                                      const Definition_Slime_Color_Type* theColorType) {
    // Stored even when the vertex side is not ready. The colours passed on below come from
    // colorValues, so callers fill it beforehand; for a plain material it is still empty from
    // Forget.
    colorType = theColorType;
    if (!slimeVertex || !initialized)
        return;
    slimeVertex->ChangeSlimeMaterial(Slime_Shape::MiniSlime, &Slime_Bump_Data::Empty(),
                                     slimeMaterial && slimeMaterial->IsOozy);
    slimeVertex->ChangeSlimeColors(colorType, colorValues);
}

// The first matching kind wins; a definition of none of them leaves the present content in place.
void SlimeCell_Slime_Slime::SetupDefinition(Definition& definition) {
    if (auto* s = dynamic_cast<Definition_Slime*>(&definition))
        SetupAs_MiniSlime(s);
    else if (auto* m = dynamic_cast<Definition_Slime_Material*>(&definition))
        SetupAs_SlimeMaterial(*m);
    else if (auto* t = dynamic_cast<Definition_Slime_Color_Type*>(&definition))
        SetupAs_SlimeColorType(*t);
}

void SlimeCell_Slime_Slime::PrepareForReuse() {
    Forget();
}

void SlimeCell_Slime_Slime::late_update() {
    if (!initialized)
        return;
    if (slime && !drawOnce) {
        if (meshRenderer)
            Slime_Material_Setup::ConfigureSlime(*slime, {}, *meshRenderer, Slime_Shape::MiniSlime);
        // Must precede PostSetup, which hands these values to the vertex colours.
        colorValues = slime->ColorValues();
        PostSetup(slime->Slime_Material, slime->Slime_Color_Type);
        if (miniDecorations)
            miniDecorations->SetupAsSlime(slime);
        drawOnce = true;
    }
    // Runs every frame, also for materials and colour types, so that changes in stretchVectors
    // reach the mesh.
    slimeVertex->CreateSlimeVertexJob(stretchVectors, glm::vec3(0.0f, 0.0f, 1.0f), Slime_Shape::MiniSlime);
}
