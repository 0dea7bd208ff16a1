#pragma once
// One bowl or mixer model of the making set: its machine and the painters of its bowl and mixer parts.
#include "engine/scene/component.h"

class Mixer_Painter;
class Slime_Mixer_TurnOn;

class Slime_Mixer : public engine::Component {
public:
    Slime_Mixer_TurnOn* TurnOn = nullptr;
    Mixer_Painter* ColorChanger_Bowl = nullptr;
    Mixer_Painter* ColorChanger_Mixer = nullptr;

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
