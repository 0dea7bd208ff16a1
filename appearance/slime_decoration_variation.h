#pragma once
// One shape of a decoration type: its model (one sub-mesh per part), how it is rotated, sized and
// spread, and where each part takes its material and colour from.
#include "appearance/slime_material_manager.h"
#include "engine/assets/asset_class.h"
#include "engine/core/color.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Mesh;
class Texture;
} // namespace engine
class Definition_Decoration_Material;
class Definition_Material_Color;
class Definition_Slime;
class Global_Properties;

class Slime_Decoration_Variation : public engine::Asset {
public:
    using Material_Type = Slime_Material_Manager::Material_Type;
    // Where a part's colour comes from; the same members as Material_Type.
    enum class Color_Type : std::int32_t { FromDecoration = 0, FromSubMesh = 1, JellyCube = 2 };

    class SubMesh {
    public:
        std::string Description;
        Material_Type MaterialType = Material_Type::FromDecoration;
        Color_Type ColorType = Color_Type::FromDecoration;
        const engine::Texture* Texture = nullptr; // may be absent
        Definition_Decoration_Material* DecorationMaterial = nullptr;
        engine::Color Color = engine::Color::white();
        float ColorIntensity = 1.0f;

        static void describe(engine::AssetFields<SubMesh>& f);

        bool CanChangeColor() const { return ColorType == Color_Type::FromDecoration; }
        bool CanChangeMaterial() const { return MaterialType == Material_Type::FromDecoration; }
        // The chosen decoration colour, the recipe's jelly-cube colour, or the part's own colour
        // × ColorIntensity (alpha 1).
        engine::Color GetColor(const Definition_Slime* slime, const Definition_Material_Color* decorationColor) const;
        Slime_Material_Manager::Part MaterialPart() const {
            return {MaterialType, Texture != nullptr, DecorationMaterial};
        }
    };

    std::shared_ptr<engine::Mesh> Mesh; // generated in code (Decoration_Meshes)
    std::string MeshName;               // the generated model to use
    glm::vec3 Rotation{0.0f};           // per-axis weight of the random rotation
    float size = 1.0f;
    float coverage = 1.0f;
    bool DoNotRotate = false;
    float MorphAdjustment = 0.0f;
    std::vector<SubMesh> SubMeshes;

    static void describe(engine::AssetFields<Slime_Decoration_Variation>& f);

    float DecorationSize() const { return size * 0.1f; }
    // 1 when the registry forces full coverage, else coverage.
    float PercentCoverage(const Global_Properties* global) const;
    static float DepthAdjustment() { return 0.175f; }
    bool UserCanChange_Color() const;
    bool UserCanChange_Material() const;
};
