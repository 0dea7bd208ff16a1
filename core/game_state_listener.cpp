/*
 * Connects one component to one state and forwards that state's events, with their type, to the
 * response. The state's list and the gameState pointer mirror each other, so changes of state take
 * the old registration out before putting in the new one.
 */
#include "core/game_state_listener.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

#include <vector>

GameState_Listener* GameState_Listener::Create(engine::SceneObject& go, GameState* gameState,
                                               Response response) {
    auto& l = go.add_component<GameState_Listener>();
    l.Setup(gameState, std::move(response));
    return &l;
}

void GameState_Listener::Setup(GameState* theGameState, Response theResponse) {
    unregister();
    gameState = theGameState;
    response = std::move(theResponse);
    // The response is already stored at this point, so a later ChangeGameState can still bring the
    // listener to life.
    if (!gameState) {
        engine::Log::error("GAME STATE IS NULL " + Description());
        return;
    }
    gameState->RegisterListener(this);
}

void GameState_Listener::ChangeGameState(GameState* newGameState) {
    unregister();
    gameState = newGameState;
    if (gameState)
        gameState->RegisterListener(this);
}

void GameState_Listener::OnResponse(GameState* state, GameState::EventType type) {
    if (response)
        response(state, type);
}

std::string GameState_Listener::Description() const {
    return name();
}

void GameState_Listener::unregister() {
    // Takes out all registrations of this listener, whereas UnregisterListener removes just the
    // first; RegisterListener does not check for duplicates.
    if (gameState)
        std::erase(gameState->listeners, this);
}

void GameState_Listener::on_destroy() {
    unregister();
    gameState = nullptr;
}
