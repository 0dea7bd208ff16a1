// Camera conversions between world, viewport and screen, orthographic and perspective.
#include "engine/render/camera.h"
#include "engine/render/render_target.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

namespace {

// Compares each component with an absolute tolerance, so callers widen it for values measured in
// pixels.
void expect_vec(const glm::vec3& a, const glm::vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct CameraSetup {
    const char* name;
    bool orthographic;
    glm::vec3 position;
    glm::vec3 euler;
};

TEST(CameraConversions, KnownPointsAndRoundTrips) {
    const CameraSetup setups[] = {
        {"ortho at rest", true, {0, 0, -10}, {0, 0, 0}},
        {"ortho moved and turned", true, {3, -2, -7}, {10, 25, 40}},
        {"perspective at rest", false, {0, 0, 0}, {0, 0, 0}},
        {"perspective moved and turned", false, {1, 2, -5}, {-15, 30, 5}},
    };
    // 200 by 100 pixels gives the aspect of 2 on which the expected values rest.
    engine::RenderTarget target(200, 100);
    for (const CameraSetup& s : setups) {
        SCOPED_TRACE(s.name);
        engine::Scene scene;
        auto& o = scene.create_object("Camera");
        o.transform().local_position = s.position;
        o.transform().set_local_euler_angles(s.euler);
        auto& cam = o.add_component<engine::Camera>();
        cam.orthographic = s.orthographic;
        cam.orthographic_size = 5;
        cam.field_of_view = 90;
        cam.target = &target;
        ASSERT_FLOAT_EQ(cam.aspect(), 2.0f);

        // In viewport points x and y run from 0 to 1 across the view, and z is the depth in front
        // of the camera, not a world coordinate.
        for (glm::vec3 v : {glm::vec3(0.5f, 0.5f, 10), glm::vec3(0, 0, 3), glm::vec3(1, 1, 7), glm::vec3(0.2f, 0.9f, 1)}) {
            glm::vec3 w = cam.viewport_to_world_point(v);
            expect_vec(cam.world_to_viewport_point(w), v);
            glm::vec3 screen = cam.viewport_to_screen_point(v);
            // Screen points scale x and y by the target's size and keep the depth: (0.2, 0.9, 1)
            // becomes (40, 90, 1).
            expect_vec(screen, {v.x * 200, v.y * 100, v.z}, 1e-3f);
            expect_vec(cam.screen_to_viewport_point(screen), v);
            expect_vec(cam.screen_to_world_point(screen), w, 1e-3f);
            expect_vec(cam.world_to_screen_point(w), screen, 1e-2f);

            // The ray through the screen point passes through the world point.
            glm::vec3 origin, dir;
            cam.screen_point_to_ray(glm::vec2(screen), origin, dir);
            EXPECT_NEAR(glm::length(dir), 1.0f, 1e-5f);
            glm::vec3 to = w - origin;
            // With dir of unit length, the length of the cross product is the distance from the
            // point to the ray's line.
            EXPECT_NEAR(glm::length(glm::cross(to, dir)), 0.0f, 1e-3f);
        }
    }
}

// Pins the scale and direction of the axes, which round trips alone would miss if both directions
// shared an error.
TEST(CameraConversions, ViewEdgesLandOnTheViewportEdges) {
    engine::Scene scene;
    engine::RenderTarget target(200, 100);
    auto& ortho_obj = scene.create_object("Ortho");
    ortho_obj.transform().local_position = {0, 0, -10};
    auto& ortho = ortho_obj.add_component<engine::Camera>();
    ortho.orthographic_size = 5;
    ortho.target = &target;
    expect_vec(ortho.world_to_viewport_point({0, 0, 0}), {0.5f, 0.5f, 10});
    // A half-height of 5 and an aspect of 2 give a half-width of 10, so this is the top right
    // corner. The depth is 0 - (-10) = 10.
    expect_vec(ortho.world_to_viewport_point({10, 5, 0}), {1, 1, 10});
    expect_vec(ortho.world_to_screen_point({-10, -5, 3}), {0, 0, 13});

    auto& persp = scene.create_object("Perspective").add_component<engine::Camera>();
    persp.orthographic = false;
    persp.field_of_view = 90;
    persp.target = &target;
    // At 90 degrees the half-height equals the depth: 5 at depth 5, with a half-width of 10. At
    // depth 10 the half-width is 20, so x = -20 below is the left edge.
    expect_vec(persp.world_to_viewport_point({10, 5, 5}), {1, 1, 5});
    expect_vec(persp.world_to_viewport_point({-20, 0, 10}), {0, 0.5f, 10});

    // The projection agrees with the conversions: the view edge is at clip ±1.
    glm::vec4 clip = persp.projection_matrix() * persp.view_matrix() * glm::vec4(10, 5, 5, 1);
    EXPECT_NEAR(clip.x / clip.w, 1.0f, 1e-5f);
    EXPECT_NEAR(clip.y / clip.w, 1.0f, 1e-5f);
    // The camera stands at z = -10, so this z lies exactly near_clip in front of it.
    clip = ortho.projection_matrix() * ortho.view_matrix() * glm::vec4(-10, 5, ortho.near_clip - 10, 1);
    EXPECT_NEAR(clip.x / clip.w, -1.0f, 1e-5f);
    EXPECT_NEAR(clip.z / clip.w, -1.0f, 1e-5f) << "the near plane is at depth -1";
}

} // namespace
