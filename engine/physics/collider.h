#pragma once
// Shapes that ray casts hit. A collider lives on a scene object and takes its world placement
// (position, rotation, scale) from the object's transform.
#include "engine/scene/component.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Collider : public Component {
public:
    // Smallest t >= 0 with origin + t * direction on the shape, both in the collider's local
    // space (direction need not be unit). Rays that start inside the shape do not hit it.
    virtual bool intersect_local(const glm::vec3& origin, const glm::vec3& direction, float& t) const = 0;

    // Every collider of every scene, in creation order, for ray casts that allocate nothing.
    static const std::vector<Collider*>& all();

protected:
    void on_create() override;
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

// An axis-aligned box in local space.
class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    bool intersect_local(const glm::vec3& origin, const glm::vec3& direction, float& t) const override;
};

// A sphere in local space (an ellipsoid in the world under non-uniform scale).
class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    bool intersect_local(const glm::vec3& origin, const glm::vec3& direction, float& t) const override;
};

// A rectangle in the local z = 0 plane, hit from both sides: the collider of a flat mesh.
class PlaneCollider : public Collider {
public:
    glm::vec2 center{0.0f};
    glm::vec2 size{10.0f};
    bool intersect_local(const glm::vec3& origin, const glm::vec3& direction, float& t) const override;
};

} // namespace engine
