#pragma once
// Builds the per-part drawing data of every filled slot once per layout: colour, intensity,
// texture, the material and, for clear finishes, the sunk-in material.
#include "appearance/slime_shape.h"

#include <optional>
#include <span>
#include <vector>

class Definition_Decoration_Material;
class Definition_Slime;
class Global_Properties;
class Slime_Decoration_Group;
class Slime_Decoration_Index;

class Slime_Decorations_PropertyBlocks {
public:
    // slime may be null (a type preview); slots without a variation are skipped with the error
    // "NULL DECORATION VARIATION", slots of no group are skipped silently.
    void CreateMaterialPropertyBlocks(const Definition_Slime* slime, Slime_Shape shape,
                                      std::span<std::optional<Slime_Decoration_Index>> decorationIndexes,
                                      std::span<const Slime_Decoration_Group> groups,
                                      const Global_Properties* global) const;
    static float Intensity(const Definition_Slime* slime, Slime_Shape shape, const Slime_Decoration_Group& group);
    static const Slime_Decoration_Group* Slime_Decoration_Group_ForIndex(std::span<const Slime_Decoration_Group> groups,
                                                                         const Slime_Decoration_Index& index);
    static const Definition_Decoration_Material* DecorationMaterial(const Slime_Decoration_Group& group);
};
