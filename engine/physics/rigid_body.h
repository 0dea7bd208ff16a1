#pragma once
// A body simulated by the scene's physics world. It joins the world (made on demand) when it is
// enabled on an active object and leaves it when disabled, made inactive or destroyed; a body
// whose object is waiting to be destroyed takes no further part in steps, contacts or ray casts.
//
// Shapes are in the object's local units and take the object's scale when the body joins the
// world (a sphere takes the largest component). Mass 0 makes a static collider; a kinematic body
// follows its object and pushes others.
// Placement flows both ways: after each step a dynamic body writes its object's position and
// rotation; an object moved by code (its local placement changed since) carries its body along,
// and static and kinematic bodies follow their objects at every step.
#include "engine/physics/collision.h"
#include "engine/scene/component.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

class PhysicsWorld;

class RigidBody : public Component {
public:
    enum class Shape { Box, Sphere, Cylinder };

    RigidBody();
    ~RigidBody() override;

    // Shapes centred on the object's origin. The cylinder stands on the local y axis.
    void set_box(const glm::vec3& size);
    void set_sphere(float radius);
    void set_cylinder(float radius, float height);
    Shape shape() const { return shape_; }
    const glm::vec3& shape_size() const { return size_; } // box: size; sphere: (2r, 2r, 2r); cylinder: (2r, h, 2r)

    float mass() const { return mass_; }
    void set_mass(float mass); // 0: static; negative or not finite: ignored
    bool is_static() const { return mass_ == 0.0f; }
    bool kinematic() const { return kinematic_; }
    void set_kinematic(bool kinematic);

    // Gravity: the world's unless switched off, or the body's own vector.
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool use);
    void set_own_gravity(const glm::vec3& gravity);
    void clear_own_gravity();
    glm::vec3 gravity() const; // the acceleration applied now

    // World space; angular in radians per second. Setting wakes the body.
    glm::vec3 linear_velocity() const;
    void set_linear_velocity(const glm::vec3& v);
    glm::vec3 angular_velocity() const;
    void set_angular_velocity(const glm::vec3& w);

    float friction() const;
    void set_friction(float friction);
    float restitution() const;
    void set_restitution(float restitution);

    bool sleeping() const;
    void wake_up();

    // The world this body is in now, or nullptr.
    PhysicsWorld* world() const { return world_; }

    // Called when this body starts touching another one; lives as long as the body. It may
    // request destroys (they wait for the frame's safe point) but not clear the scene's contents.
    std::function<void(const Collision&)> on_collision_enter;

    // Rigid body components alive in every scene.
    static std::size_t live_count();

    struct Impl;

protected:
    void on_create() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    friend class PhysicsWorld;
    void rebuild(); // shape or mass changed: leave and rejoin the world
    void apply_gravity();

    std::unique_ptr<Impl> impl_;
    PhysicsWorld* world_ = nullptr;
    Shape shape_ = Shape::Box;
    glm::vec3 size_{1.0f};
    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool use_gravity_ = true;
    bool own_gravity_set_ = false;
    glm::vec3 own_gravity_{0.0f};
};

} // namespace engine
