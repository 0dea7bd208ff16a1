/*
 * Runs the entry and exit of one state and passes each step to its listeners. Enter hands over to
 * the manager, which calls back Exit on the other states and GameStateManagerComplete on its whole
 * list; each of these goes through TriggerResponse to the listeners' OnResponse.
 */
#include "core/game_state.h"

#include "core/game_state_listener.h"
#include "core/game_state_manager.h"
#include "engine/assets/asset_fields.h"
#include "engine/core/log.h"

#include <algorithm>

void GameState::describe(engine::AssetFields<GameState>& f) {
    f.enumeration("Type", &GameState::Type, {{"Push", NavigationType::Push}, {"Tab", NavigationType::Tab}});
}

GameState::~GameState() {
    // Clears the back pointers, so that a listener destroyed later does not try to unregister from
    // a list that is gone.
    for (GameState_Listener* l : listeners)
        if (l && l->gameState == this)
            l->gameState = nullptr;
}

void GameState::on_loaded() {
    GenericAction::on_loaded();
    listeners.clear();
    active = false;
}

void GameState::Enter() {
    DebugLog("Enter");
    // Set before the manager exits the others, so a listener hearing their Exit already finds this
    // state active.
    active = true;
    if (manager) {
        manager->ChangeGameState(this);
    } else {
        // Entered before any manager owns it: nothing to exit; listeners still hear Enter.
        engine::Log::error("MISSING SOMETHING <color=magenta>GameState_Manager</color> " + LogName());
    }
    TriggerResponse(EventType::Enter);
}

// Called directly, this leaves the manager's currentState unchanged. Entering the same state again
// then sends no Exit to the others.
void GameState::Exit() {
    active = false;
    TriggerResponse(EventType::Exit);
}

void GameState::GameStateManagerComplete() {
    TriggerResponse(EventType::GameStateManagerComplete);
}

void GameState::TriggerResponse(EventType type) {
    const std::size_t n = listeners.size();
    // Counts down from the size at the start, because a response may shorten the list while it is
    // being walked.
    for (std::size_t i = n; i-- > 0;) {
        if (i >= listeners.size())
            continue;
        listeners[i]->OnResponse(this, type);
    }
}

void GameState::RegisterListener(GameState_Listener* listener) {
    if (listener)
        listeners.push_back(listener);
}

void GameState::UnregisterListener(GameState_Listener* listener) {
    auto it = std::find(listeners.begin(), listeners.end(), listener);
    if (it != listeners.end())
        listeners.erase(it);
}

int GameState::CompareTo(const engine::Asset* other) const {
    // The cast gives null both for a missing asset and for one of another type.
    if (!dynamic_cast<const GameState*>(other))
        return 0;
    const int c = name.compare(other->name);
    // compare may return a number of any size; only its sign is kept, so "Idle" against "Menu"
    // gives -1.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

PLUMBIX_ASSET_CLASS(GameState, GenericAction)
