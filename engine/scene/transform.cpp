/*
 * Converts between local and world placement by walking the parent chain on each call. Nothing is
 * cached, so a change to a local value shows at once in the object and its descendants. Points go
 * through full matrices, while world rotation and scale are combined from the local values alone.
 * World setters solve for the local value under the parent's current placement, so place the
 * parent first.
 */
#include "engine/scene/transform.h"

#include "engine/scene/scene_object.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

namespace engine {

Transform* Transform::parent() const {
    SceneObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

glm::quat Transform::euler_to_quat(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::quat_to_euler(const glm::quat& q) {
    glm::mat4 m = glm::mat4_cast(glm::normalize(q));
    float y = 0, x = 0, z = 0;
    // The extraction order must match the product in euler_to_quat, or the angles would describe
    // another rotation.
    glm::extractEulerAngleYXZ(m, y, x, z);
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        float a = std::fmod(deg[i], 360.0f);
        // Wraps into 0 to 360, so -90 becomes 270. A tiny negative such as -0.000001 rounds to 360
        // when added, which the next line turns into 0.
        if (a < 0) a += 360.0f;
        if (a >= 360.0f) a -= 360.0f;
        deg[i] = a;
    }
    return deg;
}

glm::vec3 Transform::local_euler_angles() const { return quat_to_euler(local_rotation); }
void Transform::set_local_euler_angles(const glm::vec3& degrees) { local_rotation = euler_to_quat(degrees); }

glm::mat4 Transform::local_matrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), local_position);
    m *= glm::mat4_cast(local_rotation);
    return glm::scale(m, local_scale);
}

glm::mat4 Transform::local_to_world() const {
    glm::mat4 m = local_matrix();
    // Each ancestor multiplies from the left, so the nearest one applies first.
    for (Transform* p = parent(); p; p = p->parent()) m = p->local_matrix() * m;
    return m;
}

glm::mat4 Transform::world_to_local() const { return glm::inverse(local_to_world()); }

glm::vec3 Transform::position() const {
    Transform* p = parent();
    // local_position lies in the parent's space, so this object's own rotation and scale play no
    // part.
    return p ? p->transform_point(local_position) : local_position;
}

void Transform::set_position(const glm::vec3& world) {
    Transform* p = parent();
    local_position = p ? p->inverse_transform_point(world) : world;
}

glm::quat Transform::rotation() const {
    glm::quat q = local_rotation;
    for (Transform* p = parent(); p; p = p->parent()) q = p->local_rotation * q;
    return q;
}

void Transform::set_rotation(const glm::quat& world) {
    Transform* p = parent();
    // Removes the parent's turn: a world rotation equal to the parent's gives a local identity.
    local_rotation = p ? glm::inverse(p->rotation()) * world : world;
}

glm::vec3 Transform::euler_angles() const { return quat_to_euler(rotation()); }
void Transform::set_euler_angles(const glm::vec3& degrees) { set_rotation(euler_to_quat(degrees)); }

glm::vec3 Transform::lossy_scale() const {
    glm::vec3 s = local_scale;
    for (Transform* p = parent(); p; p = p->parent()) s *= p->local_scale;
    return s;
}

glm::vec3 Transform::transform_point(const glm::vec3& local) const {
    return glm::vec3(local_to_world() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverse_transform_point(const glm::vec3& world) const {
    return glm::vec3(world_to_local() * glm::vec4(world, 1.0f));
}

// Uses rotation only; position and scale of the hierarchy do not affect a direction.
glm::vec3 Transform::transform_direction(const glm::vec3& local) const { return rotation() * local; }

glm::vec3 Transform::inverse_transform_direction(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

} // namespace engine
