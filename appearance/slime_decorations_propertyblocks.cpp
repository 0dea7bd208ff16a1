/*
 * Turns each filled decoration slot into per-part drawing data. CreateMaterialPropertyBlocks
 * matches a slot to its group by decoration type, takes the finish from that group, then asks the
 * variation's part for its colour and the material manager for its materials. Results are written
 * into the slot's own arrays, which must already have the variation's part count. Skipped slots
 * keep whatever they held before.
 */
#include "appearance/slime_decorations_propertyblocks.h"

#include "appearance/definition_material.h"
#include "appearance/definition_material_color.h"
#include "appearance/slime_decoration_index.h"
#include "appearance/slime_decoration_variation.h"
#include "appearance/slime_material_manager.h"
#include "appearance/slime_material_setup.h"
#include "core/global_properties.h"
#include "appearance/definition_slime.h"
#include "appearance/slime_decoration_group.h"
#include "engine/core/log.h"

const Slime_Decoration_Group*
Slime_Decorations_PropertyBlocks::Slime_Decoration_Group_ForIndex(std::span<const Slime_Decoration_Group> groups,
                                                                  const Slime_Decoration_Index& index) {
    // Types are compared by pointer, and the first matching group wins if two share a type.
    for (const Slime_Decoration_Group& g : groups)
        if (g.Type == index.Type) return &g;
    return nullptr;
}

const Definition_Decoration_Material*
Slime_Decorations_PropertyBlocks::DecorationMaterial(const Slime_Decoration_Group& group) {
    return group.Material;
}

float Slime_Decorations_PropertyBlocks::Intensity(const Definition_Slime* slime, Slime_Shape shape,
                                                  const Slime_Decoration_Group& group) {
    // With a recipe, glow follows its tuning and the shape. Without one, a glowing finish gives a
    // fixed 1.25, and a group without a finish gives 1.
    if (slime) return Slime_Material_Setup::Calculate_GlowIntensity_Decorations(*slime, shape, group);
    return group.Material && group.Material->IsGlowInTheDark ? 1.25f : 1.0f;
}

void Slime_Decorations_PropertyBlocks::CreateMaterialPropertyBlocks(
    const Definition_Slime* slime, Slime_Shape shape, std::span<std::optional<Slime_Decoration_Index>> indexes,
    std::span<const Slime_Decoration_Group> groups, const Global_Properties* global) const {
    // Without a manager the colours, intensities and textures are still filled in, and only the
    // material pointers become null.
    const Slime_Material_Manager* manager = global ? global->SlimeMaterialManager : nullptr;
    for (std::optional<Slime_Decoration_Index>& slot : indexes) {
        // Slots are optional, and an empty one keeps its place in the span.
        if (!slot) continue;
        Slime_Decoration_Index& index = *slot;
        if (!index.Variation) {
            engine::Log::error("NULL DECORATION VARIATION");
            continue;
        }
        const Slime_Decoration_Group* group = Slime_Decoration_Group_ForIndex(groups, index);
        if (!group) continue;
        const Definition_Decoration_Material* finish = DecorationMaterial(*group);
        const bool clear = finish && finish->IsClear;
        const bool rainbow = index.Color && index.Color->IsRainbow;
        // SubMeshesLength bounds the slot's three arrays and the variation's SubMeshes alike. The
        // Slime_Decoration_Index constructor makes them equal, so replacing Variation or resizing
        // one array alone would put j out of range.
        for (int j = 0; j < index.SubMeshesLength; ++j) {
            const Slime_Decoration_Variation::SubMesh& part = index.Variation->SubMeshes[static_cast<std::size_t>(j)];
            Slime_Decoration_Index::BlockProperties& block = index.BlockPropertiesArray[static_cast<std::size_t>(j)];
            block.Color = part.GetColor(slime, index.Color);
            // A part with its own material ignores the group's glow. Jelly-cube parts do take it,
            // although their material does not come from the group's finish.
            block.Intensity = part.MaterialType == Slime_Decoration_Variation::Material_Type::FromSubMesh
                                  ? 1.0f
                                  : Intensity(slime, shape, *group);
            block.Texture = part.Texture;
            const Slime_Material_Manager::Part p = part.MaterialPart();
            index.Materials[static_cast<std::size_t>(j)] =
                manager ? manager->DecorationMaterial(finish, p, rainbow, false) : nullptr;
            // Null here means the part has no sunk-in layer. The finish decides this for the whole
            // slot, so jelly-cube parts get a deep material only when the group's finish is clear.
            index.DeepMaterials[static_cast<std::size_t>(j)] =
                manager && clear ? manager->DecorationMaterial(finish, p, rainbow, true) : nullptr;
        }
    }
}
