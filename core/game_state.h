#pragma once
// A named state asset. The states of one GameState_Manager exclude each other: entering one exits
// the others. Listeners hear Exit, GameStateManagerComplete and Enter, the last registered first.
#include "core/generic_action.h"

#include <string>
#include <vector>

class GameState_Listener;
class GameState_Manager;

class GameState : public GenericAction {
public:
    enum class NavigationType { Push = 0, Tab = 1 };
    enum class EventType { Enter = 0, Exit = 1, GameStateManagerComplete = 2 };

    NavigationType Type = NavigationType::Push;
    GameState_Manager* manager = nullptr; // set by the manager when it is created
    bool active = false;
    std::vector<GameState_Listener*> listeners; // registration order

    static void describe(engine::AssetFields<GameState>& f);

    GameState() = default;
    GameState(const GameState& other) : GenericAction(other), Type(other.Type) {}
    GameState& operator=(const GameState&) = delete;
    ~GameState() override;

    void on_loaded() override;
    void Fire() override { Enter(); }

    // The transition protocol: active, the manager's Exit and GameStateManagerComplete, then Enter.
    void Enter();
    // Inactive, and Exit to the listeners (the manager does not hear of it).
    void Exit();
    void GameStateManagerComplete();
    // Delivers type to the listeners, the last registered first.
    void TriggerResponse(EventType type);

    bool IsActive() const { return active; }
    void RegisterListener(GameState_Listener* listener);
    void UnregisterListener(GameState_Listener* listener);
    void ClearListeners() { listeners.clear(); }
    void RegisterManager(GameState_Manager* theManager) { manager = theManager; }

    std::string LogName() const { return "GS - " + name; }
    // Ordering by asset name; 0 when other is missing or not a state.
    int CompareTo(const engine::Asset* other) const;
};
