/*
 * Each component pairs game states with values and writes the matching value into one variable.
 * on_create hands the states to Listen, which creates a listener for each; entering a state then
 * calls Apply, and Apply looks through the whole list for active states.
 */
#include "ui/variable_gamestates.h"

#include "core/game_state.h"
#include "core/game_state_listener.h"
#include "core/scene_object_extension.h"
#include "core/variable_references.h"
#include "core/variable_values.h"
#include "engine/scene/scene_object.h"

namespace {
template <typename Entry> std::vector<GameState*> StatesOf(const std::vector<Entry>& entries) {
    std::vector<GameState*> states;
    for (const Entry& e : entries)
        states.push_back(e.GameState);
    return states;
}
// Entries are written in list order, so when several states are active the last one decides the
// value. With none active the variable keeps what it had.
template <typename Entry, typename Write> void WriteActive(const std::vector<Entry>& entries, Write write) {
    for (const Entry& e : entries)
        if (e.GameState && e.GameState->IsActive())
            write(e);
}
} // namespace

// A missing variable is reported but the listeners are still created; the null test in Apply makes
// their calls harmless.
void Variable_GameStates_Base::Listen(const void* variable, const std::vector<GameState*>& states) {
    if (!variable)
        SceneObjectExtension::MissingSomething(*this);
    for (GameState* s : states)
        GameState_Listener::Create(scene_object(), s, [this](GameState*, GameState::EventType type) {
            // Other events are ignored, so a value is not taken back when its state is left.
            if (type == GameState::EventType::Enter)
                Apply();
        });
}

void VariableColor_GameStates::on_create() {
    Listen(variableColor, StatesOf(gameStateColors));
}
void VariableColor_GameStates::Apply() {
    if (variableColor)
        WriteActive(gameStateColors, [this](const GameStateColor& e) { variableColor->Value(e.Color); });
}

void VariableMaterial_GameStates::on_create() {
    Listen(variableMaterial, StatesOf(gameStateMaterials));
}
void VariableMaterial_GameStates::Apply() {
    if (variableMaterial)
        WriteActive(gameStateMaterials,
                    [this](const GameStateMaterial& e) { variableMaterial->Material(e.Material); });
}

void VariableSprite_GameStates::on_create() {
    Listen(variableSprite, StatesOf(gameStateSprites));
}
void VariableSprite_GameStates::Apply() {
    if (variableSprite)
        WriteActive(gameStateSprites, [this](const GameStateSprite& e) { variableSprite->Value(e.Sprite); });
}
