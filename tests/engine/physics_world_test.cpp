/*
 * Drives rigid bodies through a scene and checks stepping, contacts, gravity, ray casts, lifetime
 * and repeatability. Time reaches the world in two ways: run_frame passes frame times that are cut
 * into fixed steps of 0.02 s, while step() advances one such step directly. Placement flows from
 * the transforms into the bodies and back, so a test may move an object between steps. Destroying
 * an object works in stages: simulation and ray casts drop it first, and the object itself goes
 * when the frame ends.
 */
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::Collision;
using engine::PhysicsWorld;
using engine::RigidBody;
using engine::Scene;
using engine::SceneObject;

// Deliberately not the physics step: 60 of these frames make 50 steps of 0.02 s.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kCoinRadius = 0.5f;
// A coin lying flat on the floor has its centre at half of this, y = 0.05.
constexpr float kCoinHeight = 0.1f;

// A scene with a static floor whose top face is the plane y = 0.
struct Table {
    // Has to come first: members are initialised in order of declaration, the floor object is
    // created in this scene, and make_floor then uses that object.
    Scene scene;
    SceneObject& floor_object = scene.create_object("Floor");
    RigidBody& floor = make_floor();

    RigidBody& make_floor() {
        floor_object.transform().local_position = {0, -0.5f, 0};
        auto& b = floor_object.add_component<RigidBody>();
        b.set_box({40, 1, 40});
        // Mass 0 makes the body static, so it holds up coins without falling itself.
        b.set_mass(0);
        return b;
    }

    RigidBody& coin(const std::string& name, const glm::vec3& at, const glm::vec3& euler = glm::vec3(0.0f)) {
        auto& o = scene.create_object(name);
        o.transform().local_position = at;
        o.transform().set_local_euler_angles(euler);
        auto& b = o.add_component<RigidBody>();
        b.set_cylinder(kCoinRadius, kCoinHeight);
        return b;
    }

    // The dereference relies on the floor's RigidBody having joined the scene in the constructor,
    // which brings the world into being.
    PhysicsWorld& world() { return *PhysicsWorld::find(scene); }

    void run(float seconds) {
        // Rounded, because the division in floats may come out just under a whole number and
        // truncating would lose a frame. A quarter second gives 15 frames.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) scene.run_frame(kFrame);
    }
};

// Names of the objects a body reported touching, in order.
void record_hits(RigidBody& body, std::vector<std::string>& out) {
    // The callback keeps a reference to out, so the vector must stay in place for as long as the
    // body can report contacts.
    body.on_collision_enter = [&out](const Collision& c) { out.push_back(c.other->name()); };
}

// Adds units per second to radians per second, which is good enough for asking whether a body is
// at rest and for nothing finer.
float speed(const RigidBody& b) { return glm::length(b.linear_velocity()) + glm::length(b.angular_velocity()); }

TEST(PhysicsWorld, FixedStepsFromFrameTimes) {
    struct Case {
        const char* what;
        std::vector<float> frames;
        int cap;
        std::int64_t steps;
    };
    // A NaN added to the stored time would stay there and spoil later frames. The last case sends
    // one before a good frame of 0.03 s, which still has to give its single step.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"sixty frames of 1/60 s make one second", std::vector<float>(60, kFrame), 8, 50},
        {"whole steps", std::vector<float>(10, 0.02f), 8, 10},
        {"a long frame is capped and its rest dropped", {1.0f, 0.0f, 0.0f}, 8, 8},
        {"a lower cap", {1.0f}, 3, 3},
        {"short frames add up", {0.015f, 0.015f, 0.015f}, 8, 2},
        {"negative and not-a-number times count as nothing", {-1.0f, nan, 0.03f}, 8, 1},
    };
    for (const Case& c : cases) {
        Scene scene;
        // This scene has no bodies, so the world is asked for with of() and not looked up with
        // find().
        PhysicsWorld& world = *PhysicsWorld::of(scene);
        world.set_max_steps_per_frame(c.cap);
        // With the cap at 8, a frame of 1 s gives 8 steps and the two empty frames after it none,
        // which shows that the other 42 are dropped and not postponed. Three frames of 0.015 s add
        // up to 0.045 s, hence 2 steps.
        for (float dt : c.frames) scene.run_frame(dt);
        EXPECT_EQ(world.step_count(), c.steps) << c.what;
        EXPECT_DOUBLE_EQ(world.fixed_time(), static_cast<double>(c.steps) * PhysicsWorld::fixed_step) << c.what;
    }
}

TEST(PhysicsWorld, CoinsRestWithoutGravityThenFallOntoTheFloorAndSettle) {
    Table t;
    // Sized up front because the callbacks keep references to the elements, which growing the
    // vector would invalidate.
    std::vector<std::vector<std::string>> hits(3);
    std::vector<RigidBody*> coins;
    for (int i = 0; i < 3; ++i) {
        // Coins stand 2 apart with a radius of 0.5, so they fall side by side without meeting,
        // each from its own height and tilt.
        glm::vec3 at(i * 2.0f - 2.0f, 3.0f + i, 0), euler(30.0f * i, 17.0f, -40.0f + 25 * i);
        RigidBody& c = t.coin("Coin" + std::to_string(i), at, euler);
        c.set_use_gravity(false);
        c.set_linear_velocity(glm::vec3(0.0f));
        record_hits(c, hits[i]);
        coins.push_back(&c);
    }
    std::vector<glm::vec3> start;
    std::vector<glm::quat> turn;
    for (RigidBody* c : coins) {
        start.push_back(c->transform().position());
        turn.push_back(c->transform().rotation());
    }
    t.run(1.0f);
    // Makes sure that steps really ran, otherwise the unmoved coins below would prove nothing.
    ASSERT_EQ(t.world().step_count(), 50);
    for (std::size_t i = 0; i < coins.size(); ++i) {
        // Exact equality: fifty steps of copying the placement to and fro must not shift it even
        // by a rounding error.
        EXPECT_EQ(coins[i]->transform().position(), start[i]) << "no gravity, no velocity: the coin stays put";
        EXPECT_EQ(coins[i]->transform().rotation(), turn[i]);
        EXPECT_TRUE(hits[i].empty());
    }

    for (RigidBody* c : coins) c->set_use_gravity(true);
    // About twelve steps, short enough that even the lowest coin, starting at y = 3, is still in
    // the air.
    t.run(0.25f);
    for (std::size_t i = 0; i < coins.size(); ++i) {
        EXPECT_LT(coins[i]->transform().position().y, start[i].y - 0.1f) << "falls once gravity is on";
        EXPECT_LT(coins[i]->linear_velocity().y, -1.0f);
    }
    t.run(6.0f);
    for (std::size_t i = 0; i < coins.size(); ++i) {
        const engine::Transform& tr = coins[i]->transform();
        EXPECT_LT(speed(*coins[i]), 0.05f) << "at rest";
        EXPECT_NEAR(tr.position().y, kCoinHeight / 2, 0.02f) << "lying on the floor";
        // The absolute value accepts a coin lying on either face.
        EXPECT_GT(std::abs(tr.up().y), 0.99f) << "flat";
        ASSERT_FALSE(hits[i].empty());
        // A tumbling coin may touch the floor more than once before it settles, so the names are
        // checked and not their number.
        for (const std::string& name : hits[i]) EXPECT_EQ(name, "Floor");
    }
    // One for each resting coin, although a coin lying flat touches the floor at more than one
    // point.
    EXPECT_EQ(t.world().contact_count(), 3u);
}

// A component on the floor that hears every contact starting there.
struct FloorEars : engine::Component, engine::CollisionListener {
    // Names in the order heard. This goes through the listener interface on the floor's own
    // object, where record_hits sets a callback on the body.
    std::vector<std::string> heard;
    void on_collision_enter(const Collision& c) override { heard.push_back(c.other->name()); }
};

TEST(PhysicsWorld, OneCollisionEnterPerFloorImpact) {
    struct Case {
        const char* what;
        float hop; // upward speed given once the coin rests
        std::size_t enters;
    };
    const Case cases[] = {
        {"a coin that lands and stays", 0.0f, 1},
        {"a coin thrown up lands again after leaving the floor", 3.0f, 2},
        {"a nudge that never lifts it clear is the same contact", 0.1f, 1},
    };
    for (const Case& c : cases) {
        Table t;
        auto& ears = t.floor_object.add_component<FloorEars>();
        std::vector<std::string> hits;
        RigidBody& coin = t.coin("Coin", {0, 2, 0});
        record_hits(coin, hits);
        t.run(3.0f);
        // The coin falls flat and must have landed exactly once before the hop, so that a second
        // entry can come from the hop alone.
        ASSERT_EQ(hits.size(), 1u) << c.what;
        if (c.hop > 0.0f) coin.set_linear_velocity({0, c.hop, 0});
        t.run(4.0f);
        // The expected list is the same name repeated: two entries of Floor for the real hop, one
        // for the nudge.
        EXPECT_EQ(hits, std::vector<std::string>(c.enters, "Floor")) << c.what;
        EXPECT_EQ(ears.heard, std::vector<std::string>(c.enters, "Coin")) << c.what << ": the floor hears it too";
        EXPECT_LT(speed(coin), 0.05f) << c.what;
    }
}

// A bouncing ball reports a new contact only after it has been in the air.
TEST(PhysicsWorld, BouncesBeginAfterSeparation) {
    Table t;
    t.floor.set_restitution(0.9f);
    auto& o = t.scene.create_object("Ball");
    o.transform().local_position = {0, 1.5f, 0};
    auto& ball = o.add_component<RigidBody>();
    ball.set_sphere(0.25f);
    ball.set_restitution(0.9f);
    std::vector<Collision> hits;
    std::vector<float> highest_between;
    float highest = 0.0f;
    // Called from within run_frame, before the loop below has looked at that frame's height. So
    // highest_between[i] is the largest gap seen between hit i - 1 and hit i, and resetting it
    // starts the next flight.
    ball.on_collision_enter = [&](const Collision& c) {
        hits.push_back(c);
        highest_between.push_back(highest);
        highest = 0.0f;
    };
    for (int i = 0; i < 600; ++i) {
        t.scene.run_frame(kFrame);
        // Subtracting the radius turns the centre's height into the gap under the ball.
        highest = std::max(highest, o.transform().position().y - 0.25f);
    }
    ASSERT_GE(hits.size(), 3u) << "it bounces";
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].other, &t.floor_object);
        EXPECT_NEAR(hits[i].point.y, 0.0f, 0.03f) << "hit " << i << " is on the floor (a step's sinking aside)";
        EXPECT_NEAR(hits[i].normal.y, 1.0f, 1e-3f) << "pointing from the floor to the ball";
        EXPECT_GT(hits[i].impulse, 0.0f);
        // The first entry is the initial drop and says nothing about bouncing.
        if (i > 0) {
            EXPECT_GT(highest_between[i], 0.01f) << "hit " << i << " came after a flight";
        }
    }
    EXPECT_LT(speed(ball), 0.05f) << "and comes to rest";
}

TEST(PhysicsWorld, GravityPerBody) {
    struct Case {
        const char* what;
        bool use;
        bool own;
        glm::vec3 own_gravity;
        glm::vec3 velocity_after_one_second;
    };
    const glm::vec3 world_gravity(0, -4, 0);
    const Case cases[] = {
        {"the world's", true, false, {}, world_gravity},
        {"switched off", false, false, {}, {0, 0, 0}},
        {"its own", true, true, {3, 0, 1}, {3, 0, 1}},
        {"its own, switched off", false, true, {3, 0, 1}, {0, 0, 0}},
    };
    Scene scene;
    PhysicsWorld& world = *PhysicsWorld::of(scene);
    std::vector<RigidBody*> bodies;
    for (const Case& c : cases) {
        auto& o = scene.create_object(c.what);
        // Ten units apart with a radius of 0.5, so the bodies never touch and gravity alone sets
        // their speeds.
        o.transform().local_position = {bodies.size() * 10.0f, 0, 0};
        auto& b = o.add_component<RigidBody>();
        b.set_sphere(0.5f);
        if (c.own) b.set_own_gravity(c.own_gravity);
        b.set_use_gravity(c.use);
        bodies.push_back(&b);
    }
    world.set_gravity(world_gravity); // after the bodies joined: it reaches those using the world's
    // Fifty steps of 0.02 s are one second from rest, so a body's velocity in numbers equals its
    // gravity. That lets one table column serve both checks below.
    for (int i = 0; i < 50; ++i) world.step();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        glm::vec3 v = bodies[i]->linear_velocity();
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(v[a], cases[i].velocity_after_one_second[a], 1e-3f) << cases[i].what;
        }
        EXPECT_EQ(bodies[i]->gravity(), cases[i].use ? cases[i].velocity_after_one_second : glm::vec3(0.0f));
    }
    // Back to the world's gravity, and a sleeping body wakes when gravity is switched on.
    bodies[3]->clear_own_gravity();
    EXPECT_EQ(bodies[3]->gravity(), glm::vec3(0.0f)) << "still switched off";
    bodies[3]->set_use_gravity(true);
    EXPECT_EQ(bodies[3]->gravity(), world_gravity);
    bodies[1]->set_linear_velocity(glm::vec3(0.0f));
    // Allows up to 200 steps, four seconds, to fall asleep; the bound keeps a body that stays
    // awake from hanging the test.
    for (int i = 0; i < 200 && !bodies[1]->sleeping(); ++i) world.step();
    ASSERT_TRUE(bodies[1]->sleeping());
    bodies[1]->set_use_gravity(true);
    EXPECT_EQ(bodies[1]->gravity(), world_gravity);
    float y = bodies[1]->transform().position().y;
    for (int i = 0; i < 10; ++i) world.step();
    // The new gravity() value alone would not show that the body woke; it has to move as well.
    EXPECT_LT(bodies[1]->transform().position().y, y);
}

TEST(PhysicsWorld, VelocitiesAndPlacementFlowBothWays) {
    Scene scene;
    PhysicsWorld& world = *PhysicsWorld::of(scene);
    auto& o = scene.create_object("Box");
    auto& b = o.add_component<RigidBody>();
    b.set_use_gravity(false);
    b.set_linear_velocity({1, 0, -2});
    // Pi radians per second for one second is half a turn, which flips the right axis from +x to
    // -x.
    b.set_angular_velocity({0, glm::pi<float>(), 0});
    EXPECT_EQ(b.linear_velocity(), glm::vec3(1, 0, -2));
    for (int i = 0; i < 50; ++i) world.step(); // one second
    glm::vec3 p = o.transform().position();
    EXPECT_NEAR(p.x, 1.0f, 1e-3f);
    EXPECT_NEAR(p.z, -2.0f, 1e-3f);
    EXPECT_NEAR(o.transform().right().x, -1.0f, 1e-3f) << "half a turn about y";

    // Moved by code: the body carries on from there with its velocity.
    o.transform().local_position = {10, 5, 0};
    world.step();
    // One step at 1 unit per second adds 0.02 to the new x.
    EXPECT_NEAR(o.transform().position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(o.transform().position().y, 5.0f, 1e-4f);

    // Under a moving parent the world placement is written back through the parent.
    auto& parent = scene.create_object("Parent");
    parent.transform().local_position = {0, 100, 0};
    parent.transform().local_scale = glm::vec3(2.0f);
    auto& child = scene.create_object("Child", &parent);
    auto& cb = child.add_component<RigidBody>();
    cb.set_use_gravity(false);
    // Velocity is in world units: 25 steps at 4 per second move the child by 2 in the world, and
    // by 1 locally because the parent's scale is 2.
    cb.set_linear_velocity({0, 0, 4});
    for (int i = 0; i < 25; ++i) world.step();
    EXPECT_NEAR(child.transform().position().z, 2.0f, 1e-3f);
    EXPECT_NEAR(child.transform().local_position.z, 1.0f, 1e-3f);

    // A static floor moved by code drops what rested on it.
    Table t;
    RigidBody& coin = t.coin("Coin", {0, 0.5f, 0});
    t.run(2.0f);
    ASSERT_NEAR(coin.transform().position().y, kCoinHeight / 2, 0.02f);
    // The floor's top is now at y = -3. The coin may already be asleep by then, and has to start
    // falling all the same.
    t.floor_object.transform().local_position.y -= 3.0f;
    t.run(2.0f);
    EXPECT_NEAR(coin.transform().position().y, kCoinHeight / 2 - 3.0f, 0.02f);

    // A kinematic pusher follows its object and shoves the coin; nothing shoves it back.
    auto& pusher = t.scene.create_object("Pusher");
    // The pusher spans y from -2.95 to -2.55 and the coin from -3 to -2.9, so they overlap by 0.05
    // while the pusher clears the floor by the same amount.
    pusher.transform().local_position = {-1.0f, -2.75f, 0}; // low enough to meet the coin's rim
    auto& pb = pusher.add_component<RigidBody>();
    pb.set_box({0.4f, 0.4f, 2});
    pb.set_kinematic(true);
    for (int i = 0; i < 60; ++i) {
        // Its front face starts 0.3 short of the coin's rim and meets it after about 15 of the 60
        // frames.
        pusher.transform().local_position.x += 0.02f;
        t.scene.run_frame(kFrame);
        EXPECT_NEAR(pusher.transform().position().x, -1.0f + 0.02f * (i + 1), 1e-5f);
        // Gravity and the coin's push leave a kinematic body's transform alone, so y is compared
        // exactly.
        EXPECT_EQ(pusher.transform().position().y, -2.75f);
    }
    EXPECT_GT(coin.transform().position().x, 0.3f) << "pushed along";
}

TEST(PhysicsWorld, RaycastHitsTheNearestLiveBody) {
    Scene scene;
    auto body = [&](const char* name, float z, RigidBody::Shape shape) -> RigidBody& {
        auto& o = scene.create_object(name);
        o.transform().local_position = {0, 0, z};
        auto& b = o.add_component<RigidBody>();
        b.set_mass(0);
        if (shape == RigidBody::Shape::Sphere) b.set_sphere(1.0f);
        if (shape == RigidBody::Shape::Box) b.set_box({2, 2, 2});
        if (shape == RigidBody::Shape::Cylinder) b.set_cylinder(1.0f, 2.0f);
        return b;
    };
    RigidBody& box = body("Box", 12, RigidBody::Shape::Box);
    RigidBody& sphere = body("Sphere", 5, RigidBody::Shape::Sphere);
    RigidBody& cylinder = body("Cylinder", 8, RigidBody::Shape::Cylinder);
    PhysicsWorld& world = *PhysicsWorld::find(scene);
    engine::BodyRaycastHit hit;

    // The direction has length 3 on purpose: the distance must still be in world units, 5 - 1 = 4,
    // and not 4/3.
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 3}, hit));
    EXPECT_EQ(hit.body, &sphere);
    EXPECT_EQ(hit.scene_object, &sphere.scene_object());
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, hit, 3.5f)) << "too short";
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, -1}, hit)) << "pointing away";
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 0}, hit)) << "no direction";

    sphere.scene_object().destroy(); // gone for ray casts before the frame ends
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.body, &cylinder);
    // With the sphere out of the way, the cylinder's near side is at 8 - 1 = 7.
    EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);

    cylinder.set_enabled(false);
    // The disabled cylinder leaves the count at once, while the destroyed sphere is still listed
    // beside the box.
    EXPECT_EQ(world.body_count(), 2u);
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.body, &box);
    // The ray cast has to take up the new transform by itself, so the box is missed at x = 0 and
    // hit at x = 5.
    box.transform().local_position.x = 5; // moved by code, no step since
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, hit));
    ASSERT_TRUE(world.raycast({5, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.body, &box);

    cylinder.set_enabled(true);
    scene.run_frame(kFrame);
    EXPECT_EQ(world.body_count(), 2u) << "the sphere left, the cylinder came back";
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.body, &cylinder);
}

TEST(PhysicsWorld, DestroyingABodyMidContact) {
    Table t;
    // The coins start already stacked: centres at 0.05 and 0.15 with a thickness of 0.1 leave no
    // gap.
    RigidBody& lower = t.coin("Lower", {0, 0.05f, 0});
    RigidBody& upper = t.coin("Upper", {0, 0.15f, 0});
    std::vector<std::string> lower_hits, upper_hits;
    record_hits(lower, lower_hits);
    record_hits(upper, upper_hits);
    t.run(2.0f);
    ASSERT_EQ(lower_hits.size(), 2u); // the floor and the upper coin, in either order
    ASSERT_EQ(upper_hits, std::vector<std::string>{"Lower"});
    ASSERT_NEAR(upper.transform().position().y, 0.15f, 0.02f);
    // Counts RigidBody objects in existence, which differs from body_count() between a destroy and
    // the end of the frame.
    const std::size_t live = RigidBody::live_count();

    lower.scene_object().destroy();
    EXPECT_EQ(t.world().body_count(), 3u) << "still listed until the next step";
    t.world().step(); // before the frame's destroys: the doomed coin already takes no part
    EXPECT_EQ(t.world().body_count(), 2u);
    EXPECT_LT(upper.linear_velocity().y, 0.0f) << "the coin above wakes and falls";
    // The step has dropped the coin from the world, but its component exists until the next frame
    // destroys it.
    EXPECT_EQ(RigidBody::live_count(), live);
    t.scene.run_frame(kFrame);
    EXPECT_EQ(RigidBody::live_count(), live - 1);
    t.run(2.0f);
    EXPECT_EQ(upper_hits, (std::vector<std::string>{"Lower", "Floor"})) << "the upper coin drops onto the floor";
    EXPECT_NEAR(upper.transform().position().y, kCoinHeight / 2, 0.02f);

    // Two balls meeting, each destroying the other when told: the second is never told.
    int told = 0;
    std::vector<RigidBody*> balls;
    for (float x : {-1.0f, 1.0f}) {
        auto& o = t.scene.create_object("Ball");
        o.transform().local_position = {x + 10, 1, 0};
        auto& b = o.add_component<RigidBody>();
        b.set_sphere(0.25f);
        b.set_use_gravity(false);
        // The balls start 2 apart and close at 4 units per second. Their surfaces are 1.5 apart,
        // so they meet after about 0.375 s, within the one-second run.
        b.set_linear_velocity({-x * 2, 0, 0});
        b.on_collision_enter = [&told](const Collision& c) {
            ++told;
            c.other->destroy();
        };
        balls.push_back(&b);
    }
    t.run(1.0f);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(t.world().body_count(), 3u) << "the floor, the upper coin and one ball";
}

TEST(PhysicsWorld, ReleasesWhatItMakes) {
    // Counts are taken relative to these, so bodies or worlds existing elsewhere don't upset the
    // test.
    const std::size_t bodies = RigidBody::live_count(), worlds = PhysicsWorld::live_count();
    {
        Table t;
        for (int round = 0; round < 4; ++round) {
            for (int i = 0; i < 20; ++i) t.coin("Coin", {0, 0.3f + i * 0.2f, 0});
            // Half a second leaves the falling stack in the midst of its contacts when the coins
            // are destroyed.
            t.run(0.5f);
            for (SceneObject* o : t.scene.roots())
                if (o->name() == "Coin") o->destroy();
            // The destroys take effect at the end of this frame, so the counts are checked after
            // it.
            t.scene.run_frame(kFrame);
            EXPECT_EQ(t.world().body_count(), 1u) << "round " << round;
            EXPECT_EQ(RigidBody::live_count(), bodies + 1);
        }
        // From here on the table's floor references must not be used, as the objects behind them
        // are gone.
        t.scene.clear_contents();
        EXPECT_EQ(RigidBody::live_count(), bodies) << "the floor went with the contents";
        ASSERT_NE(PhysicsWorld::find(t.scene), nullptr) << "the world is kept across contents";
        EXPECT_EQ(t.world().body_count(), 0u);
        t.coin("Coin", {0, 1, 0}); // the next contents use it
        t.run(1.0f);
        EXPECT_LT(t.scene.find("Coin")->transform().position().y, 0.0f) << "nothing left to land on";
        EXPECT_EQ(PhysicsWorld::live_count(), worlds + 1);
    }
    EXPECT_EQ(RigidBody::live_count(), bodies);
    EXPECT_EQ(PhysicsWorld::live_count(), worlds);
}

std::uint64_t fnv(std::uint64_t h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    // Xor before multiply makes the result depend on the order of the bytes, and passing h in and
    // out chains calls into one hash.
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Hash of every coin's placement after every frame, and of every contact reported.
std::uint64_t rain(int coins, float nudge) {
    Table t;
    std::uint64_t h = 1469598103934665603ull;
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly; dividing by 2 to the
        // 24th gives a value from 0 up to but not including 1.
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    std::vector<RigidBody*> all;
    for (int i = 0; i < coins; ++i) {
        glm::vec3 at(next() * 3 - 1.5f, 1 + next() * 4, next() * 3 - 1.5f);
        glm::vec3 euler(next() * 720 - 360, next() * 720 - 360, next() * 720 - 360);
        // Applied after the random draws, so the other coins start exactly as they do without the
        // nudge.
        if (i == 0) at.x += nudge;
        RigidBody& c = t.coin("Coin" + std::to_string(i), at, euler);
        // Takes i by value, since the loop variable is gone when contacts arrive, and h by
        // reference, so contacts mix with placements in the order they happen.
        c.on_collision_enter = [&h, i](const Collision& col) {
            h = fnv(h, &i, sizeof i);
            h = fnv(h, col.other->name().data(), col.other->name().size());
        };
        all.push_back(&c);
    }
    for (int f = 0; f < 240; ++f) {
        t.scene.run_frame(kFrame);
        for (RigidBody* c : all) {
            glm::vec3 p = c->transform().local_position;
            glm::quat q = c->transform().local_rotation;
            // Hashes the raw bytes, so a difference in the last bit of one coordinate in one frame
            // changes the result.
            h = fnv(h, &p, sizeof p);
            h = fnv(h, &q, sizeof q);
        }
    }
    return h;
}

TEST(PhysicsWorld, RepeatedRunsGiveIdenticalTransforms) {
    // Compared with further runs in the same process and not with a stored number, so a change in
    // how the physics behaves doesn't break the test as long as it repeats.
    const std::uint64_t first = rain(30, 0.0f);
    EXPECT_EQ(rain(30, 0.0f), first);
    EXPECT_EQ(rain(30, 0.0f), first);
    EXPECT_NE(rain(30, 1e-4f), first) << "the hash sees a tenth of a millimetre";
}

} // namespace
