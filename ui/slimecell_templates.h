#pragma once
// The cell templates of the item lists, built in code with their generated meshes: a small
// slime, a slime in a glass jar with a lid and a label band, a material swatch, a decoration
// cluster (alone, or on a plain small slime), a background swatch and a coin amount. The templates
// share the meshes and materials held here (each cell copies the mesh it deforms or colours), so
// this object must outlive every cell made from them.
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/prefab.h"

#include <memory>

namespace engine {
class FontLibrary;
} // namespace engine
class Global_Properties;

struct SlimeCell_Templates {
    // Canvas units from the centre of a cell to the rim of its slime.
    static constexpr float kSlimeRadius = 118.0f;

    std::unique_ptr<engine::Mesh> slimeMesh, jarSlimeMesh, glassMesh, lidMesh, labelMesh, swatchMesh;
    std::unique_ptr<engine::Material> slimeMaterial, glassMaterial, lidMaterial, labelMaterial,
        swatchMaterial, decorationBaseMaterial;
    engine::Prefab slime, jar, swatch, decorations, decorationGroup, background, coins;

    SlimeCell_Templates(Global_Properties* global, engine::FontLibrary* fonts);

    // A soft, slightly flattened blob of the given radius: rounder on top, flatter underneath.
    static std::unique_ptr<engine::Mesh> Blob(float radius, float height, int rings, int segments);
    // A cylinder along y with rounded edges of the given radius; capped at the top and bottom.
    static std::unique_ptr<engine::Mesh> RoundedCylinder(float radius, float height, float edge, int segments,
                                                         bool capped);
};
