#pragma once
// A tuning panel for the move times of the hole and stretch sets in force: each group shows its
// time with three decimals and has an increase and a decrease event.
#include "engine/scene/component.h"

#include <string>

class GameEvent;
class GameState;

class Slime_Parameters_Changer : public engine::Component {
public:
    struct Parameters_Group {
        std::string Text; // what the group's label shows
        GameEvent* Increase = nullptr;
        GameEvent* Decrease = nullptr;
    };

    Parameters_Group hole;
    Parameters_Group stretch;
    GameState* frozen = nullptr; // the panel refreshes when this state's manager completes a change
    float increment = 0.025f;

    Slime_Parameters_Changer(Parameters_Group theHole, Parameters_Group theStretch, GameState* theFrozen)
        : hole(std::move(theHole)), stretch(std::move(theStretch)), frozen(theFrozen) {}

    void UpdateValues();
    void Change(bool isHole, float delta);

protected:
    void on_create() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
