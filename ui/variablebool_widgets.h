#pragma once
// Components bound to a VariableBool: an object shown or hidden, a button usable or not, the
// look of a toggle, a camera switch.
#include "engine/ui/pointer_handlers.h"
#include "ui/variable_widget.h"

#include <vector>

#include <string>

namespace engine {
class Asset;
class Button;
class Camera;
class Image;
} // namespace engine
class GameState;
class GameState_Listener;
class VariableBool;
class VariableDefinition_Viewer;

// Its own object is shown exactly when the value is true (ActivateIfTrue) or false.
class VariableBool_Activator : public Variable_Widget {
public:
    enum class Type { ActivateIfTrue = 0, ActivateIfFalse = 1 };
    VariableBool* variableBool;
    Type type;
    VariableBool_Activator(VariableBool* v, Type t);
    void Apply() override;
};

// While gameState is inactive its object is shown; while it is active, as VariableBool_Activator.
class VariableBool_Activator_GameState : public Variable_Widget {
public:
    VariableBool* variableBool;
    GameState* gameState;
    VariableBool_Activator::Type type;
    GameState_Listener* stateListener = nullptr;
    VariableBool_Activator_GameState(VariableBool* v, GameState* s, VariableBool_Activator::Type t);
    void Apply() override;

protected:
    void on_create() override;
};

// The button is usable exactly when the value is true.
class VariableBool_Button_Interactable : public Variable_Widget {
public:
    VariableBool* variableBool;
    engine::Button* button;
    VariableBool_Button_Interactable(VariableBool* v, engine::Button* b);
    // Nothing for a missing variable; otherwise the subscription moves to it and it applies.
    void ChangeVariable(VariableBool* variable);
    void Activate();
    void Apply() override { Activate(); }

protected:
    void on_create() override { ChangeVariable(variableBool); }
};

// A press flips the value; the image shows the state's sprite, the label its text.
class VariableBool_Button_Toggle : public Variable_Widget {
public:
    struct State {
        std::string Label;
        engine::Asset* Sprite = nullptr;
    };
    engine::Button* button;
    engine::Image* image;
    engine::Component* text; // a label component
    VariableBool* variableBool;
    State on, off;
    VariableBool_Button_Toggle(engine::Button* b, engine::Image* i, engine::Component* t, VariableBool* v,
                               State theOn, State theOff);
    void Toggle();
    void UpdateButton();
    void ChangeState(const State& state);
    void Apply() override { UpdateButton(); }

protected:
    void on_create() override;
};

// A press flips the value; the button's image and the foreground show the state's sprites, and a
// pointer going down raises sound.
class VariableBool_Button_Toggle_Simple : public Variable_Widget, public engine::PointerDownHandler {
public:
    struct State {
        engine::Asset* Foreground = nullptr;
        engine::Asset* Background = nullptr;
    };
    VariableBool* variableBool;
    engine::Button* button;
    engine::Image* foreground;
    GameEvent* sound = nullptr;
    State on, off;
    VariableBool_Button_Toggle_Simple(VariableBool* v, engine::Button* b, engine::Image* f, State theOn,
                                      State theOff, GameEvent* theSound = nullptr);
    void Toggle();
    void UpdateButton();
    void ChangeState(const State& state);
    void Apply() override { UpdateButton(); }
    void on_pointer_down(engine::PointerEventData& e) override;

protected:
    void on_create() override;
};

// The camera's multisample anti-aliasing, or its high-dynamic-range rendering, is allowed
// exactly when the value is true.
class VariableBool_Camera_Antialiasing : public Variable_Widget {
public:
    engine::Camera* theCamera;
    VariableBool* variableBool;
    VariableBool_Camera_Antialiasing(engine::Camera* c, VariableBool* v);
    void Apply() override;
};

class VariableBool_Camera_HDR : public Variable_Widget {
public:
    engine::Camera* theCamera;
    VariableBool* variableBool;
    VariableBool_Camera_HDR(engine::Camera* c, VariableBool* v);
    void Apply() override;
};

// The listed viewers' grids spin their items exactly when the value is true; the grids pick the
// change up through their settings' change value.
class VariableBool_ViewerSpin : public Variable_Widget {
public:
    VariableBool* variableBool;
    std::vector<VariableDefinition_Viewer*> viewers;
    VariableBool_ViewerSpin(VariableBool* v, std::vector<VariableDefinition_Viewer*> viewers);
    void Apply() override;
};
