#pragma once
// Subscription of a scene object to a GameEvent. Registers when set up, unregisters when destroyed,
// so the subscription lives exactly as long as its object (hidden objects keep hearing).
#include "core/multicast.h"
#include "engine/scene/component.h"

#include <functional>
#include <string>

class GameEvent;
namespace engine {
class SceneObject;
}

class GameEvent_Listener : public engine::Component {
public:
    GameEvent* gameEvent = nullptr;
    Multicast<> response;

    static GameEvent_Listener* Create(engine::SceneObject& go, GameEvent* gameEvent,
                                      std::function<void()> response);

    // A missing event is reported and the listener stays unregistered.
    void Setup(GameEvent* theGameEvent, std::function<void()> theResponse);
    // Moves the subscription to another event (cells re-bound to another item).
    void ChangeEvent(GameEvent* newEvent);
    void OnEventRaised();

    // The name used in log lines: the scene object's name.
    std::string Description() const;

protected:
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    friend class GameEvent;
    void unregister();
};
