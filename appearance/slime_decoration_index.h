#pragma once
// One filled decoration slot: its type, colour and variation, and per part of the variation's
// model the drawing data (colour, intensity, texture) and the materials on the surface and, for
// clear finishes, sunk in.
#include "engine/core/color.h"

#include <vector>

namespace engine {
class Material;
class Texture;
} // namespace engine
class Definition_Decoration;
class Definition_Material_Color;
class Slime_Decoration_Variation;

class Slime_Decoration_Index {
public:
    struct BlockProperties {
        engine::Color Color = engine::Color::white();
        float Intensity = 1.0f;
        const engine::Texture* Texture = nullptr;
    };

    const Definition_Decoration* Type = nullptr;
    const Definition_Material_Color* Color = nullptr;
    const Slime_Decoration_Variation* Variation = nullptr;
    std::vector<engine::Material*> Materials;     // per part
    std::vector<engine::Material*> DeepMaterials; // per part; null unless the finish is clear
    std::vector<BlockProperties> BlockPropertiesArray;
    int SubMeshesLength = 0;

    Slime_Decoration_Index() = default;
    // Empty per-part arrays of the variation's part count.
    Slime_Decoration_Index(const Definition_Decoration* type, const Definition_Material_Color* color,
                           const Slime_Decoration_Variation* variation);
};
