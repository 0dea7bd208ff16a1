/*
 * Fills and resets the list cells that show a background colour, a number, a tinted material or a
 * decoration. Where a cell takes a definition, SetupDefinition finds its concrete kind by
 * dynamic_cast and passes it to the cell's own set-up; a kind that matches no cast leaves the cell
 * as it was. The material cells all end in one shared Setup, which swaps the renderer's material
 * and then tints the copy. PrepareForReuse puts a neutral look back between items.
 */
#include "ui/slimecell_swatches.h"

#include "appearance/definition_color_list_select.h"
#include "appearance/definition_decoration.h"
#include "appearance/definition_material.h"
#include "appearance/definition_material_color.h"
#include "data/definition_kinds.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "sim/slime_decorations_mini.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/widgets/ui_label.h"

#include <string>

namespace {

// Anchors on opposite corners with a zero size delta make the rect follow the parent's size,
// whatever it is. An object without a RectTransform is left alone.
void stretch_over_parent(engine::SceneObject& o) {
    if (auto* r = o.get_component<engine::RectTransform>()) {
        r->set_anchors({0.0f, 0.0f}, {1.0f, 1.0f});
        r->set_size_delta(glm::vec2(0.0f));
        r->set_anchored_position(glm::vec2(0.0f));
    }
}

} // namespace

void SlimeCell_BG::Setup(const Definition_Background& background) {
    stretch_over_parent(scene_object());
    if (image)
        image->color = background.Color;
}

void SlimeCell_BG::SetupDefinition(Definition& definition) {
    if (auto* b = dynamic_cast<Definition_Background*>(&definition))
        Setup(*b);
}

void SlimeCell_BG::PrepareForReuse() {
    if (image)
        image->color = engine::Color::white();
}

void SlimeCell_Coins::Setup(std::int64_t amount) {
    if (text)
        text->set_text(std::to_string(amount));
}

void SlimeCell_Coins::PrepareForReuse() {
    if (text)
        text->set_text("");
}

// A flag, not a null test on the pointer, marks the capture as done: a template without a material
// also counts, so a later item's material is never taken for the template's.
void SlimeCell_MaterialSwatch::KeepTemplateMaterial() {
    if (!kept_ && meshRenderer) {
        templateMaterial_ = meshRenderer->shared_material();
        kept_ = true;
    }
}

void SlimeCell_MaterialSwatch::Setup(engine::Material* material, const Definition_Material_Color* color) {
    KeepTemplateMaterial();
    if (!meshRenderer)
        return;
    // Assigning the shared material drops the previous set-up's own copy.
    meshRenderer->set_shared_material(material ? material : templateMaterial_);
    // The tint must follow the assignment above, which would otherwise drop the copy that carries
    // it. Tinting the shared material instead would recolour every renderer that uses it.
    if (engine::Material* own = meshRenderer->material())
        own->set_color("_Color", color ? color->Color : engine::Color::white());
}

void SlimeCell_MaterialSwatch::PrepareForReuse() {
    // A cell can be reset before its first set-up; without this capture the null templateMaterial_
    // would replace the renderer's material.
    KeepTemplateMaterial();
    if (meshRenderer)
        meshRenderer->set_shared_material(templateMaterial_);
}

void SlimeCell_Color_List_Select::SetupDefinition(Definition& definition) {
    if (auto* tab = dynamic_cast<Definition_Color_List_Select*>(&definition))
        Setup(tab->color ? tab->color->Material : nullptr, tab->color);
}

void SlimeCell_Material::SetupDefinition(Definition& definition) {
    if (auto* color = dynamic_cast<Definition_Material_Color*>(&definition)) {
        Setup(color->Material, color);
    } else if (auto* m = dynamic_cast<Definition_Decoration_Material*>(&definition)) {
        Setup(m->Material_NoRainbow, m->PreviewColor());
    } else if (auto* plain = dynamic_cast<Definition_Material*>(&definition)) {
        Setup(plain->Material, nullptr);
    }
}

void SlimeCell_Decorations::SetupAsDecoration(const Definition_Decoration& decoration) {
    // With a cluster present the swatch renderer keeps its material, as it is then only the plain
    // body under the decorations.
    if (miniDecorations)
        return miniDecorations->SetupAsDecoration(decoration);
    const Definition_Decoration_Material* material = decoration.DefaultMaterial();
    const std::vector<Definition_Material_Color*> colors = decoration.DefaultColors();
    // Only the first default colour fits on a single swatch. The empty check comes first because
    // front() on an empty vector is undefined.
    Setup(material ? material->Material_NoRainbow : nullptr, colors.empty() ? nullptr : colors.front());
}

void SlimeCell_Decorations::SetupAsDecorationGroup(const Definition_Decoration_Group& group) {
    if (miniDecorations)
        return miniDecorations->SetupAsDecorationGroup(group);
    // A group without a decoration still resets the swatch, so the previous item's material does
    // not stay on show.
    if (group.Decoration)
        SetupAsDecoration(*group.Decoration);
    else
        Setup(nullptr, nullptr);
}

void SlimeCell_Decorations::PrepareForReuse() {
    SlimeCell_MaterialSwatch::PrepareForReuse();
    if (miniDecorations)
        miniDecorations->Clear();
}

void SlimeCell_Decorations::SetupDefinition(Definition& definition) {
    if (auto* group = dynamic_cast<Definition_Decoration_Group*>(&definition))
        SetupAsDecorationGroup(*group);
    else if (auto* decoration = dynamic_cast<Definition_Decoration*>(&definition))
        SetupAsDecoration(*decoration);
}
