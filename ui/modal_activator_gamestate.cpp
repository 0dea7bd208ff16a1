/*
 * Ties a Modal to one game state: a listener made at creation slides the panel in on Enter and out
 * on Exit, and ignores other events.
 */
#include "ui/modal_activator_gamestate.h"

#include "core/game_state_listener.h"
#include "core/scene_object_extension.h"
#include "ui/modal.h"

void Modal_Activator_GameState::on_create() {
    if (!gameState || !modal)
        SceneObjectExtension::MissingSomething(*this);
    // Only a missing state stops the setup; the modal is checked again at each event.
    if (!gameState)
        return;
    GameState_Listener::Create(scene_object(), gameState, [this](GameState*, GameState::EventType type) {
        if (!modal)
            return;
        if (type == GameState::EventType::Enter) {
            modal->modalEvent = nullptr;
            modal->ShowModal(true, nullptr);
        } else if (type == GameState::EventType::Exit) {
            modal->HideModal(true);
        }
    });
}

bool Modal_Activator_GameState::IsShowing() const {
    return modal && modal->IsShowing();
}
