/*
 * Joins the events of several states into one response without arguments. Setup creates one
 * GameState_Listener per entry, and each of them calls Changed; whoever needs the combined state
 * asks IsActive from within the response. The per-state listeners belong to this component and are
 * taken down on a new Setup or on destruction.
 */
#include "core/game_state_listener_multiple.h"

#include "core/game_state.h"
#include "core/game_state_listener.h"
#include "core/scene_object_extension.h"
#include "engine/scene/scene_object.h"

GameState_Listener_Multiple* GameState_Listener_Multiple::Create(engine::SceneObject& go,
                                                                 std::vector<GameState*> gameStates,
                                                                 std::function<void()> response) {
    auto& l = go.add_component<GameState_Listener_Multiple>();
    l.Setup(std::move(gameStates), std::move(response));
    return &l;
}

void GameState_Listener_Multiple::Setup(std::vector<GameState*> theGameStates,
                                        std::function<void()> theResponse) {
    // Old listeners go first, otherwise the previous states would trigger the new response as
    // well.
    drop_state_listeners();
    gameStates = std::move(theGameStates);
    response = std::move(theResponse);
    if (gameStates.empty())
        SceneObjectExtension::MissingSomething(*this);
    for (GameState* s : gameStates) {
        if (!s)
            SceneObjectExtension::MissingSomething(*this);
        // A null entry gets a listener too, though an unregistered one, so stateListeners_ keeps
        // one element per entry of gameStates. A state listed twice has two listeners and runs the
        // response twice per event.
        stateListeners_.push_back(GameState_Listener::Create(
            scene_object(), s, [this](GameState*, GameState::EventType) { Changed(); }));
    }
}

void GameState_Listener_Multiple::Changed() {
    if (response)
        response();
}

bool GameState_Listener_Multiple::IsActive() const {
    for (const GameState* s : gameStates)
        if (s && s->IsActive())
            return true;
    return false;
}

void GameState_Listener_Multiple::start() {
    // Gives the response its first run, so its owner picks up the current activity without waiting
    // for an event.
    Changed();
}

void GameState_Listener_Multiple::drop_state_listeners() {
    // The per-state listeners call back into this component: they go with it.
    for (GameState_Listener* l : stateListeners_) {
        // Detaching from the state and clearing the response come before destroy, so nothing can
        // call back into this component, whenever the listener itself is finally removed.
        l->ChangeGameState(nullptr);
        l->response.clear();
        l->destroy();
    }
    stateListeners_.clear();
}

void GameState_Listener_Multiple::on_destroy() {
    drop_state_listeners();
}
