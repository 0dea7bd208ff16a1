// The sound player on the recording output, whose sounds end after their length on a fake clock.
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_player.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace {

using engine::SoundClip;

SoundClip clip(const char* name, double seconds, bool loop = false) {
    SoundClip c;
    c.name = name;
    c.loop = loop;
    c.sample_rate = 1000;
    c.samples.assign(static_cast<std::size_t>(seconds * 1000), 0.25f);
    return c;
}

struct AudioPlayer : ::testing::Test {
    engine::FakeClock clock;
    engine::RecordingAudioBackend* output = nullptr;
    std::unique_ptr<engine::SoundPlayer> player;

    void SetUp() override {
        auto backend = std::make_unique<engine::RecordingAudioBackend>(clock, 4);
        output = backend.get();
        player = std::make_unique<engine::SoundPlayer>(std::move(backend));
        ASSERT_TRUE(player->add(clip("Pop", 0.5)));
        ASSERT_TRUE(player->add(clip("Squish", 1.0, true)));
        ASSERT_TRUE(player->add(clip("Click", 0.1)));
    }
    // One frame of dt seconds.
    void frame(double dt) {
        clock.advance_seconds(dt);
        player->update();
    }
};

TEST_F(AudioPlayer, OneShotAndHandleLiveExactlyForTheSoundsLength) {
    player->play_one_shot("Click", 0.5f);
    engine::SoundHandle pop = player->play("Pop", 0.8f);
    ASSERT_TRUE(pop.valid());
    EXPECT_TRUE(player->is_playing("Click"));
    EXPECT_TRUE(player->is_playing("Pop"));
    EXPECT_FLOAT_EQ(pop.volume(), 0.8f);

    frame(0.1); // the click has run out
    EXPECT_FALSE(player->is_playing("Click"));
    EXPECT_TRUE(pop.valid());

    // The volume reaches the output, clamped to 0..1.
    pop.set_volume(2.0f);
    EXPECT_FLOAT_EQ(pop.volume(), 1.0f);
    int voice = -1;
    for (int v = 0; v < output->voice_capacity(); ++v)
        if (output->clip_of(v) >= 0)
            voice = v;
    ASSERT_GE(voice, 0);
    EXPECT_FLOAT_EQ(output->volume_of(voice), 1.0f);
    pop.set_volume(-1.0f);
    EXPECT_FLOAT_EQ(output->volume_of(voice), 0.0f);

    frame(0.35); // 0.45 s: still playing
    EXPECT_TRUE(pop.valid());
    EXPECT_TRUE(player->is_playing("Pop"));
    frame(0.05); // 0.5 s
    EXPECT_FALSE(pop.valid());
    EXPECT_FALSE(player->is_playing("Pop"));
    EXPECT_EQ(output->sounding_voices(), 0);

    // An ended handle does nothing, and a new sound on the reused voice is not reachable by it.
    engine::SoundHandle next = player->play("Pop", 0.3f);
    pop.set_volume(1.0f);
    EXPECT_FLOAT_EQ(next.volume(), 0.3f);
    EXPECT_FALSE(pop.valid());
    EXPECT_TRUE(next.valid());
}

TEST_F(AudioPlayer, LoopsPlayUntilStoppedByName) {
    engine::SoundHandle a = player->play("Squish");
    engine::SoundHandle b = player->play("Squish");
    player->play_one_shot("Pop");
    for (int k = 0; k < 600; ++k)
        frame(1.0 / 60.0); // ten loops' worth
    EXPECT_TRUE(a.valid());
    EXPECT_TRUE(player->is_playing("Squish"));

    player->stop("Squish"); // every voice of that name, at once; others play on
    EXPECT_FALSE(player->is_playing("Squish"));
    EXPECT_FALSE(a.valid());
    EXPECT_FALSE(b.valid());
    player->play_one_shot("Pop");
    EXPECT_TRUE(player->is_playing("Pop"));
    frame(0.0);
    EXPECT_EQ(output->sounding_voices(), 1);

    // A one-shot of a looping sound plays it through once.
    player->play_one_shot("Squish");
    frame(0.99);
    EXPECT_TRUE(player->is_playing("Squish"));
    frame(0.01);
    EXPECT_FALSE(player->is_playing("Squish"));

    // Stopping what does not play, or an unknown name, changes nothing.
    player->play_one_shot("Pop");
    player->stop("Squish");
    player->stop("Nothing");
    EXPECT_TRUE(player->is_playing("Pop"));
}

TEST_F(AudioPlayer, MuteSilencesTheOutputWhileSoundsRunTheirCourse) {
    player->set_muted(true);
    EXPECT_TRUE(output->muted());
    engine::SoundHandle pop = player->play("Pop");
    EXPECT_TRUE(pop.valid());
    frame(0.5);
    EXPECT_FALSE(pop.valid());
    player->set_muted(false);
    EXPECT_FALSE(output->muted());
    EXPECT_FALSE(player->muted());
}

TEST_F(AudioPlayer, VoicesFreeOnlyAfterTheirNewsAndRunOutGracefully) {
    // Four voices: a fifth sound is refused with a log line, and plays once one has ended.
    engine::LogCapture log;
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(player->play("Squish").valid());
    EXPECT_FALSE(player->play("Pop").valid());
    EXPECT_TRUE(log.contains("NO FREE SOUND VOICE Pop"));
    player->stop("Squish");
    EXPECT_FALSE(player->play("Pop").valid()) << "stopped voices wait for their news";
    player->update();
    EXPECT_TRUE(player->play("Pop").valid());
    EXPECT_EQ(output->sounding_voices(), 1);
}

TEST_F(AudioPlayer, UnknownNamesAreReportedOnceAndPlayNothing) {
    engine::LogCapture log;
    for (int k = 0; k < 3; ++k) {
        player->play_one_shot("Kazoo");
        EXPECT_FALSE(player->play("Kazoo").valid());
    }
    EXPECT_EQ(log.errors(), std::vector<std::string>{"UNKNOWN SOUND Kazoo"});
    EXPECT_FALSE(player->is_playing("Kazoo"));
    EXPECT_EQ(output->starts(), 0);
}

TEST_F(AudioPlayer, AddingSoundsKeepsPlayingOnesAndHandlesSafeAfterThePlayer) {
    engine::SoundHandle squish = player->play("Squish");
    // Names sorted before the playing one shift the table; the playing sound keeps its name.
    ASSERT_TRUE(player->add(clip("Achievement", 0.2)));
    ASSERT_TRUE(player->add(clip("Apply", 0.2)));
    EXPECT_TRUE(player->is_playing("Squish"));
    EXPECT_FALSE(player->is_playing("Apply"));
    player->stop("Squish");
    EXPECT_FALSE(squish.valid());

    // Replacing a playing sound is refused.
    squish = player->play("Squish");
    engine::LogCapture log;
    EXPECT_FALSE(player->add(clip("Squish", 2.0, true)));
    EXPECT_TRUE(log.contains("SOUND IS PLAYING Squish"));

    player.reset();
    EXPECT_FALSE(squish.valid());
    squish.set_volume(0.5f); // must not touch the freed player
    squish.stop();
}

} // namespace
