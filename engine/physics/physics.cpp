/*
 * Finds the nearest collider a ray hits by a linear scan of the shared list, casting in each one's
 * local space.
 */
#include "engine/physics/physics.h"

#include "engine/physics/collider.h"
#include "engine/scene/scene.h"

#include <cmath>

namespace engine {

bool Physics::raycast(const Scene& scene, const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float max_distance) {
    float len = glm::length(direction);
    // Written negated so that a NaN length fails too.
    if (!(len > 0.0f) || !std::isfinite(len)) return false;
    glm::vec3 dir = direction / len;
    bool found = false;
    float best = max_distance;
    for (Collider* c : Collider::all()) {
        if (&c->scene() != &scene || !c->is_active_and_enabled()) continue;
        // Affine maps keep the ray parameter: a local hit at t is the world point origin + t * dir.
        glm::mat4 to_local = c->transform().world_to_local();
        glm::vec3 lo = glm::vec3(to_local * glm::vec4(origin, 1.0f));
        // Not normalised, so t stays a world distance: at scale 2, ld has length 0.5 and a local
        // gap of 1 gives t = 2.
        glm::vec3 ld = glm::vec3(to_local * glm::vec4(dir, 0.0f));
        float t = 0.0f;
        // At equal distances the later collider in the list wins.
        if (!c->intersect_local(lo, ld, t) || !(t <= best)) continue;
        best = t;
        found = true;
        hit.point = origin + dir * t;
        hit.distance = t;
        hit.collider = c;
        hit.scene_object = &c->scene_object();
    }
    return found;
}

} // namespace engine
