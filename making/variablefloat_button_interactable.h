#pragma once
// A button usable exactly while its float variable is at least a minimum.
#include "engine/scene/component.h"

namespace engine {
class Button;
}
class GameEvent_Listener;
class VariableFloat;

class VariableFloat_Button_Interactable : public engine::Component {
public:
    VariableFloat* variable = nullptr;
    engine::Button* button = nullptr;
    float minRequired = 1.0f;
    GameEvent_Listener* listener = nullptr; // the one subscription, moved by ChangeVariable

    explicit VariableFloat_Button_Interactable(engine::Button* theButton) : button(theButton) {}

    void ChangeVariable(VariableFloat* newVariable, float newMinRequired);
    void Activate();

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
