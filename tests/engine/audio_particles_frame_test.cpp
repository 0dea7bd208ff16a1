// Counts heap allocations made by warm frames of sounds and particles.
#include "allocation_counter.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_player.h"
#include "engine/audio/synthesizer.h"
#include "engine/core/clock.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/graphics.h"
#include "engine/render/null_render_device.h"
#include "engine/scene/scene.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

TEST(AudioAndParticleFrames, AllocateNothingOnceWarm) {
    engine::NullRenderDevice device;
    engine::Graphics::set_device(&device);
    {
        engine::Scene scene;
        engine::Graphics::install(scene);
        // No camera: the scene renderer's camera sort allocates a buffer of its own every frame,
        // which would hide what is measured here. The draws are still built and queued.
        auto& pour = scene.create_object("Pour").add_component<engine::ParticleEmitter>();
        pour.settings.rate = 120;
        pour.settings.lifetime = 0.6f;
        pour.settings.gravity_modifier = 0.5f;
        auto& sparks = scene.create_object("Sparks").add_component<engine::ParticleEmitter>();
        sparks.settings.burst = 40;
        sparks.settings.rate = 0;

        engine::FakeClock clock;
        engine::SoundPlayer player(std::make_unique<engine::RecordingAudioBackend>(clock));
        const char* bank = R"({"sounds": [
            {"name": "Squish", "loop": true, "length": 0.5,
             "layers": [{"source": "brown", "envelope": {"attack": 0, "decay": 0, "sustain": 1}}]},
            {"name": "Pop", "length": 0.2, "layers": [{"pitch": [300, 900]}]},
            {"name": "Click", "length": 0.05, "layers": [{"pitch": 1500, "envelope": {"decay": 0.03}}]}]})";
        for (const auto& recipe : engine::SoundBank::parse(bank, "frame test"))
            ASSERT_TRUE(player.add(engine::Synthesizer::render(recipe)));
        ASSERT_EQ(player.sound_count(), 3u);

        // A frame as the game drives them: a squish whose volume follows the finger, pops and
        // button clicks, pouring particles switched on and off, bursts.
        engine::SoundHandle squish;
        int frame = 0;
        auto one_frame = [&] {
            ++frame;
            const bool finger_down = frame % 90 < 60;
            if (finger_down) {
                if (!player.is_playing("Squish"))
                    squish = player.play("Squish");
                squish.set_volume(0.5f + 0.5f * std::sin(frame * 0.1f));
                pour.play();
            } else {
                player.stop("Squish");
                pour.stop();
            }
            if (frame % 20 == 0)
                player.play_one_shot("Pop", 0.8f);
            if (frame % 45 == 0)
                player.play_one_shot("Click");
            if (frame % 60 == 0) {
                sparks.stop();
                sparks.play();
            }
            clock.advance_seconds(1.0 / 60.0);
            player.update();
            scene.run_frame(1.0f / 60.0f);
        };
        for (int k = 0; k < 240; ++k)
            one_frame(); // warm-up: every path once
        long allocations = 0;
        {
            engine_test::AllocationCounter counter;
            for (int k = 0; k < 360; ++k)
                one_frame();
            allocations = counter.count();
        }
        EXPECT_EQ(allocations, 0);
        EXPECT_GT(pour.mesh().triangles().size(), 0u);
        player.stop_all();
    }
    engine::Graphics::set_device(nullptr);
    engine::Graphics::reset();
}

} // namespace
