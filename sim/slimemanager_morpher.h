#pragma once
// The shared morph of the Ball slime during the gift and order animations: an animated amount
// (DeformAmount, a float clips may drive) pulls the sheet towards one target position per vertex
// (a ball); when the last morph state is left the slime goes back to its rest pose.
#include "engine/anim/animatable_floats.h"
#include "engine/scene/component.h"
#include "sim/slime_deformer.h"
#include "sim/slime_morpher_targetpositions.h"

#include <span>

class GameEvent;
class GameState;
class Global_Properties;

class SlimeManager_Morpher : public engine::Component,
                             public Slime_Deformer::Morpher,
                             public engine::AnimatableFloats {
public:
    Global_Properties* global = nullptr;
    Slime_Deformer* deformer = nullptr; // the Ball slime's
    GameEvent* idle = nullptr;          // raised when morphing stops; the registry's Animation.Idle when unset
    // The ball: authored radius and the targets of the current sheet size. The morpher's own default
    // ball when none is authored.
    Slime_Morpher_TargetPositions* targetPositions = nullptr;

    explicit SlimeManager_Morpher(Global_Properties* theGlobal = nullptr) : global(theGlobal) {}

    // The targets of the sheet they were made for; empty until CreateTargetPositions ran.
    std::span<const glm::vec3> TargetPositions() const override;
    void StartMorphing() { DeformAmount = 0.0f; }
    void AnimatePutInGift() { DeformAmount = 0.0f; }
    void GenericMorph(GameState* gameState, int eventType);
    void CheckIfStopMorphing();
    // Fits the targets to the deformer's sheet: made once per sheet size, in parallel batches.
    void CreateTargetPositions(int batchSize = 64);

    float* animated_float(std::string_view name) override;

protected:
    void on_create() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    Slime_Morpher_TargetPositions& Targets_();
    const Slime_Morpher_TargetPositions& Targets_() const;
    Slime_Morpher_TargetPositions ownTargets_;
    bool morphing_ = false; // a morph state was entered and morphing has not stopped since
};
