// Particles drawn by OpenGL on an offscreen EGL context.
#include "render_test_support.h"

#include "engine/particles/particle_emitter.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"

#include <filesystem>

namespace {

using engine::Color;
using engine::ParticleEmitter;

// Side of the square picture in pixels; ten world units across make 25.6 pixels per unit.
constexpr int kSize = 256;

struct ParticleRender : ::testing::Test {
    void TearDown() override {
        engine::Graphics::set_device(nullptr);
        engine::Graphics::reset();
    }
};

// Pixel at a world point seen by an orthographic camera of size 5 at the origin.
glm::u8vec4 at(const engine::RenderTarget& t, float x, float y) {
    // Size 5 is half the view's height, so ten units span the picture: x = 0 gives pixel 128 and x
    // = 3 gives 204. Coordinates must stay below 5, which would land one past the last pixel.
    return t.pixel(int((x / 10.0f + 0.5f) * t.width()), int((y / 10.0f + 0.5f) * t.height()));
}

TEST_F(ParticleRender, SoftRoundCameraFacingSpots) {
    PLUMBIX_REQUIRE_OFFSCREEN(off, kSize, kSize, engine::EglOffscreen::Api::DesktopGl);
    engine::Graphics::set_device(&off->device());
    // Shared by both scenes below; each draws into it and checks its pixels before the next one
    // starts.
    engine::RenderTarget target(kSize, kSize);
    {
        // One still white particle 4 units across, seen by a camera turned 30 degrees about y:
        // it still faces the camera, as a disc fading smoothly to its rim.
        engine::Scene scene;
        engine::Graphics::install(scene);
        auto& cam_object = scene.create_object("Camera");
        cam_object.transform().set_local_euler_angles({0, 30, 0});
        // The rotation has to be set before this line reads it. Turning (0, 0, -10) by it puts the
        // camera ten units from the origin and looking straight at it.
        cam_object.transform().local_position = cam_object.transform().local_rotation * glm::vec3(0, 0, -10);
        auto& cam = cam_object.add_component<engine::Camera>();
        cam.background = Color(0, 0, 0);
        cam.target = &target;
        auto& e = scene.create_object("Spot").add_component<ParticleEmitter>();
        e.settings.rate = 0;
        e.settings.burst = 1;
        e.settings.shape_radius = 0;
        // With no radius and no speed the single burst particle starts exactly at the origin,
        // where the pixel checks look for it.
        e.settings.start_speed_min = e.settings.start_speed_max = 0;
        e.settings.lifetime = 100;
        e.settings.size_over_life = {{0, 4.0f}};
        e.settings.color_over_life = {{0, Color(1, 1, 1, 1)}};
        e.play();
        scene.run_frame(1.0f / 60.0f);
        engine::Graphics::read_pixels(target);
        EXPECT_GE(at(target, 0, 0).r, 250) << "bright core";
        // The spot's radius is 2, so these samples lie at 50 and 95 percent of it.
        const int half = at(target, 1.0f, 0).r, rim = at(target, 0, 1.9f).r;
        EXPECT_GT(half, 60);
        EXPECT_LT(half, 240);
        EXPECT_LT(rim, 25) << "soft rim";
        EXPECT_GT(half, rim);
        // The point (1.7, 1.7) is inside the 4 by 4 quad but 2.4 from its centre, beyond the disc.
        EXPECT_LE(at(target, 1.7f, 1.7f).r, 2) << "the quad's corner is outside the spot";
        EXPECT_EQ(at(target, 3.0f, 0).r, 0);
    }
    {
        // A fountain to look at: pink to gold, shrinking and fading, falling back under gravity.
        engine::Scene scene;
        engine::Graphics::install(scene);
        auto& cam_object = scene.create_object("Camera");
        cam_object.transform().local_position = {0, 0, -10};
        auto& cam = cam_object.add_component<engine::Camera>();
        cam.background = Color(0.16f, 0.12f, 0.28f);
        cam.target = &target;
        auto& fountain = scene.create_object("Fountain");
        fountain.transform().local_position = {0, -3.5f, 0};
        fountain.transform().set_local_euler_angles({-90, 0, 0}); // +z turned up
        auto& e = fountain.add_component<ParticleEmitter>();
        e.settings.rate = 90;
        e.settings.burst = 10;
        e.settings.shape_radius = 0.3f;
        e.settings.cone_angle = 20;
        e.settings.start_speed_min = 5.0f, e.settings.start_speed_max = 7.5f;
        e.settings.lifetime = 1.6f;
        e.settings.lifetime_jitter = 0.3f;
        e.settings.gravity_modifier = 0.9f;
        // Pairs of life fraction and size: particles swell from 0.25 to 0.6 in the first fifth of
        // their life, then shrink to 0.15.
        e.settings.size_over_life = {{0, 0.25f}, {0.2f, 0.6f}, {1, 0.15f}};
        // Alpha is 0 at both ends, so particles fade in and out instead of popping.
        e.settings.color_over_life = {{0, Color(1.0f, 0.45f, 0.75f, 0.0f)},
                                      {0.1f, Color(1.0f, 0.45f, 0.75f, 0.95f)},
                                      {0.6f, Color(1.0f, 0.8f, 0.35f, 0.8f)},
                                      {1, Color(1.0f, 0.95f, 0.6f, 0.0f)}};
        e.play();
        // Ninety frames are 1.5 s, nearly a full 1.6 s lifetime, so the fountain has filled out by
        // the time it is read.
        for (int k = 0; k < 90; ++k)
            scene.run_frame(1.0f / 60.0f);
        engine::Graphics::read_pixels(target);
        int lit = 0;
        // Red tells particles from background: the background's 0.16 is about 41 of 255, well
        // under 120, while the particle colours have full red. The count must lie between 1310 and
        // 32768 of 65536 pixels.
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                lit += target.pixel(x, y).r > 120;
        EXPECT_GT(lit, kSize * kSize / 50) << "the fountain shows";
        EXPECT_LT(lit, kSize * kSize / 2);
        EXPECT_LT(at(target, 4.5f, 4.5f).r, 60) << "the background stays clear";
        const auto path = std::filesystem::temp_directory_path() / "plumbix_particles.png";
        ASSERT_TRUE(engine::Texture2D::from_render_target(target).write_png(path));
        std::cout << "particles picture: " << path.string() << "\n";
    }
    // The message is evaluated just when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(off->device().errors().empty()) << off->device().errors().front();
}

} // namespace
