#pragma once
// Observable references to other assets: a material, a sprite, a texture (the current slime is
// appearance/variable_slime.h).
// They hold references, never copies.
#include "core/game_event.h"

namespace engine {
class Material;
class Texture2D;
} // namespace engine

class VariableMaterial : public GameEvent {
public:
    engine::Material* material = nullptr;
    static void describe(engine::AssetFields<VariableMaterial>& f);
    engine::Material* Material() const { return material; }
    void Material(engine::Material* m);
};

// The sprite is whichever image asset the interface draws with.
class VariableSprite : public GameEvent {
public:
    engine::Asset* sprite = nullptr;
    static void describe(engine::AssetFields<VariableSprite>& f);
    engine::Asset* Value() const { return sprite; }
    void Value(engine::Asset* s);
};

// Set at run time (screenshots, thumbnails); not authored.
class VariableTexture2D : public GameEvent {
public:
    engine::Texture2D* value = nullptr;
    static void describe(engine::AssetFields<VariableTexture2D>&) {}
    engine::Texture2D* Value() const { return value; }
    void Value(engine::Texture2D* t);
};
