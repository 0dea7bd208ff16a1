#pragma once
// What a rigid body learns when it starts touching another one.
#include <glm/glm.hpp>

namespace engine {

class RigidBody;
class SceneObject;

struct Collision {
    SceneObject* other = nullptr; // the other body's scene object
    RigidBody* other_body = nullptr;
    glm::vec3 point{0.0f};  // a contact point in world space, midway between the two surfaces
    glm::vec3 normal{0.0f}; // world normal pointing from the other body towards this one
    float impulse = 0.0f;   // impulse the step applied at the contact (mass × speed)
};

// A component on a rigid body's object that also derives from this interface hears when the
// body starts touching another one (after the physics step, on the main thread).
class CollisionListener {
public:
    virtual void on_collision_enter(const Collision& collision) = 0;

protected:
    ~CollisionListener() = default;
};

} // namespace engine
