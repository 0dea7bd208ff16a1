#pragma once
// The making set built in code: a turntable under the bowl and two mixers (knob, gears, shaft, tool and
// bowl on each), the ingredients' parent, the jar, the box and the gift, all from generated meshes
// painted with the mixer and bowl materials (the slime's surface shader). The set's root carries the
// animator of the authored making clips; each model shows while its mixer is in use, with the slime being
// made in its bowl and the pour's particles above it.
#include "game/making_bowl_slime.h"

#include <memory>
#include <vector>

namespace engine {
class AnimationLibrary;
class AssetDatabase;
class Animator;
class Mesh;
class Scene;
class SceneObject;
class SoundPlayer;
} // namespace engine
class Global_Properties;
class Making_Mixer_Model;
class Slime_Mixer;
class SlimeManager_Ingredients_Scaler;

class Making_Set {
public:
    struct Parts {
        engine::SceneObject* root = nullptr;
        engine::SceneObject* turntable = nullptr;
        engine::SceneObject* mixers = nullptr;
        engine::SceneObject* ingredientsParent = nullptr;
        engine::SceneObject* ingredients = nullptr;
        engine::SceneObject* bowl = nullptr; // the bowl model
        engine::Animator* animator = nullptr;
        std::vector<Slime_Mixer*> models;             // in the mixers viewer's order
        std::vector<Making_Bowl_Slime::Model> inBowl; // the slime and the pour of each model, same order
    };

    // clips: the authored making clips (must outlive the set); meshes and models receive the set's
    // geometry, which must outlive it too. Missing assets are reported and left out.
    static Parts Build(engine::Scene& scene, engine::AssetDatabase& assets, Global_Properties* global,
                       const engine::AnimationLibrary* clips, engine::SoundPlayer* sounds,
                       std::vector<std::unique_ptr<engine::Mesh>>& meshes,
                       std::vector<std::unique_ptr<Making_Mixer_Model>>& models);
};
