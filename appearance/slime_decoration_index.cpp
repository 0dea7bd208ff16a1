/*
 * Sizes the per-part arrays of a decoration slot to its variation's sub-mesh count, so that one
 * part index addresses all of them.
 */
#include "appearance/slime_decoration_index.h"

#include "appearance/slime_decoration_variation.h"

Slime_Decoration_Index::Slime_Decoration_Index(const Definition_Decoration* type,
                                               const Definition_Material_Color* color,
                                               const Slime_Decoration_Variation* variation)
    : Type(type), Color(color), Variation(variation) {
    // Taken once: a null variation gives zero parts, and sub-meshes added to the variation later
    // are not followed.
    SubMeshesLength = variation ? static_cast<int>(variation->SubMeshes.size()) : 0;
    Materials.assign(static_cast<std::size_t>(SubMeshesLength), nullptr);
    DeepMaterials.assign(static_cast<std::size_t>(SubMeshesLength), nullptr);
    BlockPropertiesArray.assign(static_cast<std::size_t>(SubMeshesLength), BlockProperties{});
}
