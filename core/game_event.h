#pragma once
// A named event asset. Raise() calls every registered listener, the last registered first; it
// returns when all have run, including whatever they raised in turn.
#include "core/generic_action.h"

#include <vector>

class GameEvent_Listener;

class GameEvent : public GenericAction {
public:
    // Registration order. Listeners unregister themselves when their scene object goes.
    std::vector<GameEvent_Listener*> listeners;

    static void describe(engine::AssetFields<GameEvent>&) {}

    GameEvent() = default;
    // A copy (a run-time copy of a template) starts without listeners.
    GameEvent(const GameEvent& other) : GenericAction(other) {}
    GameEvent& operator=(const GameEvent&) = delete;
    ~GameEvent() override;

    void on_loaded() override;
    void Fire() override { Raise(); }
    virtual void Raise();

    // Registering a listener twice is reported and kept: it is then called twice per raise.
    void RegisterListener(GameEvent_Listener* listener);
    // Takes out the first registration of listener.
    void UnregisterListener(GameEvent_Listener* listener);
};
