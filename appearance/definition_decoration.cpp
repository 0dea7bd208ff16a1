/*
 * Supplies decoration types with fallback materials and colours, and ties a decoration group to
 * the scene object built for it. Defaults come from the type's own fields first and from the
 * registry second. A group and its link component point at each other, and whichever goes first
 * clears the other's pointer, so SceneObject() gives null once the object is destroyed.
 * UpdateColors finds the cell to refresh through that same link.
 */
#include "appearance/definition_decoration.h"

#include "appearance/definition_material.h"
#include "appearance/definition_material_color.h"
#include "appearance/slime_decoration_variation.h"
#include "core/global_defaults.h"
#include "core/global_properties.h"
#include "data/definition_kinds.h"
#include "core/global_groups.h"
#include "data/variabledefinition_viewer.h"
#include "engine/assets/asset_fields.h"
#include "engine/scene/scene_object.h"

// Ties a group to the scene object made for it, so that neither outlives the other's pointer.
class Definition_Decoration_Group_Link : public engine::Component {
public:
    Definition_Decoration_Group* group = nullptr;

protected:
    void on_destroy() override {
        // The group may already hold a newer link, so its pointer is cleared just when it still
        // names this one.
        if (group && group->link_ == this)
            group->link_ = nullptr;
        group = nullptr;
    }
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

void Definition_Decoration::describe(engine::AssetFields<Definition_Decoration>& f) {
    f.field("global", &Definition_Decoration::global);
    f.field("defaultMaterial", &Definition_Decoration::defaultMaterial);
    f.field("defaultColors", &Definition_Decoration::defaultColors);
    f.field("SlimeDecorationVariations", &Definition_Decoration::SlimeDecorationVariations);
}

Definition_Decoration_Material* Definition_Decoration::DefaultMaterial() const {
    if (defaultMaterial)
        return defaultMaterial;
    const Global_Viewers* viewers = global ? global->Viewers : nullptr;
    const VariableDefinition_Viewer* materials = viewers ? viewers->Decorations_Material : nullptr;
    // A missing registry, a missing viewer or a first item of another kind ends as null here, so
    // callers must test the result.
    return dynamic_cast<Definition_Decoration_Material*>(materials ? materials->FirstDefinition() : nullptr);
}

std::vector<Definition_Material_Color*> Definition_Decoration::DefaultColors() const {
    if (!defaultColors.empty())
        return defaultColors;
    Definition* generic = global && global->Defaults ? global->Defaults->GenericDefinition_Color : nullptr;
    // The list has one element even when no generic colour is found. That element is then null, so
    // a non-empty result does not prove there is a colour to use.
    return {dynamic_cast<Definition_Material_Color*>(generic)};
}

bool Definition_Decoration::ColorCanBeChanged() const {
    for (const Slime_Decoration_Variation* v : SlimeDecorationVariations)
        if (v && v->UserCanChange_Color()) return true;
    return false;
}

bool Definition_Decoration::MaterialCanBeChanged() const {
    for (const Slime_Decoration_Variation* v : SlimeDecorationVariations)
        if (v && v->UserCanChange_Material()) return true;
    return false;
}

engine::SceneObject& Definition_Decoration::CreateSceneObject(engine::SceneObject& parent) {
    engine::SceneObject& o = Definition::CreateSceneObject(parent);
    SetupDefinitionCell(o, *this);
    return o;
}

void Definition_Decoration_Group::describe(engine::AssetFields<Definition_Decoration_Group>& f) {
    f.field("Decoration", &Definition_Decoration_Group::Decoration);
}

// link_ is not copied and starts null. If two groups shared a link, on_destroy would clear the
// pointer of one and leave the other dangling.
Definition_Decoration_Group::Definition_Decoration_Group(const Definition_Decoration_Group& other)
    : Definition(other), Decoration(other.Decoration) {}

Definition_Decoration_Group::~Definition_Decoration_Group() {
    if (link_)
        link_->group = nullptr;
}

engine::SceneObject& Definition_Decoration_Group::CreateSceneObject(engine::SceneObject& parent) {
    engine::SceneObject& o = Definition::CreateSceneObject(parent);
    // An earlier object may still be in the scene. Detaching its link first means its later
    // destruction cannot touch this group.
    if (link_)
        link_->group = nullptr;
    link_ = &o.add_component<Definition_Decoration_Group_Link>();
    link_->group = this;
    // Must follow the link setup, because UpdateColors returns early while link_ is null.
    UpdateColors();
    return o;
}

engine::SceneObject* Definition_Decoration_Group::SceneObject() const {
    return link_ ? &link_->scene_object() : nullptr;
}

void Definition_Decoration_Group::UpdateColors() {
    engine::SceneObject* o = SceneObject();
    if (!o || !Decoration)
        return;
    SetupDefinitionCell(*o, *this);
}

PLUMBIX_ASSET_CLASS(Definition_Decoration, Definition)
PLUMBIX_ASSET_CLASS(Definition_Decoration_Group, Definition)
