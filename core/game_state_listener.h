#pragma once
// Subscription of a scene object to a GameState: the response hears (state, event type).
// Registers when set up, unregisters when destroyed; hidden objects keep hearing.
#include "core/game_state.h"
#include "core/multicast.h"
#include "engine/scene/component.h"

#include <functional>
#include <string>

namespace engine {
class SceneObject;
}

class GameState_Listener : public engine::Component {
public:
    using Response = std::function<void(GameState*, GameState::EventType)>;

    GameState* gameState = nullptr;
    Multicast<GameState*, GameState::EventType> response;

    static GameState_Listener* Create(engine::SceneObject& go, GameState* gameState, Response response);

    // A missing state is reported ("GAME STATE IS NULL ") and the listener stays unregistered.
    void Setup(GameState* theGameState, Response theResponse);
    // Moves the subscription to another state (buttons re-bound).
    void ChangeGameState(GameState* newGameState);
    void OnResponse(GameState* state, GameState::EventType type);

    std::string Description() const;

protected:
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    friend class GameState;
    void unregister();
};
