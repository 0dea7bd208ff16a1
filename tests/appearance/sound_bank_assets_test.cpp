// The game's authored sound bank: every sound it plays loads, loops as authored, and is clean
// and seamless.
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_player.h"
#include "engine/audio/synthesizer.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The path is anchored at PLUMBIX_SOURCE_DIR, a build-time macro, and both tests read the bank
// through it.
const std::string kBank = std::string(PLUMBIX_SOURCE_DIR) + "/assets/appearance/sounds.soundbank";

// Every sound the game plays, and whether it loops.
const std::map<std::string, bool> kSounds = {
    {"Button", false},
    {"Star 5", false},
    {"Glossy Short", false},
    {"Glossy Long", true},
    {"Pour", true},
    {"Sprinkle", true},
    {"Shave Foam", true},
    {"Decorations", true},
    {"Mixer", true},
    {"Put Slime In Jar", false},
    {"Close Box Panel", false},
    {"Apply Tape", false},
    {"Put Jar In Box", false},
    {"Apply Labels", false},
    {"Screw Lid On", false},
    {"Coins", false},
    {"Collect Coins", false},
    {"Achievement Complete", false},
    {"Achievement Progress", false},
    {"Achievement Reward", false},
};

// Full scale 1.0 is 0 dB and 0.5 is about -6 dB. The floor of 1e-9 turns silence into -180 dB,
// since the logarithm of zero would be minus infinity.
float db(float amplitude) {
    return 20.0f * std::log10(std::max(amplitude, 1e-9f));
}

TEST(AuthoredSounds, EveryGameSoundLoadsCleanAndLoopsAsAuthored) {
    engine::LogCapture log;
    const auto recipes = engine::SoundBank::read_file(kBank);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    // Stops here when the counts differ; the loop then only has to find each name in the map.
    ASSERT_EQ(recipes.size(), kSounds.size());
    for (const auto& r : recipes) {
        SCOPED_TRACE(r.name);
        auto expected = kSounds.find(r.name);
        // Fatal, because the next check reads through the iterator, which must not be end().
        ASSERT_NE(expected, kSounds.end()) << "not a sound of the game";
        EXPECT_EQ(r.loop, expected->second);

        const engine::SoundClip c = engine::Synthesizer::render(r);
        EXPECT_EQ(c.loop, r.loop);
        EXPECT_GE(c.length_seconds(), 0.05);
        EXPECT_LE(c.length_seconds(), 3.0);
        float peak = 0.0f;
        double energy = 0.0;
        for (float s : c.samples) {
            // A NaN would not show in the peak, because std::max keeps its first argument when the
            // comparison is false, so it is caught here.
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::abs(s));
            energy += double(s) * s;
        }
        // In amplitude, the peak must lie between about 0.25 and 0.89, and the RMS must reach
        // about 0.02.
        const float rms = static_cast<float>(std::sqrt(energy / c.samples.size()));
        EXPECT_LE(db(peak), -1.0f) << "too close to clipping";
        EXPECT_GE(db(peak), -12.0f) << "too quiet";
        EXPECT_GE(db(rms), -34.0f) << "too little energy";

        // Sample-to-sample steps: the join of a loop's end to its start, and the ends of a
        // one-shot, are no larger than the sound's ordinary steps.
        std::vector<float> steps;
        for (std::size_t i = 1; i < c.samples.size(); ++i)
            steps.push_back(std::abs(c.samples[i] - c.samples[i - 1]));
        // Puts the 99.9th percentile at its sorted place without a full sort. With 10000 steps
        // that is index 9990, with nine steps ranked above it, so a few outliers cannot raise the
        // limit.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        const float ordinary = steps[steps.size() * 999 / 1000];
        if (c.loop) {
            EXPECT_LE(std::abs(c.samples.front() - c.samples.back()), ordinary) << "click at the wrap";
        } else {
            // 0.01 is -40 dB: a one-shot has to begin and end near silence.
            EXPECT_LE(std::abs(c.samples.front()), 0.01f);
            EXPECT_LE(std::abs(c.samples.back()), 0.01f);
        }
    }
}

TEST(AuthoredSounds, LoadIntoAPlayerAndRenderTheSameEveryTime) {
    engine::FakeClock clock;
    engine::SoundPlayer player(std::make_unique<engine::RecordingAudioBackend>(clock));
    EXPECT_EQ(engine::SoundBank::load(kBank, player), static_cast<int>(kSounds.size()));
    for (const auto& [name, loop] : kSounds)
        EXPECT_TRUE(player.has(name)) << name;

    const auto recipes = engine::SoundBank::read_file(kBank);
    ASSERT_FALSE(recipes.empty());
    // The samples are compared exactly, so state carried from one render to the next fails here if
    // it alters a sample.
    EXPECT_EQ(engine::Synthesizer::render(recipes[0]).samples,
              engine::Synthesizer::render(recipes[0]).samples);
}

} // namespace
