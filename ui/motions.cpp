/*
 * Moves objects in four independent ways. Shake and Move advance frame by frame in update.
 * Spin_Manually acts at start and when its variable notifies it, and MoveBackAndForth hands each
 * leg to a tween whose completion starts the next. Shake and Spin_Manually write the transform of
 * go, while the other two write their own.
 */
#include "ui/motions.h"

#include "core/game_event_listener.h"
#include "core/scene_object_extension.h"
#include "core/variable_values.h"
#include "engine/anim/tween_kinds.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

void Shake::on_create() {
    originalPosition = transform().local_position;
}

void Shake::StartShaking(glm::vec3 theAmount, float theDuration, float theRevolutions,
                         std::function<void()> theShakeEnded) {
    if (shaking)
        return;
    progress = 0.0f;
    amount = theAmount;
    duration = theDuration;
    revolutions = theRevolutions;
    shakeEnded = std::move(theShakeEnded);
    shaking = true;
}

void Shake::update() {
    if (!shaking || !go)
        return;
    progress += scene().time().delta_time;
    // A zero duration ends at once instead of dividing by it.
    const float s =
        duration > 0.0f ? std::sin(revolutions * glm::two_pi<float>() * progress / duration) : 0.0f;
    // With 2 revolutions over 1 second, progress 0.125 gives sin(π/2) = 1, the full amount to one
    // side.
    go->transform().local_position = originalPosition + s * amount;
    if (progress > duration || duration <= 0.0f) {
        shaking = false;
        // Overwrites this frame's last offset, so the object is back at originalPosition before
        // the callback runs.
        go->transform().local_position = originalPosition;
        if (shakeEnded)
            shakeEnded();
    }
}

void Spin_Manually::on_create() {
    if (!rotation)
        SceneObjectExtension::MissingSomething(*this, "rotation");
    GameEvent_Listener::Create(scene_object(), rotation, [this] { Apply(); });
}

void Spin_Manually::Apply() {
    // A change that comes while the component is disabled is skipped; the next one applies the
    // value current by then.
    if (!is_active_and_enabled() || !go || !rotation)
        return;
    // A value of 0.25 with direction (0, 1, 0) and no offset gives 90 degrees about y.
    go->transform().set_local_euler_angles(rotation->Value() * 360.0f * direction + offset);
}

void Move::start() {
    indexp = indexo = 0;
    if (!points.empty())
        targetPos = points[0];
    if (!orients.empty())
        targetOr = orients[0];
}

void Move::update() {
    if (points.empty())
        return;
    engine::Transform& t = transform();
    currentPosiition = t.position();
    const glm::vec3 d = targetPos - currentPosiition;
    // Squared length against accuracy: 0.01 means within 0.1 units. The mix below only nears the
    // target, so waiting for an exact match would not do.
    if (glm::dot(d, d) < accuracy) {
        indexp = (indexp + 1) % static_cast<int>(points.size());
        targetPos = points[indexp];
        // Orientations wrap after as many entries as there are points.
        indexo = (indexo + 1) % static_cast<int>(points.size());
        // With 3 points and 2 orientations, index 2 has no entry and the previous targetOr stays.
        if (indexo < static_cast<int>(orients.size()))
            targetOr = orients[indexo];
    }
    t.set_position(glm::mix(currentPosiition, targetPos, 0.01f));
    t.set_rotation(glm::slerp(t.rotation(), engine::Transform::euler_to_quat(targetOr), 0.01f));
}

// Only stores the values; a drift already running keeps its target and time, and the next Move
// uses the new ones.
void MoveBackAndForth::Init(float theMinTime, float theMaxTime, glm::vec3 theScale) {
    minTime = theMinTime;
    maxTime = theMaxTime;
    scale = theScale;
}

void MoveBackAndForth::Move() {
    tween.kill();
    // A uniform point on the unit sphere: uniform height and angle.
    const float z = engine::Random::range(-1.0f, 1.0f);
    const float a = engine::Random::range(0.0f, glm::two_pi<float>());
    // At height z = 0.6 the sphere's circle has radius 0.8. The max keeps a rounding error from
    // giving sqrt a negative number.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const glm::vec3 target = glm::vec3(r * std::cos(a), r * std::sin(a), z) * scale;
    // Accepts the two limits in either order.
    const float duration = engine::Random::range(std::min(minTime, maxTime), std::max(minTime, maxTime));
    tween = engine::tween::local_move(transform(), target, duration);
    // The drift goes on leg by leg until on_destroy kills the tween.
    tween.on_complete([this] { Move(); });
}
