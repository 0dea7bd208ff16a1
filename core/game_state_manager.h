#pragma once
// Owns a set of mutually exclusive states: exactly one is current. Enters its default state on its
// second frame (framesNeeded = 1), after every component created with the scene has subscribed.
#include "engine/scene/component.h"

#include <vector>

class GameState;

class GameState_Manager : public engine::Component {
public:
    bool logEvents = false;
    GameState* defaultState = nullptr;
    GameState* currentState = nullptr;
    std::vector<GameState*> gameStates; // the delivery order of Exit and GameStateManagerComplete
    bool Initialized = false;
    int framesNeeded = 1;
    int framesCompleted = 0;

    GameState_Manager() = default;
    GameState_Manager(std::vector<GameState*> states, GameState* theDefaultState, bool theLogEvents = false);

    // Called by GameState::Enter.
    void ChangeGameState(GameState* gameState);
    // Sorts gameStates by asset name (an authoring aid).
    void Alphabetize();

    // Binds the states to this manager and checks the default; runs when the component is created.
    void Initialize();

protected:
    void on_create() override;
    void update() override;
    void on_destroy() override;
    bool wants_update() const override { return !Initialized; }
    bool wants_late_update() const override { return false; }
};
