#include "sim/slimemanager_morpher.h"

#include "appearance/vector_math.h"
#include "core/game_event.h"
#include "core/game_state.h"
#include "core/game_state_listener.h"
#include "core/global_game_states.h"
#include "core/global_properties.h"

void SlimeManager_Morpher::on_create() {
    if (!global || !global->GameStates) return;
    for (GameState* s : {global->GameStates->Game_Orders_Ship, global->GameStates->Game_Gift_PutIn,
                         global->GameStates->Game_Gift_Open})
        if (s)
            GameState_Listener::Create(scene_object(), s, [this](GameState* state, GameState::EventType type) {
                GenericMorph(state, static_cast<int>(type));
            });
}

void SlimeManager_Morpher::GenericMorph(GameState*, int eventType) {
    if (eventType == static_cast<int>(GameState::EventType::Enter))
        DeformAmount = 0.0f;
    else if (eventType == static_cast<int>(GameState::EventType::Exit))
        CheckIfStopMorphing();
}

void SlimeManager_Morpher::CheckIfStopMorphing() {
    if (global && global->ShouldMorph()) return;
    if (idle) idle->Raise();
    DeformAmount = 0.0f;
    if (deformer) deformer->Reset();
}

void SlimeManager_Morpher::CreateTargetPositions(std::span<const glm::vec3> sheet, std::span<const glm::vec3> ball,
                                                 int batchSize) {
    Targets.assign(sheet.size(), glm::vec3(0.0f));
    if (ball.empty()) {
        Targets.assign(sheet.begin(), sheet.end());
        return;
    }
    auto body = [&](int begin, int end) {
        for (int i = begin; i < end; ++i) Targets[i] = VectorMath::Closest_Vertex(sheet[i], ball, true);
    };
    engine::JobLambda<decltype(body)> job(body);
    engine::Jobs::run_parallel_for(job, static_cast<int>(sheet.size()), batchSize);
}
