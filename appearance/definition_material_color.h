#pragma once
// The colours a player can choose for a slime or its decorations, and groups of them. A colour's
// alpha is not transparency: downstream the alpha channel carries the rainbow weight
// (Slime_Color_Value).
#include "data/definition.h"

#include <vector>

namespace engine {
class Material;
}
class Global_Properties;

class Definition_Material_Color : public Definition {
public:
    engine::Material* Material = nullptr; // shown with this material when a painter changes materials
    engine::Color Color = engine::Color::white();
    bool IsRainbow = false; // the animated rainbow colour

    static void describe(engine::AssetFields<Definition_Material_Color>& f);

    float RainbowValue() const { return IsRainbow ? 1.0f : 0.0f; }

    // The catalogue object; a material cell on it (a Definition_Cell) is handed this colour, so
    // that it can show Material tinted with Color.
    engine::SceneObject& CreateSceneObject(engine::SceneObject& parent) override;

    // The generic default colour of the registry's defaults (GenericDefinition_Color), or none.
    static const Definition_Material_Color* GenericDefault(const Global_Properties* global);
};

class Definition_Material_Color_Group : public Definition {
public:
    std::vector<Definition_Material_Color*> Colors; // in order; empty when created

    static void describe(engine::AssetFields<Definition_Material_Color_Group>& f);
};
