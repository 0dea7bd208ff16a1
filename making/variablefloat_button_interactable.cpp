/*
 * Makes Activate the handler of the variable's event and evaluates once directly whenever the
 * variable or minimum is replaced.
 */
#include "making/variablefloat_button_interactable.h"

#include "core/game_event_listener.h"
#include "core/variable_values.h"
#include "engine/ui/button.h"

void VariableFloat_Button_Interactable::ChangeVariable(VariableFloat* newVariable, float newMinRequired) {
    variable = newVariable;
    minRequired = newMinRequired;
    if (!listener)
        listener = GameEvent_Listener::Create(scene_object(), variable, [this] { Activate(); });
    else
        listener->ChangeEvent(variable);
    Activate();
}

void VariableFloat_Button_Interactable::Activate() {
    // No variable disables the button; a value equal to the minimum enables it.
    if (button)
        button->interactable = variable && minRequired <= variable->Value();
}
