#pragma once
// Ray casts against the colliders of a scene.
#include <glm/glm.hpp>

#include <limits>

namespace engine {

class Collider;
class Scene;
class SceneObject;

struct RaycastHit {
    glm::vec3 point{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    SceneObject* scene_object = nullptr;
};

class Physics {
public:
    // The nearest hit of the ray on an active, enabled collider within max_distance (world units).
    // The direction need not be unit length; distances are measured along its unit vector.
    static bool raycast(const Scene& scene, const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float max_distance = std::numeric_limits<float>::infinity());
};

} // namespace engine
