#pragma once
// Registry of the templates and fallbacks code copies or falls back to (Global_Properties::Defaults).
// Its field table is in game/registry_fields.cpp.
#include "engine/assets/asset_class.h"
#include "engine/core/color.h"

namespace engine {
class Material;
class Prefab;
} // namespace engine
class Definition;
class Definition_Decoration_Group;
class GameState;

class Global_Defaults : public engine::Asset {
public:
    // Catalogue kinds of later issues are held as Definition until their classes arrive.
    Definition* GenericDefinition_Material_Slime = nullptr;
    engine::Material* Unlit_Hole = nullptr;
    engine::Material* Unlit_Blender = nullptr;
    Definition* GenericDefinition_Color = nullptr;
    Definition* GenericDefinition_Color_Second = nullptr;
    Definition* GenericDefinition_Color_Third = nullptr;
    Definition* GlowInTheDarkColor = nullptr;
    GameState* Slime_Speed = nullptr;
    float GlowInTheDarkIntensity = 1.0f;
    Definition* Gift = nullptr;  // template of every gift
    Definition* Slime = nullptr; // template of every slime
    Definition* Order = nullptr; // template of every order
    Definition* Video = nullptr; // template of every video
    Definition_Decoration_Group* Decoration_Group = nullptr;
    Definition* Decoration_Material = nullptr;
    // Scene templates are built in code and set at start.
    const engine::Prefab* Template_Gift = nullptr;
    const engine::Prefab* Template_Jar = nullptr;
    const engine::Prefab* Template_Slime = nullptr;
    Definition* clayColor = nullptr;

    static void describe(engine::AssetFields<Global_Defaults>& f);

    // The colour of clayColor, whatever lerp is (white while clayColor is missing or not a colour).
    engine::Color ClayColor(float lerp) const;
};
