/*
 * Lets animation clips drive the slime's morph by exposing its amount as a named float and
 * forwarding a named clip event.
 */
#include "game/slimemanager_morpher_track.h"

#include "engine/anim/animator.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "sim/slimemanager_morpher.h"

SlimeManager_Morpher_Track::SlimeManager_Morpher_Track(SlimeManager_Morpher* theMorpher,
                                                       engine::Animator* animator)
    : morpher(theMorpher) {
    // The handler captures this, so the track must exist whenever the animator fires the event.
    if (animator)
        animator->bind_handler("StartMorphing",
                               [this](const engine::AnimationEventCall&) { StartMorphing(); });
}

SlimeManager_Morpher_Track& SlimeManager_Morpher_Track::Create(engine::SceneObject& animatorObject,
                                                               engine::Animator* animator,
                                                               SlimeManager_Morpher* morpher) {
    auto& object = animatorObject.scene().create_object("Slime", &animatorObject);
    return object.add_component<SlimeManager_Morpher_Track>(morpher, animator);
}

float* SlimeManager_Morpher_Track::animated_float(std::string_view name) {
    if (name != "DeformAmount")
        return nullptr;
    // Returns the address itself, so clip values land directly in the morpher; other names get
    // null.
    return morpher ? &morpher->DeformAmount : &ownAmount_;
}

// Without a morpher, starting just resets the track's own amount to zero.
void SlimeManager_Morpher_Track::StartMorphing() {
    if (morpher)
        morpher->StartMorphing();
    else
        ownAmount_ = 0.0f;
}
