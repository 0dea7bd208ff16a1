#pragma once
// The slime in the bowl or mixer while it is made: a soft dome inside each model's bowl, painted with
// the recipe's slime type and first colour (white glue until the colour is poured), as full as the poured
// share of the ingredients the recipe takes and as set as the poured activator; and the pour's particles
// falling into the bowl from the mixer's authored spout while an ingredient is poured (sprinkles, drops or
// foam by the ingredient's sound, in the recipe's colour for colour steps). The look of the pour is authored.
#include "engine/assets/asset_class.h"
#include "engine/core/color.h"
#include "engine/render/material_properties.h"
#include "engine/scene/component.h"

#include <vector>

namespace engine {
class MeshRenderer;
class ParticleEmitter;
class SceneObject;
} // namespace engine
class Global_Properties;
class Global_Slime_Sequence_Steps;
class Slime_Ingredient;
class SlimeManager_Make;
class SlimeManager_Mixer;

class Making_Pour_Look : public engine::Asset {
public:
    float Rate = 60.0f;    // particles per second
    float Lifetime = 0.7f; // seconds
    float SpeedMin = 2.0f, SpeedMax = 3.0f;
    float Gravity = 0.5f; // times the world's gravity
    float SizeStart = 0.18f, SizeEnd = 0.08f;
    float FillGrowth = 0.35f; // how much wider the dome grows from empty to full
    engine::Color Neutral =
        engine::Color(1.0f, 0.97f, 0.99f, 0.95f); // particles of ingredients without colour

    static void describe(engine::AssetFields<Making_Pour_Look>& f);
};

class Making_Bowl_Slime : public engine::Component {
public:
    struct Model {
        engine::SceneObject* model = nullptr; // shown while its mixer is in use
        engine::SceneObject* dome = nullptr;
        engine::MeshRenderer* renderer = nullptr;
        engine::ParticleEmitter* pour = nullptr;
    };

    Global_Properties* global = nullptr;
    Global_Slime_Sequence_Steps* steps = nullptr;
    SlimeManager_Make* director = nullptr;
    SlimeManager_Mixer* mixer = nullptr;
    const Making_Pour_Look* look = nullptr;
    std::vector<Model> models;

    // The ingredients the recipe takes: those of the ingredient steps the director would enter, without
    // the decorations. Run when the steps change.
    void CollectIngredients();
    // The mean poured amount of the collected ingredients (1 without any).
    float Fill() const;
    float Activator() const;

protected:
    void start() override { CollectIngredients(); }
    void update() override;
    bool wants_late_update() const override { return false; }

private:
    std::vector<Slime_Ingredient*> ingredients_, activators_, colours_;
    engine::MaterialPropertyBlock block_;
};
