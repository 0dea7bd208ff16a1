/*
 * Turns the enter and exit events of three game states into the start and stop of a morph.
 * Entering zeroes the amount and marks a morph as running; leaving ends it only if one is running
 * and the global properties no longer ask for it, which raises the idle event and resets the
 * deformer. Fitting the target positions to the sheet is a separate step that the caller has to
 * trigger.
 */
#include "sim/slimemanager_morpher.h"

#include "core/game_event.h"
#include "core/game_state.h"
#include "core/game_state_listener.h"
#include "core/global_game_events.h"
#include "core/global_game_states.h"
#include "core/global_properties.h"
#include "sim/slime_vertex.h"

void SlimeManager_Morpher::on_create() {
    if (!global) return;
    if (!idle && global->GameEvents) idle = global->GameEvents->Animation.Idle;
    if (!global->GameStates) return;
    for (GameState* s : {global->GameStates->Game_Orders_Ship, global->GameStates->Game_Gift_PutIn,
                         global->GameStates->Game_Gift_Open})
        if (s)
            GameState_Listener::Create(scene_object(), s, [this](GameState* state, GameState::EventType type) {
                // The callback holds this component's pointer, so the listener must not outlive
                // it; both belong to the same scene object.
                GenericMorph(state, static_cast<int>(type));
            });
}

// Both overloads must pick the same object, or targets written by CreateTargetPositions would not
// be the ones TargetPositions returns.
Slime_Morpher_TargetPositions& SlimeManager_Morpher::Targets_() {
    return targetPositions ? *targetPositions : ownTargets_;
}

const Slime_Morpher_TargetPositions& SlimeManager_Morpher::Targets_() const {
    return targetPositions ? *targetPositions : ownTargets_;
}

std::span<const glm::vec3> SlimeManager_Morpher::TargetPositions() const { return Targets_().TargetPositions; }

void SlimeManager_Morpher::GenericMorph(GameState*, int eventType) {
    if (eventType == static_cast<int>(GameState::EventType::Enter)) {
        DeformAmount = 0.0f;
        morphing_ = true;
    } else if (eventType == static_cast<int>(GameState::EventType::Exit) && morphing_) {
        // A state manager exits every state it does not enter, active or not: only a morph that
        // was started can stop.
        CheckIfStopMorphing();
    }
}

void SlimeManager_Morpher::CheckIfStopMorphing() {
    // Returning here leaves morphing_ set, so a later exit can still end the morph.
    if (global && global->ShouldMorph()) return;
    // Cleared before the event is raised, so an exit that arrives while its listeners run finds
    // nothing left to stop.
    morphing_ = false;
    if (idle) idle->Raise();
    DeformAmount = 0.0f;
    if (deformer) deformer->Reset();
}

void SlimeManager_Morpher::CreateTargetPositions(int batchSize) {
    // Without a deformer, a slime vertex or mesh data, the earlier targets stay as they are.
    if (!deformer || !deformer->slimeVertex) return;
    const MeshData* data = deformer->slimeVertex->GetMeshData();
    if (!data) return;
    Targets_().Create(data->Managed.Vertices, batchSize);
}

float* SlimeManager_Morpher::animated_float(std::string_view name) {
    return name == "DeformAmount" ? &DeformAmount : nullptr;
}
