/*
 * Builds a decoration group from given parts and ties its authored fields to members.
 */
#include "appearance/slime_decoration_group.h"

#include "appearance/definition_material.h"
#include "appearance/definition_material_color.h"
#include "appearance/definition_decoration.h"
#include "engine/assets/asset_fields.h"

Slime_Decoration_Group::Slime_Decoration_Group(Definition_Decoration* type,
                                               Definition_Decoration_Material* material,
                                               const std::vector<Definition_Material_Color*>* colors,
                                               std::int32_t seed, float percentAdded)
    : RandomSeed(seed), Type(type), Material(material), PercentAdded(percentAdded) {
    // Without a list Colors stays disengaged, which differs from an engaged but empty list;
    // readers must test for a value before using it.
    if (colors)
        Colors = *colors;
}

void Slime_Decoration_Group::describe(engine::AssetFields<Slime_Decoration_Group>& f) {
    f.field("RandomSeed", &Slime_Decoration_Group::RandomSeed);
    f.field("Type", &Slime_Decoration_Group::Type);
    f.field("Material", &Slime_Decoration_Group::Material);
    // The authored name "Colors" fills AuthoredColors, not the optional Colors, so reading the
    // fields alone leaves Colors without a value.
    f.field("Colors", &Slime_Decoration_Group::AuthoredColors);
    f.field("PercentAdded", &Slime_Decoration_Group::PercentAdded);
}
