#pragma once
// Retunes the relax times of the hole and stretch sets in force whenever one of its game states
// is entered (and at start). Later active entries overwrite earlier ones.
#include "engine/scene/component.h"

#include <vector>

class GameState;

class Slime_Spring_Tension : public engine::Component {
public:
    struct SpringTension {
        ::GameState* GameState = nullptr;
        float RelaxTime_Hole = 1.0f;
        float RelaxTime_Stretch = 1.0f;
    };

    std::vector<SpringTension> Tensions;

    explicit Slime_Spring_Tension(std::vector<SpringTension> tensions) : Tensions(std::move(tensions)) {}
    void ChangeTension();

protected:
    void on_create() override;
    void start() override { ChangeTension(); }
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
