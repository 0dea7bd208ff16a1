/*
 * Casts rays into small scenes and checks which collider is reported, at what distance and at
 * which point. The tests cover the choice of the nearest hit among shapes, the effect of an
 * object's rotation and scale, and the separation of scenes, including colliders that are
 * destroyed or whose scene has closed.
 */
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

namespace {

TEST(Raycast, NearestActiveColliderOfEachShape) {
    engine::Scene scene;
    auto& box = scene.create_object("Box");
    box.transform().local_position = {0, 0, 10};
    box.add_component<engine::BoxCollider>().size = {2, 2, 2};
    auto& sphere = scene.create_object("Sphere");
    sphere.transform().local_position = {0, 0, 5};
    sphere.add_component<engine::SphereCollider>().radius = 1.0f;
    auto& plane = scene.create_object("Plane");
    plane.transform().local_position = {5, 0, 3};
    plane.add_component<engine::PlaneCollider>().size = {2, 2};

    engine::RaycastHit hit;
    // The sphere's front is at 5 - 1 = 4 and the box's at 10 - 1 = 9, so the sphere wins although
    // the box was created first. The direction has length 2, yet the distance is 4 and not 2: it
    // is measured in world units.
    ASSERT_TRUE(engine::Physics::raycast(scene, {0, 0, 0}, {0, 0, 2}, hit));
    EXPECT_EQ(hit.scene_object, &sphere);
    EXPECT_FLOAT_EQ(hit.distance, 4.0f);
    EXPECT_FLOAT_EQ(hit.point.z, 4.0f);

    sphere.set_active(false);
    ASSERT_TRUE(engine::Physics::raycast(scene, {0.5f, 0.5f, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.scene_object, &box);
    EXPECT_FLOAT_EQ(hit.point.z, 9.0f);
    // The box's front is 9 away, beyond the limit of 8.
    EXPECT_FALSE(engine::Physics::raycast(scene, {0.5f, 0.5f, 0}, {0, 0, 1}, hit, 8.0f)); // too far
    EXPECT_FALSE(engine::Physics::raycast(scene, {0, 0, 10}, {0, 0, 1}, hit));           // from inside

    // The plane is centred on x = 5 with width 2, so it covers x from 4 to 6: 5.5 hits and 6.5
    // passes beside it.
    ASSERT_TRUE(engine::Physics::raycast(scene, {5.5f, -0.5f, -1}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.scene_object, &plane);
    EXPECT_FALSE(engine::Physics::raycast(scene, {6.5f, 0, -1}, {0, 0, 1}, hit)); // beside the rectangle
    EXPECT_FALSE(engine::Physics::raycast(scene, {0.5f, 0, 0}, {0, 0, -1}, hit)); // pointing away
}

TEST(Raycast, RotatedAndScaledBox) {
    engine::Scene scene;
    auto& box = scene.create_object("Box");
    box.transform().local_position = {0, 0, 10};
    box.transform().set_local_euler_angles({0, 45, 0});
    // The scale applies before the rotation. Half the diagonal is sqrt(1 + 1), about 1.414, so the
    // hit is at about 8.586; without the turn it would be at 9.
    box.transform().local_scale = {2, 1, 2};
    box.add_component<engine::BoxCollider>();
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::raycast(scene, {0, 0, 0}, {0, 0, 1}, hit));
    // A 2 × 2 square turned by 45° about y: its corner points at the ray, sqrt(2) from the centre.
    EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(2.0f), 1e-5f);
}

// Colliders belong to their own scene, and a destroyed one is gone once the frame has ended.
TEST(Raycast, OnlyTheScenesOwnLiveColliders) {
    engine::Scene other;
    // This sphere's front is at z = -1, nearer to the rays from z = -5 than anything in the inner
    // scene, so a search across scenes would report it.
    other.create_object("Near").add_component<engine::SphereCollider>().radius = 1.0f;
    engine::RaycastHit hit;
    {
        engine::Scene scene;
        auto& far = scene.create_object("Far");
        far.transform().local_position = {0, 0, 20};
        far.add_component<engine::SphereCollider>();
        auto& doomed = scene.create_object("Doomed");
        doomed.transform().local_position = {0, 0, 10};
        doomed.add_component<engine::SphereCollider>();
        ASSERT_TRUE(engine::Physics::raycast(scene, {0, 0, -5}, {0, 0, 1}, hit));
        EXPECT_EQ(hit.scene_object, &doomed) << "the other scene's nearer sphere is not this scene's";
        doomed.destroy();
        // Before the frame ends the ray may hit the far sphere or nothing, but it must not report
        // the destroyed object.
        EXPECT_FALSE(engine::Physics::raycast(scene, {0, 0, -5}, {0, 0, 1}, hit) && hit.scene_object == &doomed);
        scene.run_frame(1.0f / 60.0f);
        ASSERT_TRUE(engine::Physics::raycast(scene, {0, 0, -5}, {0, 0, 1}, hit));
        EXPECT_EQ(hit.scene_object, &far);
    }
    // Until this call succeeds, hit still points at an object of the closed scene, so the
    // assertion has to stop the test before the name is read.
    ASSERT_TRUE(engine::Physics::raycast(other, {0, 0, -5}, {0, 0, 1}, hit)) << "the closed scene left nothing behind";
    EXPECT_EQ(hit.scene_object->name(), "Near");
}

} // namespace
