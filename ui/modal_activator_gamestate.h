#pragma once
// A panel that slides in while a game state is current and out when the state is left.
#include "engine/scene/component.h"

class GameState;
class Modal;

class Modal_Activator_GameState : public engine::Component {
public:
    Modal* modal = nullptr;
    GameState* gameState = nullptr;

    Modal_Activator_GameState(Modal* theModal, GameState* theGameState)
        : modal(theModal), gameState(theGameState) {}
    bool IsShowing() const;

protected:
    void on_create() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
