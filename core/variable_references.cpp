/*
 * Swaps the held pointer and then raises, also when the pointer is null or unchanged. The texture
 * variable has no authored field and starts out null.
 */
#include "core/variable_references.h"

#include "engine/assets/asset_fields.h"
#include "engine/render/material.h"

void VariableMaterial::describe(engine::AssetFields<VariableMaterial>& f) {
    f.field("material", &VariableMaterial::material);
}

void VariableMaterial::Material(engine::Material* m) {
    // Only the pointer is stored, so the material must live for as long as it is held here.
    material = m;
    Raise();
}

void VariableSprite::describe(engine::AssetFields<VariableSprite>& f) {
    f.field("sprite", &VariableSprite::sprite);
}

void VariableSprite::Value(engine::Asset* s) {
    sprite = s;
    Raise();
}

void VariableTexture2D::Value(engine::Texture2D* t) {
    value = t;
    Raise();
}

PLUMBIX_ASSET_CLASS(VariableMaterial, GameEvent)
PLUMBIX_ASSET_CLASS(VariableSprite, GameEvent)
PLUMBIX_ASSET_CLASS(VariableTexture2D, GameEvent)
