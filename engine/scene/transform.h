#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent.
// Euler angles are in degrees and apply about z first, then x, then y (R = Ry * Rx * Rz).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    SceneObject& scene_object() const { return owner_; }
    Transform* parent() const;

    glm::vec3 local_position = glm::vec3(0.0f);
    glm::quat local_rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 local_scale = glm::vec3(1.0f);

    glm::vec3 local_euler_angles() const;
    void set_local_euler_angles(const glm::vec3& degrees);

    glm::mat4 local_matrix() const;
    glm::mat4 local_to_world() const;
    glm::mat4 world_to_local() const;

    glm::vec3 position() const;
    void set_position(const glm::vec3& world);
    glm::quat rotation() const;
    void set_rotation(const glm::quat& world);
    glm::vec3 euler_angles() const;
    void set_euler_angles(const glm::vec3& degrees);
    // Product of the scales up the hierarchy (ignores skew, as its name says).
    glm::vec3 lossy_scale() const;

    glm::vec3 transform_point(const glm::vec3& local) const;
    glm::vec3 inverse_transform_point(const glm::vec3& world) const;
    glm::vec3 transform_direction(const glm::vec3& local) const;
    glm::vec3 inverse_transform_direction(const glm::vec3& world) const;

    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

    // Rotation order helpers shared with code that works in Euler angles.
    static glm::quat euler_to_quat(const glm::vec3& degrees);
    static glm::vec3 quat_to_euler(const glm::quat& q);

private:
    SceneObject& owner_;
};

} // namespace engine
