#pragma once
// The shared morph of the Ball slime during the gift and order animations: an animated amount
// pulls the sheet towards one target position per vertex (a ball); when the last morph state is
// left the slime goes back to its rest pose.
#include "engine/jobs/jobs.h"
#include "engine/scene/component.h"
#include "sim/slime_deformer.h"

#include <span>

class GameEvent;
class GameState;
class Global_Properties;

class SlimeManager_Morpher : public engine::Component, public Slime_Deformer::Morpher {
public:
    Global_Properties* global = nullptr;
    Slime_Deformer* deformer = nullptr;
    GameEvent* idle = nullptr; // raised when morphing stops

    explicit SlimeManager_Morpher(Global_Properties* theGlobal = nullptr) : global(theGlobal) {}

    std::span<const glm::vec3> TargetPositions() const { return Targets; }
    void StartMorphing() { DeformAmount = 0.0f; }
    void AnimatePutInGift() { DeformAmount = 0.0f; }
    void GenericMorph(GameState* gameState, int eventType);
    void CheckIfStopMorphing();
    // One target per sheet vertex: the closest ball vertex by direction (first on ties), computed
    // as a parallel job. Run once per sheet size; the targets always match the sheet they were
    // made for.
    void CreateTargetPositions(std::span<const glm::vec3> sheetVertices, std::span<const glm::vec3> ballVertices,
                               int batchSize = 64);

protected:
    void on_create() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
