/*
 * Builds catalogue objects for materials and picks which of a decoration finish's eight materials
 * suits a part. A plain material is put straight on the object's renderer and tinted there, while
 * a decoration finish is handed to a cell, which can ask PreviewColor for its tint. MaterialFor is
 * a plain lookup on three flags and changes nothing. The field registration for slime material
 * variations lives here too.
 */
#include "appearance/definition_material.h"

#include "appearance/definition_material_color.h"
#include "appearance/slime_material_variation.h"
#include "core/global_properties.h"
#include "data/definition_kinds.h"
#include "engine/assets/asset_fields.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

void Slime_Material_Variation::describe(engine::AssetFields<Slime_Material_Variation>& f) {
    f.field("noRainbow", &Slime_Material_Variation::noRainbow);
    f.field("rainbow", &Slime_Material_Variation::rainbow);
}

void Definition_Material::describe(engine::AssetFields<Definition_Material>& f) {
    f.field("Material", &Definition_Material::Material);
    f.field("IsGlowInTheDark", &Definition_Material::IsGlowInTheDark);
}

engine::SceneObject& Definition_Material::CreateSceneObject(engine::SceneObject& parent) {
    engine::SceneObject& object = Definition::CreateSceneObject(parent);
    if (auto* renderer = object.get_component<engine::MeshRenderer>()) {
        // The shared material has to be assigned before material() is called, since the renderer's
        // own copy is made from it. Tinting that copy leaves the catalogue's Material, and other
        // objects using it, unchanged.
        renderer->set_shared_material(Material);
        if (engine::Material* own = renderer->material())
            own->set_color("_Color", engine::Color(0.75f, 0.75f, 0.75f, 1.0f));
    }
    return object;
}

void Definition_Decoration_Material::describe(engine::AssetFields<Definition_Decoration_Material>& f) {
    using D = Definition_Decoration_Material;
    f.field("global", &D::global);
    f.field("Material_Deep_NoRainbow_Texture", &D::Material_Deep_NoRainbow_Texture);
    f.field("Material_Deep_NoRainbow", &D::Material_Deep_NoRainbow);
    f.field("Material_Deep_Rainbow_Texture", &D::Material_Deep_Rainbow_Texture);
    f.field("Material_Deep_Rainbow", &D::Material_Deep_Rainbow);
    f.field("Material_NoRainbow_Texture", &D::Material_NoRainbow_Texture);
    f.field("Material_NoRainbow", &D::Material_NoRainbow);
    f.field("Material_Rainbow_Texture", &D::Material_Rainbow_Texture);
    f.field("Material_Rainbow", &D::Material_Rainbow);
    f.field("IsClear", &D::IsClear);
    f.field("IsGlowInTheDark", &D::IsGlowInTheDark);
    f.field("DefaultColor", &D::DefaultColor);
}

engine::SceneObject& Definition_Decoration_Material::CreateSceneObject(engine::SceneObject& parent) {
    return CreateSceneObjectWithCell(parent, *this);
}

// Can still be null when DefaultColor is absent and the registry, its defaults or a generic colour
// of the right kind is missing.
const Definition_Material_Color* Definition_Decoration_Material::PreviewColor() const {
    return DefaultColor ? DefaultColor : Definition_Material_Color::GenericDefault(global);
}

// The deep and rainbow pair is tested first, so the two single-flag tests below it need not
// exclude each other. For example, rainbow true, deep false and hasTexture true skips the first
// two lines and gives Material_Rainbow_Texture. A form left unassigned comes back as null, with no
// fallback to another form.
engine::Material* Definition_Decoration_Material::MaterialFor(bool rainbow, bool deep, bool hasTexture) const {
    if (deep && rainbow) return hasTexture ? Material_Deep_Rainbow_Texture : Material_Deep_Rainbow;
    if (deep) return hasTexture ? Material_Deep_NoRainbow_Texture : Material_Deep_NoRainbow;
    if (rainbow) return hasTexture ? Material_Rainbow_Texture : Material_Rainbow;
    return hasTexture ? Material_NoRainbow_Texture : Material_NoRainbow;
}

PLUMBIX_ASSET_CLASS(Definition_Material, Definition)
PLUMBIX_ASSET_CLASS(Definition_Decoration_Material, Definition)
