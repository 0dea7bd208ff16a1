// Cone emitters driven frame by frame on the null renderer.
#include "engine/core/random.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/null_render_device.h"
#include "engine/render/shader.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::ParticleEmitter;

// Fixture with one emitter and a camera ten units back on z, drawing into a device whose recorded
// draws the tests can inspect.
struct Particles : ::testing::Test {
    engine::NullRenderDevice device;
    engine::Scene scene;
    ParticleEmitter* emitter = nullptr;

    void SetUp() override {
        engine::Graphics::set_device(&device);
        engine::Graphics::install(scene);
        auto& cam = scene.create_object("Camera");
        cam.transform().local_position = {0, 0, -10};
        cam.add_component<engine::Camera>();
        emitter = &scene.create_object("Emitter").add_component<ParticleEmitter>();
    }
    void TearDown() override {
        // Graphics still points at the fixture's device, which is destroyed after this, so the
        // pointer is cleared first.
        engine::Graphics::set_device(nullptr);
        engine::Graphics::reset();
    }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int k = 0; k < n; ++k)
            scene.run_frame(dt);
    }
};

TEST_F(Particles, EmitAtTheirRateWhateverTheFrameLength) {
    struct Case {
        float rate;
        float dt;
        int frames;
    };
    // The expected totals are 60, 100, 14 and 100. In the third case a frame owes 1.75 particles,
    // so the fraction has to carry over from frame to frame.
    const Case cases[] = {{30, 1.0f / 60, 120}, {100, 1.0f / 30, 30}, {7, 0.25f, 8}, {500, 1.0f / 60, 12}};
    for (const Case& c : cases) {
        emitter->clear();
        emitter->stop();
        emitter->settings.rate = c.rate;
        // A long life and a large pool keep what is emitted alive, so the live count can be
        // compared with the number emitted.
        emitter->settings.lifetime = 100.0f;
        emitter->settings.max_particles = 1000;
        // Counting from here keeps the particles of earlier cases out of the sum.
        const auto before = emitter->emitted_total();
        emitter->play();
        frames(c.frames, c.dt);
        const double expected = c.rate * c.dt * c.frames;
        EXPECT_NEAR(double(emitter->emitted_total() - before), expected, 1.0) << c.rate << " per s";
        EXPECT_EQ(emitter->particle_count(), static_cast<int>(emitter->emitted_total() - before));
    }
}

TEST_F(Particles, DirectionsStayInTheConeAndStartsOnTheDisc) {
    // The emitter turned so its axis points along world +x, lifted to (1, 2, 3).
    emitter->transform().local_position = {1, 2, 3};
    emitter->transform().set_local_euler_angles({0, 90, 0});
    const glm::vec3 axis = emitter->transform().forward();
    ASSERT_NEAR(axis.x, 1.0f, 1e-5f);
    for (float angle : {0.0f, 10.0f, 45.0f, 90.0f}) {
        emitter->clear();
        emitter->settings.cone_angle = angle;
        emitter->settings.shape_radius = 0.5f;
        emitter->settings.burst = 400;
        emitter->settings.rate = 0;
        emitter->settings.max_particles = 400;
        emitter->settings.start_speed_min = emitter->settings.start_speed_max = 2.0f;
        // Stopping first lets play start afresh: play does nothing on an emitter that is already
        // playing, and no new burst would come.
        emitter->stop();
        emitter->play();
        // The burst is there right after play, before a frame has run, so the checks below see
        // starting positions and velocities.
        ASSERT_EQ(emitter->particle_count(), 400);
        float widest = 0.0f;
        for (const auto& p : emitter->particles()) {
            const float speed = glm::length(p.velocity);
            EXPECT_NEAR(speed, 2.0f, 1e-4f);
            // Rounding can push the dot product of two unit vectors just past 1, where acos gives
            // NaN; the clamp prevents that.
            const float off_axis =
                glm::degrees(std::acos(std::clamp(glm::dot(p.velocity / speed, axis), -1.0f, 1.0f)));
            widest = std::max(widest, off_axis);
            const glm::vec3 from_centre = p.position - glm::vec3(1, 2, 3);
            EXPECT_NEAR(glm::dot(from_centre, axis), 0.0f, 1e-4f) << "on the disc's plane";
            EXPECT_LE(glm::length(from_centre), 0.5f + 1e-4f);
        }
        EXPECT_LE(widest, angle + 0.05f) << angle;
        // With 400 samples the widest direction should come near the edge: at 45 degrees it has to
        // reach at least 36. At angle 0 the bound is 0 and holds trivially.
        EXPECT_GE(widest, angle * 0.8f) << "the cone is used, not only its axis: " << angle;
    }
}

TEST_F(Particles, StopLetsLiveParticlesFinish) {
    emitter->settings.rate = 60;
    emitter->settings.lifetime = 0.5f;
    emitter->play();
    // Thirty frames are half a second, about 30 particles at 60 per second, with the oldest just
    // reaching the end of their life.
    frames(30);
    ASSERT_GT(emitter->particle_count(), 20);
    emitter->stop();
    EXPECT_TRUE(emitter->is_playing());
    EXPECT_FALSE(emitter->is_emitting());
    const int live = emitter->particle_count();
    // Another sixth of a second outlives about a third of them, while the younger ones remain.
    frames(10);
    EXPECT_LT(emitter->particle_count(), live);
    EXPECT_GT(emitter->particle_count(), 0) << "live particles keep going";
    EXPECT_TRUE(emitter->is_playing());
    // Together with the ten frames above this makes 0.517 s, just over the 0.5 s lifetime.
    frames(21); // past a whole lifetime since the stop
    EXPECT_EQ(emitter->particle_count(), 0);
    EXPECT_FALSE(emitter->is_playing());

    // Playing while playing changes nothing; a burst fills at once, bounded by the pool.
    emitter->settings.burst = 500;
    emitter->settings.max_particles = 64;
    emitter->play();
    emitter->play();
    EXPECT_EQ(emitter->particle_count(), 64);
}

TEST_F(Particles, DrawOneSoftQuadMeshPerEmitterWithSizeAndColourOverLife) {
    scene.find("Emitter")->set_layer(5);
    emitter->settings.rate = 0;
    emitter->settings.burst = 3;
    emitter->settings.lifetime = 1.0f;
    emitter->settings.gravity_modifier = 1.0f;
    emitter->settings.size_over_life = {{0.0f, 0.4f}, {1.0f, 0.0f}};
    emitter->settings.color_over_life = {{0.0f, engine::Color(1, 0, 0, 1)},
                                         {1.0f, engine::Color(0, 0, 1, 0)}};
    auto& second = scene.create_object("Second").add_component<ParticleEmitter>();
    second.settings.burst = 2;
    second.settings.rate = 0;
    emitter->play();
    second.play();
    frames(30, 1.0f / 60.0f); // half their lives

    ASSERT_EQ(device.draws().size(), 2u) << "one draw per emitter";
    const auto& draw = device.draws()[0];
    EXPECT_EQ(draw.item.mesh, &emitter->mesh());
    EXPECT_EQ(draw.item.layer, 5);
    EXPECT_EQ(draw.item.material->shader()->name, ParticleEmitter::kShaderName);
    // A particle is a quad of two triangles, six indices: 18 for the burst of three and 12 for the
    // burst of two.
    EXPECT_EQ(emitter->mesh().triangles().size(), 3u * 6u);
    EXPECT_EQ(second.mesh().triangles().size(), 2u * 6u);
    // Taken from the particle's real age, so the curve checks below don't depend on how frame
    // times add up.
    const float life = emitter->particles()[0].age / emitter->particles()[0].lifetime;
    EXPECT_NEAR(life, 0.5f, 0.01f);
    // The mesh carries the particle's size in the normal's x. Halfway along the curve from 0.4 to
    // 0 it is about 0.2.
    EXPECT_NEAR(emitter->mesh().normals()[0].x, 0.4f * (1 - life), 1e-4f);
    EXPECT_NEAR(emitter->mesh().colors()[0].r, 1 - life, 1e-4f);
    EXPECT_NEAR(emitter->mesh().colors()[0].a, 1 - life, 1e-4f);
    // Gravity has pulled them down for half a second from a start of at most 2 * sin(25°) up or down.
    const float spread = 2.0f * std::sin(glm::radians(25.0f)) + 1e-3f;
    // The bound on the starting speed up or down comes to about 0.85, as the default cone and
    // speeds are in use here.
    for (const auto& p : emitter->particles())
        EXPECT_NEAR(p.velocity.y, -ParticleEmitter::kGravity * 0.5f, spread);

    // Seventy frames in all are about 1.17 s, past the one-second life.
    frames(40);
    EXPECT_TRUE(device.draws().empty()) << "nothing to draw once every particle has died";
}

TEST_F(Particles, RandomnessIsTheEmittersOwn) {
    engine::Random::init_state(1234);
    const auto shared = engine::Random::state();
    emitter->settings.rate = 200;
    emitter->play();
    frames(20);
    // Emitting must draw nothing from the shared generator, or adding an effect would change the
    // random numbers other code gets.
    EXPECT_EQ(engine::Random::state(), shared);

    // The same seed gives the same particles; another seed others.
    auto run = [&](std::uint32_t seed) {
        // A fresh scene for each call, so that the seed is the one thing that differs between
        // runs.
        engine::Scene s;
        auto& e = s.create_object("E").add_component<ParticleEmitter>();
        e.settings.seed = seed;
        e.settings.burst = 10;
        e.play();
        // The velocity is returned by value, as the emitter dies with the scene on return.
        return e.particles()[9].velocity;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

} // namespace
