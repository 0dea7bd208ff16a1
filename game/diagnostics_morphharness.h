#pragma once
// The diagnostics' morphing harness: plays the shipping animation on the live slime, whatever screen
// is shown. Play forces morphing (the registry's ForceMorph) and plays the making set's "Put In Box"
// clip, which rolls the Ball slime into a ball and pushes its decorations in; when the clip ends
// the forced morph is left and the slime springs back to its rest pose.
#include "engine/scene/component.h"

namespace engine {
class SceneObject;
}
class Global_Properties;
class SlimeManager_Animations;
class SlimeManager_Morpher;

class Diagnostics_MorphHarness : public engine::Component {
public:
    Global_Properties* global = nullptr;
    SlimeManager_Animations* animations = nullptr; // the making set's clips
    SlimeManager_Morpher* morpher = nullptr;
    engine::SceneObject* makingSet = nullptr; // shown while the clip plays; may be absent

    Diagnostics_MorphHarness(Global_Properties* theGlobal, SlimeManager_Animations* theAnimations,
                             SlimeManager_Morpher* theMorpher, engine::SceneObject* theMakingSet)
        : global(theGlobal), animations(theAnimations), morpher(theMorpher), makingSet(theMakingSet) {}

    // Starts the animation; nothing while it plays or without the clips.
    void Play();
    // Leaves the forced morph at once (in the frame after the clip ends, once the clip has set its
    // last pose).
    void Stop();
    bool Playing() const { return playing_; }

protected:
    void on_create() override;
    void update() override;
    bool wants_late_update() const override { return false; }

private:
    bool setWasActive_ = false;
    bool playing_ = false;
    bool starting_ = false; // the clip starts in the next frame's update, once the set has started
    bool ending_ = false;   // the clip has ended: the morph is left in the next frame's update
};
