#pragma once
// Catalogue materials: a plain material item, and the finish of decorations with its surface and
// sunk-in forms (each plain or rainbow, for parts with or without a texture of their own).
#include "data/definition.h"

namespace engine {
class Material;
}
class Definition_Material_Color;
class Global_Properties;

class Definition_Material : public Definition {
public:
    engine::Material* Material = nullptr;
    bool IsGlowInTheDark = false;

    static void describe(engine::AssetFields<Definition_Material>& f);

    // The catalogue object; a renderer on it is given Material, its own copy tinted light grey.
    engine::SceneObject& CreateSceneObject(engine::SceneObject& parent) override;
};

class Definition_Decoration_Material : public Definition {
public:
    Global_Properties* global = nullptr;
    engine::Material* Material_Deep_NoRainbow_Texture = nullptr;
    engine::Material* Material_Deep_NoRainbow = nullptr;
    engine::Material* Material_Deep_Rainbow_Texture = nullptr;
    engine::Material* Material_Deep_Rainbow = nullptr;
    engine::Material* Material_NoRainbow_Texture = nullptr;
    engine::Material* Material_NoRainbow = nullptr;
    engine::Material* Material_Rainbow_Texture = nullptr;
    engine::Material* Material_Rainbow = nullptr;
    bool IsClear = false;
    bool IsGlowInTheDark = false;
    Definition_Material_Color* DefaultColor = nullptr; // colour of the catalogue preview; may be absent

    static void describe(engine::AssetFields<Definition_Decoration_Material>& f);

    bool ShouldTilt() const override { return false; }

    // The catalogue object; a cell on it (a Definition_Cell) is handed this finish, to show it with
    // Material_NoRainbow in PreviewColor().
    engine::SceneObject& CreateSceneObject(engine::SceneObject& parent) override;
    // DefaultColor, or the generic default colour of the registry's defaults when it is absent.
    const Definition_Material_Color* PreviewColor() const;

    // The form for a part: sunk in or on the surface, rainbow or plain, with or without a texture.
    engine::Material* MaterialFor(bool rainbow, bool deep, bool hasTexture) const;
};
