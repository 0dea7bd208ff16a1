/*
 * Derives the rotation from scene time instead of adding a step each frame, so a skipped frame
 * loses no angle. on_enable notes the start time and pose, and late_update then writes the result
 * of RotationAt. A tween begun by SetRotation holds late_update off through tweening until it
 * completes or is killed.
 */
#include "making/spin_automatically.h"

#include "engine/anim/tween_kinds.h"
#include "engine/assets/asset_fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <cmath>

void Spin_Parameters::describe(engine::AssetFields<Spin_Parameters>& f) {
    f.field("Spin", &Spin_Parameters::Spin);
    f.field("RPM", &Spin_Parameters::RPM);
}

engine::Transform& Spin_Automatically::Target() const {
    return Go ? Go->transform() : transform();
}

float Spin_Automatically::Now() const {
    return static_cast<float>(scene().time().time);
}

void Spin_Automatically::on_enable() {
    startTime = Now();
    baseRotation = Target().local_rotation;
}

glm::quat Spin_Automatically::RotationAt(float t) {
    if (RotateFromBase)
        t -= startTime;
    // RPM times 6 is degrees per second: 10 RPM after 1.5 s gives 90. The value itself is not
    // wrapped; only the Euler angles are.
    amount = Parameters.RPM * 360.0f / 60.0f * t;
    const glm::vec3 euler = glm::mod(amount * Parameters.Spin, glm::vec3(360.0f));
    const glm::quat spin = engine::Transform::euler_to_quat(euler);
    return RotateFromBase ? spin * baseRotation : spin;
}

void Spin_Automatically::late_update() {
    if (tweening)
        return;
    Target().local_rotation = RotationAt(Now());
}

void Spin_Automatically::TurnOffAnimated(bool animated) {
    set_enabled(false);
    if (!animated) {
        ResetRotation();
        return;
    }
    SetRotation(glm::vec3(0.0f));
}

void Spin_Automatically::TurnOnAnimated(bool animated) {
    set_enabled(true);
    if (!animated)
        return;
    // Aims at the pose the spin will have when the tween ends, so late_update takes over without a
    // jump.
    const glm::quat target = RotationAt(Now() + animationTime);
    SetRotation(engine::Transform::quat_to_euler(target));
}

void Spin_Automatically::SetRotation(const glm::vec3& eulerDegrees) {
    KillTween();
    // Must follow KillTween, which clears the flag.
    tweening = true;
    tween = engine::tween::local_rotate(Target(), eulerDegrees, animationTime);
    tween.on_complete([this] { tweening = false; });
}

void Spin_Automatically::KillTween() {
    if (tween)
        tween.kill();
    tween = {};
    tweening = false;
}

void Spin_Automatically::ResetRotation() {
    baseRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    Target().local_rotation = baseRotation;
}
