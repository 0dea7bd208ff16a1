#pragma once
// Widgets that change a variable: a spinner turned by finger strokes that slows down once let
// go, and a pair of buttons that count an integer up and down.
#include "engine/scene/component.h"

#include <glm/glm.hpp>

namespace engine {
class Button;
}
class MyInput;
class VariableFloat;
class VariableInt;

// Per frame: with a last input point, vector = its world stroke × direction × speed; otherwise
// vector decays. The value becomes (value + vector.x + vector.y) remainder 1 (sign of the
// dividend, so it stays in (−1, 1)).
class VariableFloat_Input_Spinner : public engine::Component {
public:
    VariableFloat* variableFloat = nullptr;
    glm::vec2 direction{0.0f};
    float speed = 0.25f;
    MyInput* input = nullptr;
    float decay = 0.9f;
    glm::vec3 vector{0.0f};

    VariableFloat_Input_Spinner(VariableFloat* v, MyInput* theInput, glm::vec2 theDirection)
        : variableFloat(v), direction(theDirection), input(theInput) {}
    void Step();

protected:
    void update() override { Step(); }
    bool wants_late_update() const override { return false; }
};

// increment adds 1 and raises, decrement subtracts 1 and raises; no bounds.
class VariableInt_Button_IncrementerDecrementer : public engine::Component {
public:
    VariableInt* variableInt = nullptr;
    engine::Button* increment = nullptr;
    engine::Button* decrement = nullptr;

    VariableInt_Button_IncrementerDecrementer(VariableInt* v, engine::Button* inc, engine::Button* dec)
        : variableInt(v), increment(inc), decrement(dec) {}
    void Increment();
    void Decrement();

protected:
    void on_create() override;
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    int incId_ = 0, decId_ = 0;
};
