#pragma once
// A camera component. It looks along its object's +z (left-handed: x right, y up, z forward).
// Screen coordinates are pixels with the origin at the lower left; viewport coordinates are 0..1.
#include "engine/core/color.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <span>

namespace engine {

class RenderTarget;

class Camera : public Component {
public:
    bool orthographic = true;
    float orthographic_size = 5.0f; // half the view's height in world units
    float field_of_view = 60.0f;    // vertical, degrees (perspective)
    float near_clip = 0.3f;
    float far_clip = 1000.0f;
    Color background = Color(0.19f, 0.30f, 0.47f, 1.0f);
    bool clear_color = true;
    std::uint32_t culling_mask = 0xFFFFFFFFu; // bit per render layer
    float depth = 0.0f;                       // cameras render in ascending depth
    RenderTarget* target = nullptr;           // null: the screen
    bool allow_msaa = true;                   // multisample anti-aliasing, where the device offers it
    bool allow_hdr = true;                    // high-dynamic-range targets, where the device offers them

    int pixel_width() const;
    int pixel_height() const;
    float aspect() const;

    glm::mat4 view_matrix() const;       // world → camera (left-handed, +z forward)
    glm::mat4 projection_matrix() const; // camera → clip (OpenGL conventions)

    glm::vec3 world_to_viewport_point(const glm::vec3& world) const;  // z: distance along the view
    glm::vec3 viewport_to_world_point(const glm::vec3& viewport) const; // z: distance along the view
    glm::vec3 world_to_screen_point(const glm::vec3& world) const;
    glm::vec3 screen_to_world_point(const glm::vec3& screen) const;
    glm::vec3 screen_to_viewport_point(const glm::vec3& screen) const;
    glm::vec3 viewport_to_screen_point(const glm::vec3& viewport) const;

    // The ray from the camera through a screen point: origin on the near plane, unit direction.
    void screen_point_to_ray(const glm::vec2& screen, glm::vec3& origin, glm::vec3& direction) const;

    bool renders_layer(int layer) const { return (culling_mask >> (layer & 31)) & 1u; }

    // Renders this camera now into its target (also when disabled), e.g. for a screenshot.
    void render();

    // Every enabled camera of every scene, in enabling order (for the scene renderer).
    static std::span<Camera* const> enabled_cameras();

    ~Camera() override;

protected:
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    void unregister();
    bool registered_ = false;
};

} // namespace engine
