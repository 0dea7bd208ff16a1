#pragma once
// Presents a ButtonAction on a user-interface button: the click runs the action, and the look
// (sprites, colours, title) follows the action's state, refreshed at start, after each click
// and on every Enter or Exit of the action's game state. A press tints the foreground and plays
// the "Button" sound.
#include "core/game_state.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {
class Button;
struct Color;
class Image;
class SoundPlayer;
} // namespace engine
class ButtonAction;
class GameState_Listener;

class MyButton_Click_Simple : public engine::Component,
                              public engine::PointerDownHandler,
                              public engine::PointerUpHandler {
public:
    // The authored references of a presented button.
    struct Parts {
        engine::Button* button = nullptr;
        engine::Image* backgroundImage = nullptr;
        engine::Image* foregroundImage = nullptr;
        engine::Component* title = nullptr;    // a label component
        engine::SoundPlayer* sounds = nullptr; // plays "Button"; not owned
    };

    ButtonAction* buttonAction = nullptr;
    engine::Button* button = nullptr;
    engine::Image* backgroundImage = nullptr;
    engine::Image* foregroundImage = nullptr;
    engine::Component* title = nullptr;
    engine::SoundPlayer* sounds = nullptr;
    GameState_Listener* listener = nullptr;

    MyButton_Click_Simple(ButtonAction* theButtonAction, const Parts& parts);

    virtual void ChangeButtonAction(ButtonAction* ba);
    virtual void ButtonClicked();
    void SetPressed();
    void SetUnpressed();
    void SetPressedColor(const engine::Color& color);
    void ChangeListener();
    void GameStateResponse(GameState* gameState, GameState::EventType type);

    void on_pointer_down(engine::PointerEventData& e) override;
    void on_pointer_up(engine::PointerEventData& e) override;

protected:
    void on_create() override;
    void start() override { ChangeButtonAction(buttonAction); }
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    int clickId_ = 0;
};
