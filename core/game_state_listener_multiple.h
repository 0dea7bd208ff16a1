#pragma once
// Hears several states through one GameState_Listener each (on the same scene object); the
// response runs on every event of every kind, and once at start.
#include "core/multicast.h"
#include "engine/scene/component.h"

#include <functional>
#include <vector>

class GameState;
class GameState_Listener;
namespace engine {
class SceneObject;
}

class GameState_Listener_Multiple : public engine::Component {
public:
    std::vector<GameState*> gameStates;
    Multicast<> response;

    static GameState_Listener_Multiple* Create(engine::SceneObject& go, std::vector<GameState*> gameStates,
                                               std::function<void()> response);

    // An empty list, and each missing entry, is reported.
    void Setup(std::vector<GameState*> theGameStates, std::function<void()> theResponse);
    void Changed();
    void UpdateActive() { Changed(); }
    // At least one of the states is active.
    bool IsActive() const;

    const std::vector<GameState_Listener*>& stateListeners() const { return stateListeners_; }

protected:
    void start() override;
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    void drop_state_listeners();
    std::vector<GameState_Listener*> stateListeners_;
};
