#pragma once
// Components that follow game states: they subscribe when created, refresh once at start and
// again on every event of their states, also while their own object is hidden.
#include "engine/scene/component.h"

#include <vector>

namespace engine {
class Asset;
}
class GameState;
class GameState_Listener;
class GameState_Listener_Multiple;
class VariableBool;

// Shows its scene object exactly while gameState is active.
class GameState_ActivatorOnOff : public engine::Component {
public:
    GameState* gameState = nullptr;
    GameState_Listener* listener = nullptr;

    explicit GameState_ActivatorOnOff(GameState* theGameState) : gameState(theGameState) {}
    void Refresh();

protected:
    void on_create() override;
    void start() override { Refresh(); }
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

// Activate: shown while at least one state is active. Deactivate: shown while none is.
class GameState_ActivatorOnOff_Multiple : public engine::Component {
public:
    enum class ActivationType { Activate = 0, Deactivate = 1 };

    std::vector<GameState*> gameStates;
    ActivationType type = ActivationType::Activate;
    GameState_Listener_Multiple* listener = nullptr;

    GameState_ActivatorOnOff_Multiple(std::vector<GameState*> theGameStates, ActivationType theType)
        : gameStates(std::move(theGameStates)), type(theType) {}
    void Refresh();

protected:
    void on_create() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

// Keeps variableBool true while at least one of gameStates is active.
class GameState_Bool_Multiple : public engine::Component {
public:
    VariableBool* variableBool = nullptr;
    std::vector<GameState*> gameStates;
    GameState_Listener_Multiple* listener = nullptr;

    GameState_Bool_Multiple(VariableBool* theVariableBool, std::vector<GameState*> theGameStates)
        : variableBool(theVariableBool), gameStates(std::move(theGameStates)) {}
    void Refresh();

protected:
    void on_create() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

// What GameState_Button_Image changes: the image of a button (implemented by the button).
class Button_Image_Target {
public:
    virtual ~Button_Image_Target() = default;
    virtual void SetImage(const engine::Asset* sprite) = 0;
};

// Gives the button the active image while gameState is active, the inactive one otherwise.
class GameState_Button_Image : public engine::Component {
public:
    Button_Image_Target* button = nullptr;
    GameState* gameState = nullptr;
    const engine::Asset* active = nullptr;
    const engine::Asset* inactive = nullptr;
    GameState_Listener* listener = nullptr;

    GameState_Button_Image(Button_Image_Target* theButton, GameState* theGameState,
                           const engine::Asset* theActive, const engine::Asset* theInactive)
        : button(theButton), gameState(theGameState), active(theActive), inactive(theInactive) {}
    void Refresh();

protected:
    void on_create() override;
    void start() override { Refresh(); }
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
