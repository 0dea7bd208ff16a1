#pragma once
// The machine of a mixer or bowl model: a knob that turns to switch it on, and gears, shaft, tool and
// bowl that spin while it runs.
#include "engine/anim/tween.h"
#include "engine/scene/component.h"
#include "making/spin_automatically.h"

#include <functional>

namespace engine {
class SceneObject;
class SoundPlayer;
} // namespace engine
class Global_Properties;

class Slime_Mixer_TurnOn_Parameters : public engine::Asset {
public:
    Spin_Parameters Gear_Motor, Gear_Shaft, Shaft, Tool, Bowl;
    float Knob_Duration = 0.3f;
    glm::vec3 Knob_Position_Off{0.0f};
    glm::vec3 Knob_Position_On{0.0f};
    static void describe(engine::AssetFields<Slime_Mixer_TurnOn_Parameters>& f);
};

class Slime_Mixer_TurnOn : public engine::Component {
public:
    struct SpinObject {
        engine::SceneObject* SceneObject = nullptr; // may be absent
        Spin_Automatically* spin = nullptr;         // added at start-up
        void AddSpin(const Spin_Parameters& parameters);
        void TurnOn();
        void TurnOff();
    };

    Slime_Mixer_TurnOn_Parameters* parameters = nullptr;
    Global_Properties* global = nullptr;
    engine::SoundPlayer* sounds = nullptr; // not owned; may be absent
    SpinObject knob, gear_Motor, gear_Shaft, shaft, tool, bowl;
    engine::Tween tween;
    bool isOn = false;

    Slime_Mixer_TurnOn(Slime_Mixer_TurnOn_Parameters* theParameters, Global_Properties* theGlobal,
                       engine::SoundPlayer* theSounds)
        : parameters(theParameters), global(theGlobal), sounds(theSounds) {}

    void TurnOn();
    void TurnOff();

protected:
    void start() override;
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    void TurnKnob(const glm::vec3& startPosition, const glm::vec3& endPosition,
                  std::function<void()> callBack);
    void StartParts();
    void StopParts();
};
