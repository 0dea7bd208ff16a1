#pragma once
// Spins a scene object about an axis at a number of turns per minute, after all per-frame updates,
// optionally on top of the rotation it had when the spinner was enabled. Turning on or off may ease
// into or out of the spin.
#include "engine/anim/tween.h"
#include "engine/assets/asset_class.h"
#include "engine/scene/component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class SceneObject;
}

struct Spin_Parameters {
    glm::vec3 Spin{0.0f, 1.0f, 0.0f}; // axis weights of the Euler angles
    float RPM = 10.0f;
    static void describe(engine::AssetFields<Spin_Parameters>& f);
};

class Spin_Automatically : public engine::Component {
public:
    engine::SceneObject* Go = nullptr; // what spins; the own object when unset
    Spin_Parameters Parameters;
    float amount = 0.0f; // the last angle, degrees
    glm::quat baseRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool RotateFromBase = false;
    engine::Tween tween;
    bool tweening = false;
    float startTime = 0.0f;
    float animationTime = 0.25f;

    Spin_Automatically() = default;
    Spin_Automatically(engine::SceneObject* go, Spin_Parameters parameters, bool rotateFromBase)
        : Go(go), Parameters(parameters), RotateFromBase(rotateFromBase) {}

    void TurnOffAnimated(bool animated);
    void TurnOnAnimated(bool animated);
    void ResetRotation();
    void SetRotation(const glm::vec3& eulerDegrees);
    void KillTween();

    // The local rotation the spin gives at fixed time t.
    glm::quat RotationAt(float t);

protected:
    void on_enable() override;
    void late_update() override;
    void on_destroy() override { KillTween(); }
    bool wants_update() const override { return false; }

private:
    engine::Transform& Target() const;
    float Now() const;
};
