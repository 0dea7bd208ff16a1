/*
 * Builds the ready-made tweens by handing the scene's pool a target, the current value, the end
 * value and a captureless setter that casts the object back to its type. The object and property
 * together identify the tween, so starting a second one on the same pair stops the first where it
 * is and continues from there. The owner is compared by address when something is destroyed, so it
 * must be the very object or component whose end should stop the tween.
 */
#include "engine/anim/tween_kinds.h"

#include "engine/anim/tweens.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine::tween {
namespace {
Tweens& tweens_of(Transform& t) {
    return Tweens::of(t.scene_object().scene());
}

Tween value_of(Scene& scene, const void* owner, float& value, float to, float duration) {
    // The float's own address is the key, so several floats of one owner can run side by side. The
    // float must live as long as its owner, since the setter writes straight through the pointer.
    return Tweens::of(scene).to<float>({&value, TweenProperty::Value, owner}, value, to, duration,
                                       [](void* o, const float& v) { *static_cast<float*>(o) = v; });
}
} // namespace

Tween local_move(Transform& t, const glm::vec3& to, float duration) {
    // The setter writes to the transform, but the owner is its scene object, whose destruction
    // stops the tween.
    return tweens_of(t).to<glm::vec3>(
        {&t, TweenProperty::LocalPosition, &t.scene_object()}, t.local_position, to, duration,
        [](void* o, const glm::vec3& v) { static_cast<Transform*>(o)->local_position = v; });
}

Tween scale(Transform& t, const glm::vec3& to, float duration) {
    return tweens_of(t).to<glm::vec3>(
        {&t, TweenProperty::LocalScale, &t.scene_object()}, t.local_scale, to, duration,
        [](void* o, const glm::vec3& v) { static_cast<Transform*>(o)->local_scale = v; });
}

Tween local_rotate(Transform& t, const glm::vec3& euler_degrees, float duration) {
    // The angles become a quaternion once, at the start, and the steps blend quaternions, not
    // angles.
    return tweens_of(t).to<glm::quat>(
        {&t, TweenProperty::LocalRotation, &t.scene_object()}, t.local_rotation,
        Transform::euler_to_quat(euler_degrees), duration,
        [](void* o, const glm::quat& q) { static_cast<Transform*>(o)->local_rotation = q; });
}

Tween value(Component& owner, float& value, float to, float duration) {
    return value_of(owner.scene(), &owner, value, to, duration);
}

Tween value(SceneObject& owner, float& value, float to, float duration) {
    return value_of(owner.scene(), &owner, value, to, duration);
}

Tween color(Component& owner, Color& color, const Color& to, float duration) {
    return Tweens::of(owner.scene())
        .to<glm::vec4>({&color, TweenProperty::Color, &owner}, color.vec4(), to.vec4(), duration,
                       [](void* o, const glm::vec4& v) { *static_cast<Color*>(o) = Color::from(v); });
}

} // namespace engine::tween
