/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * Screen conversions go by way of viewport space, so the projection maths for points sits in two
 * methods that undo each other. Pixel sizes come from the target or else the screen. Results are
 * worked out afresh from the transform and the public fields on each call, with nothing cached.
 */
#include "engine/render/camera.h"

#include "engine/platform/screen.h"
#include "engine/render/render_target_size.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {
std::vector<Camera*>& registry() {
    static std::vector<Camera*> r;
    return r;
}
} // namespace

Camera::~Camera() { unregister(); }

std::span<Camera* const> Camera::enabled_cameras() { return registry(); }

void Camera::on_enable() {
    if (!registered_) registry().push_back(this);
    registered_ = true;
}
void Camera::on_disable() { unregister(); }
void Camera::on_destroy() { unregister(); }

// Disabling, destroying and the destructor all end here; registered_ makes a repeat do nothing.
// Erasing shifts the list, so a span from enabled_cameras() must not be held across it.
void Camera::unregister() {
    if (!registered_) return;
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    registered_ = false;
}

int Camera::pixel_width() const { return target ? render_target_width(*target) : Screen::width(); }
int Camera::pixel_height() const { return target ? render_target_height(*target) : Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixel_width()) / static_cast<float>(pixel_height()); }

glm::mat4 Camera::view_matrix() const {
    const Transform& t = transform();
    glm::mat4 rot = glm::mat4_cast(glm::inverse(t.rotation()));
    glm::mat4 m = rot;
    glm::vec3 p = t.position();
    // An unrotated camera at (0, 0, -10) puts the world origin at z = 10.
    m[3] = rot * glm::vec4(-p, 1.0f);
    return m;
}

glm::mat4 Camera::projection_matrix() const {
    // Camera space is left-handed with +z forward; clip space follows OpenGL (-1..1 depth).
    float n = near_clip, f = far_clip;
    glm::mat4 p(0.0f);
    if (orthographic) {
        // Half extents map to 1: size 5 at aspect 2 gives w = 10, so x = 10 lands on the right
        // edge.
        float h = orthographic_size, w = h * aspect();
        p[0][0] = 1.0f / w;
        p[1][1] = 1.0f / h;
        p[2][2] = 2.0f / (f - n);
        p[3][2] = -(f + n) / (f - n);
        p[3][3] = 1.0f;
    } else {
        float t = std::tan(glm::radians(field_of_view) * 0.5f);
        p[0][0] = 1.0f / (t * aspect());
        p[1][1] = 1.0f / t;
        p[2][2] = (f + n) / (f - n);
        // Clip w becomes camera z, so the divide shrinks distant things; z = n gives -n / n = -1.
        p[2][3] = 1.0f;
        p[3][2] = -2.0f * f * n / (f - n);
    }
    return p;
}

glm::vec3 Camera::world_to_viewport_point(const glm::vec3& world) const {
    glm::vec3 c = glm::vec3(view_matrix() * glm::vec4(world, 1.0f));
    float h = orthographic_size;
    if (!orthographic) h = std::tan(glm::radians(field_of_view) * 0.5f) * c.z;
    float w = h * aspect();
    // A perspective point in the camera's own plane has no projection; the view's centre is
    // returned instead of dividing by zero.
    if (h == 0.0f) return {0.5f, 0.5f, c.z};
    return {c.x / w * 0.5f + 0.5f, c.y / h * 0.5f + 0.5f, c.z};
}

glm::vec3 Camera::viewport_to_world_point(const glm::vec3& v) const {
    float h = orthographic ? orthographic_size : std::tan(glm::radians(field_of_view) * 0.5f) * v.z;
    float w = h * aspect();
    glm::vec3 c((v.x - 0.5f) * 2.0f * w, (v.y - 0.5f) * 2.0f * h, v.z);
    const Transform& t = transform();
    return t.position() + t.rotation() * c;
}

glm::vec3 Camera::screen_to_viewport_point(const glm::vec3& s) const {
    return {s.x / static_cast<float>(pixel_width()), s.y / static_cast<float>(pixel_height()), s.z};
}

glm::vec3 Camera::viewport_to_screen_point(const glm::vec3& v) const {
    return {v.x * static_cast<float>(pixel_width()), v.y * static_cast<float>(pixel_height()), v.z};
}

glm::vec3 Camera::world_to_screen_point(const glm::vec3& world) const {
    return viewport_to_screen_point(world_to_viewport_point(world));
}

glm::vec3 Camera::screen_to_world_point(const glm::vec3& screen) const {
    return viewport_to_world_point(screen_to_viewport_point(screen));
}

void Camera::screen_point_to_ray(const glm::vec2& screen, glm::vec3& origin, glm::vec3& direction) const {
    if (orthographic) {
        origin = screen_to_world_point(glm::vec3(screen, near_clip));
        direction = transform().forward();
    } else {
        origin = screen_to_world_point(glm::vec3(screen, near_clip));
        // In perspective, the points under one pixel at near and far differ sideways, which gives
        // the ray its slant.
        glm::vec3 far_point = screen_to_world_point(glm::vec3(screen, far_clip));
        direction = glm::normalize(far_point - origin);
    }
}

} // namespace engine
