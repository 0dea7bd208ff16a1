#pragma once
// Where the making set sits for each view: the placement entries of the ingredients, mixers, turntable
// and bowl, each applied while its game state is active.
#include "engine/assets/asset_class.h"
#include "engine/scene/component.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class SceneObject;
}
class GameState;

class Slime_Ingredient_Scales : public engine::Asset {
public:
    struct Ingredients_Scale {
        ::GameState* GameState = nullptr;
        glm::vec3 MixersRotation{0.0f};
        glm::vec3 IngredientsParentRotation{0.0f};
        glm::vec3 IngredientsPosition{0.0f};
        glm::vec3 TurntableRotation{0.0f};
        float IngredientScale = 1.0f;
        float BowlScale = 1.0f;
        static void describe(engine::AssetFields<Ingredients_Scale>& f);
    };

    float MixersScale = 1.0f;
    std::vector<Ingredients_Scale> Scales;

    static void describe(engine::AssetFields<Slime_Ingredient_Scales>& f);
};

class SlimeManager_Ingredients_Scaler : public engine::Component {
public:
    Slime_Ingredient_Scales* Scales = nullptr;
    engine::SceneObject *Mixers = nullptr, *IngredientsParent = nullptr, *Ingredients = nullptr,
                        *Turntable = nullptr, *Bowl = nullptr;

    explicit SlimeManager_Ingredients_Scaler(Slime_Ingredient_Scales* scales) : Scales(scales) {}

    void SetScale(const Slime_Ingredient_Scales::Ingredients_Scale& scale);
    // Every entry whose state is active, in list order.
    void ApplyActive();

protected:
    void on_create() override;
    void start() override { ApplyActive(); }
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
