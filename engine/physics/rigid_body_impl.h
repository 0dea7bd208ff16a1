#pragma once
// Bullet's side of a rigid body, shared by the body and its world (never a public header).
#include "engine/physics/rigid_body.h"

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>

namespace engine {

struct RigidBody::Impl {
    Impl() : body(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, nullptr)) {}

    btRigidBody body;
    std::unique_ptr<btCollisionShape> shape;
    bool shape_dirty = true;
    glm::vec3 built_scale{0.0f};
    std::uint32_t id = 0; // unique in its world while it is there

    // The object's local placement as the world last wrote or read it; a difference means the
    // object was moved by code.
    glm::vec3 synced_position{0.0f};
    glm::quat synced_rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

inline btVector3 to_bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 to_glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion to_bt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat to_glm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

} // namespace engine
