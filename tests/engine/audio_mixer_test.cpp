// The SDL2_mixer output on SDL's dummy audio driver, and the fall-back when no device opens.
#include "engine/audio/audio_output.h"
#include "engine/audio/mixer_audio_backend.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_player.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace {

using namespace std::chrono_literals;

engine::SoundClip tone(const char* name, double seconds, bool loop) {
    engine::SoundClip c;
    c.name = name;
    c.loop = loop;
    c.sample_rate = 22050;
    c.samples.resize(static_cast<std::size_t>(seconds * c.sample_rate));
    for (std::size_t i = 0; i < c.samples.size(); ++i)
        c.samples[i] = 0.3f * std::sin(0.05f * i);
    return c;
}

struct DummyDriver : ::testing::Test {
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(DummyDriver, SoundsPlayFinishAndTheNewsReachesTheMainThread) {
    std::string error;
    auto backend = engine::MixerAudioBackend::open(error);
    ASSERT_TRUE(backend) << error;
    EXPECT_GT(backend->device_frequency(), 0);
    std::string second_error;
    EXPECT_FALSE(engine::MixerAudioBackend::open(second_error)) << "one mixer at a time";

    engine::SoundPlayer player(std::move(backend));
    ASSERT_TRUE(player.add(tone("Blip", 0.05, false)));
    ASSERT_TRUE(player.add(tone("Hum", 0.05, true)));

    engine::SoundHandle blip = player.play("Blip", 0.7f);
    ASSERT_TRUE(blip.valid());
    blip.set_volume(0.4f);
    // The mixer's thread ends the sound on its own; until the main thread takes the news the
    // player's state is untouched.
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(player.is_playing("Blip"));
    bool ended = false;
    for (int k = 0; k < 200 && !ended; ++k) {
        player.update();
        ended = !player.is_playing("Blip");
        if (!ended)
            std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(ended) << "the finished news never arrived";
    EXPECT_FALSE(blip.valid());

    // A loop outlasts its length many times, and stops by name; its channel comes back, so far
    // more sounds than channels can be played one after another.
    engine::SoundHandle hum = player.play("Hum");
    std::this_thread::sleep_for(250ms);
    player.update();
    EXPECT_TRUE(hum.valid());
    for (int k = 0; k < 3 * engine::MixerAudioBackend::kChannels; ++k) {
        player.stop("Hum");
        EXPECT_FALSE(player.is_playing("Hum"));
        player.update();
        ASSERT_TRUE(player.play("Hum").valid()) << "channel not recycled at play " << k;
    }
    player.set_muted(true);
    player.stop_all();
    player.update();
    EXPECT_EQ(player.playing_count(), 0);
}

TEST(AudioOutput, WithoutADeviceFallsBackToSilenceAndSaysSo) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::LogCapture log;
    auto backend = engine::AudioOutput::open_default();
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->name(), "recording");
    EXPECT_TRUE(log.contains("NO AUDIO DEVICE")) << (log.errors().empty() ? "" : log.errors().front());
    // It still behaves as an output.
    engine::SoundPlayer player(std::move(backend));
    ASSERT_TRUE(player.add(tone("Blip", 0.05, false)));
    EXPECT_TRUE(player.play("Blip").valid());
}

} // namespace
