#pragma once
// Base of the components that show one observable variable: subscribed through a listener on
// their own object when created, applied at start and on every raise.
#include "engine/scene/component.h"

class GameEvent;
class GameEvent_Listener;

class Variable_Widget : public engine::Component {
public:
    GameEvent_Listener* listener = nullptr;

    virtual void Apply() = 0;

protected:
    explicit Variable_Widget(GameEvent* variable) : variable_(variable) {}
    // Subscribes to the variable (a missing one is reported by the listener).
    void Subscribe();
    // Moves the subscription (creating it when there is none).
    void Resubscribe(GameEvent* variable);
    void on_create() override { Subscribe(); }
    void start() override { Apply(); }
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

    GameEvent* variable_;
};
