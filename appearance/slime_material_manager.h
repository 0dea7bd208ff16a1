#pragma once
// The materials of the parts that are not the slime body: decoration parts (by their finish),
// jelly cubes, gift wraps and ribbons, and the mixer and bowl. Held by the registry as
// SlimeMaterialManager.
#include "appearance/slime_material_variation.h"

#include <cstdint>

class Definition_Decoration_Material;

class Slime_Material_Manager : public engine::Asset {
public:
    // Where a decoration part's material comes from; numbered as Slime_Decoration_Variation's Material_Type.
    enum class Material_Type : std::int32_t { FromDecoration = 0, FromSubMesh = 1, JellyCube = 2 };

    // What the choice reads of one part of a decoration model (Slime_Decoration_Variation::SubMesh).
    struct Part {
        Material_Type MaterialType = Material_Type::FromDecoration;
        bool HasTexture = false;                                     // the part carries its own texture
        const Definition_Decoration_Material* DecorationMaterial = nullptr; // its own finish (FromSubMesh)
    };

    Slime_Material_Variation jellyCubeMaterial;
    Slime_Material_Variation jellyCubeMaterial_Deep;
    engine::Material* defaultDecorationMaterial = nullptr;
    engine::Material* Gift_Unknown = nullptr;
    Slime_Material_Variation Gift_Material_Ribbon;
    Slime_Material_Variation Gift_Material_Wrap;
    Slime_Material_Variation Mixer_And_Bowl_Glossy;
    Slime_Material_Variation Mixer_And_Bowl_Clear;

    static void describe(engine::AssetFields<Slime_Material_Manager>& f);

    // The material of one decoration part; first match wins: the chosen finish for parts that take
    // it, the jelly-cube pair, the part's own finish (never its rainbow or texture forms), else
    // defaultDecorationMaterial. A source whose slot is not authored also falls back to the default.
    engine::Material* DecorationMaterial(const Definition_Decoration_Material* decorationMaterial, const Part& part,
                                         bool rainbow, bool deep) const;
};
