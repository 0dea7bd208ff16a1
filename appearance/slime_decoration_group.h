#pragma once
// One decoration group of a slime recipe: a decoration type with its material, colours, layout seed and
// amount. A plain object owned by its slime.
#include "engine/assets/asset_class.h"

#include <cstdint>
#include <optional>
#include <vector>

class Definition_Decoration;
class Definition_Decoration_Material;
class Definition_Material_Color;

class Slime_Decoration_Group {
public:
    std::int32_t RandomSeed = 0;                        // seed of the decoration layout
    Definition_Decoration* Type = nullptr;              // the decoration type
    Definition_Decoration_Material* Material = nullptr; // may be absent
    // May be absent (no colour array); an entry may be absent (a name that resolved to nothing).
    std::optional<std::vector<Definition_Material_Color*>> Colors;
    float PercentAdded = 1.0f; // amount of the decoration, 0..1
    // Authored colours of a starter slime's group; they become Colors when the slime is loaded.
    std::vector<Definition_Material_Color*> AuthoredColors;

    static void describe(engine::AssetFields<Slime_Decoration_Group>& f);

    Slime_Decoration_Group() = default;
    // The colour list, when given, is copied.
    Slime_Decoration_Group(Definition_Decoration* type, Definition_Decoration_Material* material,
                           const std::vector<Definition_Material_Color*>* colors, std::int32_t seed,
                           float percentAdded = 1.0f);
};
