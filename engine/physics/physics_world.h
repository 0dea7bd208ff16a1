#pragma once
// The rigid-body world of a scene: one per scene, on a root object kept across content changes.
// After each frame's updates it advances in fixed steps of fixed_step seconds, carrying the rest
// of the frame's time to the next frame and running at most max_steps_per_frame() steps in one
// frame (time beyond that is dropped). After each step it writes the dynamic bodies' placements
// to their objects and then tells both bodies of every contact that began in that step.
// Bodies take part in the order they joined; a run from the same start gives the same results.
#include "engine/scene/component.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>

class btCollisionObject;

namespace engine {

class RigidBody;
class Scene;
class SceneObject;

struct BodyRaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    RigidBody* body = nullptr;
    SceneObject* scene_object = nullptr;
};

class PhysicsWorld : public Component {
public:
    static constexpr float fixed_step = 0.02f;

    PhysicsWorld();
    ~PhysicsWorld() override;

    // The scene's world, made on a root object "Physics World" when there is none yet
    // (nullptr while the scene is torn down).
    static PhysicsWorld* of(Scene& scene);
    static PhysicsWorld* find(const Scene& scene);

    glm::vec3 gravity() const { return gravity_; }
    void set_gravity(const glm::vec3& gravity);

    int max_steps_per_frame() const { return max_steps_; }
    void set_max_steps_per_frame(int steps) { max_steps_ = steps < 1 ? 1 : steps; }

    // Adds dt seconds (the scene's frame does this after its updates) and runs the steps due.
    // Returns the number of steps run. Negative or not finite times count as 0.
    int advance(float dt);
    // Runs one fixed step now.
    void step();

    // Simulated time: fixed_step times the steps run so far.
    double fixed_time() const { return static_cast<double>(steps_) * fixed_step; }
    std::int64_t step_count() const { return steps_; }

    std::size_t body_count() const;
    // Pairs of bodies touching after the last step.
    std::size_t contact_count() const;

    // The nearest body the ray hits within max_distance (world units; the direction need not be
    // unit length), skipping bodies whose objects are being destroyed. Objects moved by code since
    // the last step are hit where they are now.
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, BodyRaycastHit& hit,
                 float max_distance = std::numeric_limits<float>::infinity());

    // Worlds alive in every scene.
    static std::size_t live_count();

    struct Impl;

protected:
    void on_create() override;
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    friend class RigidBody;
    void add(RigidBody& body);
    void remove(RigidBody& body);
    void wake_touching(const btCollisionObject& object);
    void sync_in();
    void sync_out();
    void collect_contacts();
    void deliver_contacts();

    std::unique_ptr<Impl> impl_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    int max_steps_ = 8;
    double accumulator_ = 0.0;
    std::int64_t steps_ = 0;
    bool stepping_ = false;
    int hook_ = 0;
};

} // namespace engine
