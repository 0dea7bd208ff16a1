#include "core/variable_references.h"

#include "data/definition_slime.h"
#include "engine/render/material.h"

void VariableMaterial::describe(engine::AssetFields<VariableMaterial>& f) {
    f.field("material", &VariableMaterial::material);
}

void VariableMaterial::Material(engine::Material* m) {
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

void VariableSlime::describe(engine::AssetFields<VariableSlime>& f) {
    f.field("slime", &VariableSlime::slime);
}

void VariableSlime::on_loaded() {
    GameEvent::on_loaded();
    slime = nullptr;
}

void VariableSlime::Slime(Definition_Slime* s) {
    slime = s;
    Raise();
}

PLUMBIX_ASSET_CLASS(VariableMaterial, GameEvent)
PLUMBIX_ASSET_CLASS(VariableSprite, GameEvent)
PLUMBIX_ASSET_CLASS(VariableTexture2D, GameEvent)
PLUMBIX_ASSET_CLASS(VariableSlime, GameEvent)
