#pragma once
// The shared morpher as the making set's clips see it: a "Slime" object under the set's animator
// whose "DeformAmount" float is the morpher's, and whose "StartMorphing" events start it. Without a
// morpher the clips drive a float of its own. The morpher belongs to the slime stage, built before
// the set and destroyed after it.
#include "engine/anim/animatable_floats.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
class SceneObject;
} // namespace engine
class SlimeManager_Morpher;

class SlimeManager_Morpher_Track : public engine::Component, public engine::AnimatableFloats {
public:
    SlimeManager_Morpher* morpher = nullptr;

    SlimeManager_Morpher_Track(SlimeManager_Morpher* theMorpher, engine::Animator* animator);
    // The "Slime" child of the animator's object, carrying the track.
    static SlimeManager_Morpher_Track& Create(engine::SceneObject& animatorObject, engine::Animator* animator,
                                              SlimeManager_Morpher* morpher);

    float* animated_float(std::string_view name) override;
    void StartMorphing();

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    float ownAmount_ = 0.0f;
};
