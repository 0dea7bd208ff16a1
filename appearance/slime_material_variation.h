#pragma once
// A plain and a rainbow material for the same part (decorations, gifts, the mixer and bowl).
#include "engine/assets/asset_class.h"

namespace engine {
class Material;
}

struct Slime_Material_Variation {
    engine::Material* noRainbow = nullptr;
    engine::Material* rainbow = nullptr;

    static void describe(engine::AssetFields<Slime_Material_Variation>& f);

    engine::Material* GetMaterial(bool isRainbow) const { return isRainbow ? rainbow : noRainbow; }
};
