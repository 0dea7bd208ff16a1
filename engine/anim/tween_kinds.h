#pragma once
// The tweens the engine offers on its own types. Each starts at the current value, eases with
// the default curve unless told otherwise, and dies with the scene object (or component) it
// belongs to.
#include "engine/anim/tween.h"
#include "engine/core/color.h"

#include <glm/glm.hpp>

namespace engine {

class Component;
class SceneObject;
class Transform;

namespace tween {

Tween local_move(Transform& transform, const glm::vec3& to, float duration);
Tween scale(Transform& transform, const glm::vec3& to, float duration);
// To the local rotation of these Euler angles (degrees, the transform's convention), the short way.
Tween local_rotate(Transform& transform, const glm::vec3& euler_degrees, float duration);

// A float the owner keeps (a member of a component, say); pair with on_update for per-step work.
Tween value(Component& owner, float& value, float to, float duration);
Tween value(SceneObject& owner, float& value, float to, float duration);
// A colour the owner keeps, all four channels.
Tween color(Component& owner, Color& color, const Color& to, float duration);

} // namespace tween
} // namespace engine
