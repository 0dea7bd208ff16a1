/*
 * Pins down the rotation order, the Euler angle range and the parent-child maths of Transform.
 * Each hierarchy or direction check builds its own scene and compares against values worked out by
 * hand, while the round trip uses only the static conversions.
 */
#include "engine/scene/scene.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

namespace {

void expect_vec(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, EulerAnglesApplyZThenXThenY) {
    engine::Scene scene;
    auto& t = scene.create_object("o").transform();
    t.set_local_euler_angles({90, 90, 0});
    // x first would be wrong: z (none), then x by 90 takes +y to +z, then y by 90 takes +z to +x.
    expect_vec(t.transform_direction({0, 1, 0}), {1, 0, 0});
    t.set_local_euler_angles({0, 90, 90});
    // z by 90 takes +x to +y; y by 90 leaves +y.
    expect_vec(t.transform_direction({1, 0, 0}), {0, 1, 0});
}

TEST(Transform, EulerRoundTripInZeroTo360) {
    const glm::vec3 cases[] = {{10, 20, 30}, {350, 45, 0}, {0, 270, 180}, {30, 0, 300}};
    for (const auto& c : cases) {
        glm::vec3 back = engine::Transform::quat_to_euler(engine::Transform::euler_to_quat(c));
        glm::quat q1 = engine::Transform::euler_to_quat(c), q2 = engine::Transform::euler_to_quat(back);
        // Rotations are compared instead of angles, since different Euler triples can describe the
        // same one. The absolute value is needed because q and -q are the same rotation.
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-5f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
}

TEST(Transform, WorldPointsThroughHierarchy) {
    engine::Scene scene;
    auto& p = scene.create_object("p");
    p.transform().local_position = {1, 2, 3};
    p.transform().set_local_euler_angles({0, 0, 90});
    p.transform().local_scale = {2, 2, 2};
    auto& c = scene.create_object("c", &p);
    c.transform().local_position = {1, 0, 0};
    // The child's (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees to (0, 2, 0), then moved
    // by (1, 2, 3).
    expect_vec(c.transform().position(), {1, 4, 3});
    expect_vec(c.transform().inverse_transform_point(c.transform().transform_point({0.5f, -2, 7})), {0.5f, -2, 7});
    // A world position has to be converted through the parent's scale, rotation and offset before
    // it is stored locally.
    c.transform().set_position({0, 0, 0});
    expect_vec(c.transform().position(), {0, 0, 0});
    expect_vec(c.transform().lossy_scale(), {2, 2, 2});
}

} // namespace
