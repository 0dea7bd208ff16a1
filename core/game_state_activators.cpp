/*
 * Turns the activity of game states into visibility, a bool variable or a button image. Each
 * on_create adds a listener component to the same scene object, and its callback runs Refresh.
 * Refresh ignores which event came and reads the current activity anew, so repeated calls lead to
 * the same result.
 */
#include "core/game_state_activators.h"

#include "core/game_state.h"
#include "core/game_state_listener.h"
#include "core/game_state_listener_multiple.h"
#include "core/scene_object_extension.h"
#include "core/variable_bool.h"
#include "engine/scene/scene_object.h"

// GameState_ActivatorOnOff_Multiple and GameState_Bool_Multiple refresh at start through their
// multiple listener, which calls its response once when it starts.

void GameState_ActivatorOnOff::on_create() {
    SceneObjectExtension::CheckIfMissing(*this, gameState, "");
    listener = GameState_Listener::Create(scene_object(), gameState,
                                          [this](GameState*, GameState::EventType) { Refresh(); });
}

void GameState_ActivatorOnOff::Refresh() {
    // A missing state counts as inactive and hides the object.
    scene_object().set_active(gameState && gameState->IsActive());
}

void GameState_ActivatorOnOff_Multiple::on_create() {
    listener = GameState_Listener_Multiple::Create(scene_object(), gameStates, [this] { Refresh(); });
}

void GameState_ActivatorOnOff_Multiple::Refresh() {
    // When one listed state replaces another, the new one is active before the old one's Exit
    // arrives, so the result stays true throughout and the object does not flicker.
    const bool any = listener && listener->IsActive();
    scene_object().set_active(type == ActivationType::Activate ? any : !any);
}

void GameState_Bool_Multiple::on_create() {
    SceneObjectExtension::CheckIfMissing(*this, variableBool, "variableBool");
    listener = GameState_Listener_Multiple::Create(scene_object(), gameStates, [this] { Refresh(); });
}

void GameState_Bool_Multiple::Refresh() {
    // Writes on each event, even when the value stays the same. A switch between two listed states
    // of one manager writes true four times: on Exit, on both GameStateManagerComplete events and
    // on Enter.
    if (variableBool)
        variableBool->Value(listener && listener->IsActive());
}

void GameState_Button_Image::on_create() {
    SceneObjectExtension::CheckIfMissing(*this, button, "button");
    listener = GameState_Listener::Create(scene_object(), gameState,
                                          [this](GameState*, GameState::EventType) { Refresh(); });
}

void GameState_Button_Image::Refresh() {
    // Without a gameState the button gets the inactive image.
    if (button)
        button->SetImage(gameState && gameState->IsActive() ? active : inactive);
}
