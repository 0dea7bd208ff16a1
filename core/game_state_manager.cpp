/*
 * Keeps the states of one list exclusive and starts the default one. Initialize points each state
 * at this manager, which is how GameState::Enter reaches ChangeGameState; that call exits the
 * others and then reports completion to the whole list. The entering state sends its own Enter
 * afterwards.
 */
#include "core/game_state_manager.h"

#include "core/game_state.h"
#include "core/scene_object_extension.h"
#include "core/analytics.h"

#include <algorithm>

GameState_Manager::GameState_Manager(std::vector<GameState*> states, GameState* theDefaultState,
                                     bool theLogEvents)
    : logEvents(theLogEvents), defaultState(theDefaultState), gameStates(std::move(states)) {}

void GameState_Manager::on_create() {
    Initialize();
}

void GameState_Manager::Initialize() {
    for (GameState* s : gameStates) {
        if (!s)
            continue;
        s->RegisterManager(this);
        if (logEvents)
            Analytics::CheckIfValidEventName(s->name, false);
    }
    // A default outside the list is only reported; update still enters it.
    if (!defaultState || std::find(gameStates.begin(), gameStates.end(), defaultState) == gameStates.end())
        SceneObjectExtension::MissingSomething(*this, "Default State");
    currentState = nullptr;
}

void GameState_Manager::update() {
    // With framesNeeded = 1, the first update raises framesCompleted from 0 to 1 and the second
    // enters the default. After that wants_update returns false.
    if (framesCompleted < framesNeeded) {
        ++framesCompleted;
    } else if (!Initialized) {
        Initialized = true;
        if (defaultState)
            defaultState->Enter();
    }
}

void GameState_Manager::ChangeGameState(GameState* gameState) {
    if (currentState != gameState) {
        // Stored before the Exit calls, because their responses may enter a state themselves and
        // that nested call compares against currentState.
        currentState = gameState;
        if (logEvents && gameState)
            Analytics::Log(gameState, gameState->name);
        for (std::size_t i = 0; i < gameStates.size(); ++i) {
            GameState* s = gameStates[i];
            // Exit goes to the other states whether or not they were active, so their listeners
            // may hear it without a preceding Enter.
            if (s && s != gameState)
                s->Exit();
        }
    }
    // Runs also when the current state is entered again, in which case no Exit was sent.
    for (std::size_t i = 0; i < gameStates.size(); ++i)
        if (GameState* s = gameStates[i])
            s->GameStateManagerComplete();
}

void GameState_Manager::Alphabetize() {
    std::stable_sort(gameStates.begin(), gameStates.end(), [](const GameState* a, const GameState* b) {
        // Null entries sort before named ones, and two nulls count as equal, which keeps the
        // ordering valid for the sort.
        if (!a || !b)
            return b != nullptr && a == nullptr;
        return a->name < b->name;
    });
}

void GameState_Manager::on_destroy() {
    // States outlive the scene: they must not keep pointing here.
    for (GameState* s : gameStates)
        if (s && s->manager == this)
            s->manager = nullptr;
}
