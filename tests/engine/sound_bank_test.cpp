// Sound bank files: broken entries are reported and skipped; the synthesis primitives.
#include "engine/audio/dsp.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/synthesizer.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The floor keeps log10 away from zero: silence gives 20 * log10(1e-9) = -180 dB, a finite value
// that still lies above the -200 lower bounds used below.
float db(float amplitude) {
    return 20.0f * std::log10(std::max(amplitude, 1e-9f));
}

TEST(SoundBank, MalformedEntriesAreReportedAndTheOthersLoad) {
    struct Case {
        const char* entry;
        const char* reason;
    };
    // Each entry has one fault, and reason is a piece of the message expected for it. The entry
    // named "Good" is well formed by itself and fails only because the sound before it has that
    // name.
    const Case cases[] = {
        {R"({"name": "A", "length": 0.2, "layers": [{"source": "kazoo"}]})", "unknown source \"kazoo\""},
        {R"({"name": "A", "length": -1, "layers": [{}]})", "length"},
        {R"({"name": "A", "length": 0.2, "layers": [{"pich": 440}]})", "unknown key \"pich\""},
        {R"({"length": 0.2, "layers": [{}]})", "no name"},
        {R"({"name": "A", "length": 0.2})", "no layers"},
        {R"({"name": "A", "length": 0.2, "loop": "yes", "layers": [{}]})", "loop is not true or false"},
        {R"({"name": "A", "length": 0.2, "layers": [{"partials": [[0, 1]]}]})", "positive"},
        {R"({"name": "A", "length": 0.2, "layers": [{"filter": {"type": "notch"}}]})", "unknown filter"},
        {R"({"name": "A", "length": 0.2, "layers": [{"pitch": "high"}]})", "pitch"},
        {R"({"name": "Good", "length": 0.2, "layers": [{}]})", "used twice"},
        {R"(42)", "sound is not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The entry under test goes between two good ones, so it has index 1, and "Later" shows
        // that parsing goes on after the fault.
        const std::string text =
            std::string(R"({"sounds": [{"name": "Good", "length": 0.2, "layers": [{}]}, )") + c.entry +
            R"(, {"name": "Later", "loop": true, "length": 0.3, "layers": [{}]}]})";
        // A new capture for each case, so the count of one error below belongs to this entry
        // alone.
        engine::LogCapture log;
        const auto recipes = engine::SoundBank::parse(text, "test.json");
        ASSERT_EQ(recipes.size(), 2u);
        EXPECT_EQ(recipes[0].name, "Good");
        EXPECT_EQ(recipes[1].name, "Later");
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find("SOUND BANK ERROR test.json: entry 1"), std::string::npos)
            << log.errors()[0];
        EXPECT_NE(log.errors()[0].find(c.reason), std::string::npos) << log.errors()[0];
    }
    // When the whole text or file is unusable the result is an empty list and one error each, not
    // an exception.
    engine::LogCapture log;
    EXPECT_TRUE(engine::SoundBank::parse("{\"sounds\": [", "broken.json").empty());
    EXPECT_TRUE(engine::SoundBank::read_file("/nonexistent/sounds.json").empty());
    EXPECT_EQ(log.errors().size(), 2u);
    EXPECT_TRUE(log.contains("broken.json: file: not valid JSON"));
    EXPECT_TRUE(log.contains("/nonexistent/sounds.json: file: cannot be read"));
}

// Level of a sine of frequency hz after the filter, in dB against its input.
float filtered_db(engine::dsp::FilterType type, float cutoff, float hz) {
    const float rate = 44100.0f;
    engine::dsp::StateVariableFilter f;
    engine::dsp::Oscillator osc(engine::dsp::Waveform::Sine, 1);
    float peak = 0.0f;
    // Half a second of sound at 44100 samples a second. Only the second half counts towards the
    // peak, so the filter's response to the sudden start does not raise it.
    for (int i = 0; i < 22050; ++i) {
        const float y = f.process(osc.next(hz, rate), type, cutoff, 0.707f, rate);
        if (i > 11025)
            peak = std::max(peak, std::abs(y));
    }
    // The peak is measured against 1, which makes this a level relative to the input as long as
    // the sine itself peaks at 1.
    return db(peak);
}

TEST(SoundSynthesis, FiltersPassAndStopTheirBands) {
    using engine::dsp::FilterType;
    struct Case {
        FilterType type;
        float hz;
        float min_db, max_db;
    };
    // All cases use a cutoff of 1000 Hz. In the pass band the level may differ from the input by
    // -1 to +0.5 dB. Low and high pass must lose at least 24 dB at the stopped frequency, band
    // pass at least 14 dB a factor of ten away on either side.
    const Case cases[] = {
        {FilterType::LowPass, 100, -1, 0.5f},     {FilterType::LowPass, 8000, -200, -24},
        {FilterType::HighPass, 8000, -1, 0.5f},   {FilterType::HighPass, 100, -200, -24},
        {FilterType::BandPass, 1000, -1, 0.5f},   {FilterType::BandPass, 100, -200, -14},
        {FilterType::BandPass, 10000, -200, -14},
    };
    for (const Case& c : cases) {
        const float level = filtered_db(c.type, 1000.0f, c.hz);
        EXPECT_GE(level, c.min_db) << static_cast<int>(c.type) << " at " << c.hz;
        EXPECT_LE(level, c.max_db) << static_cast<int>(c.type) << " at " << c.hz;
    }
}

TEST(SoundSynthesis, OscillatorsSweepsAndEnvelopes) {
    // A 441 Hz tone crosses zero upwards 441 times a second, for every waveform.
    using engine::dsp::Waveform;
    for (Waveform w : {Waveform::Sine, Waveform::Triangle, Waveform::Square, Waveform::Saw}) {
        engine::dsp::Oscillator osc(w, 1);
        // The first sample only seeds last, so the loop starts at 1 and the two together cover
        // 44100 samples, exactly one second.
        float last = osc.next(441.0f, 44100.0f);
        int crossings = 0;
        float peak = 0.0f;
        for (int i = 1; i < 44100; ++i) {
            const float s = osc.next(441.0f, 44100.0f);
            // Strictly below zero, then zero or above: a sample that lands exactly on zero is
            // counted once, not twice.
            if (last < 0.0f && s >= 0.0f)
                ++crossings;
            peak = std::max(peak, std::abs(s));
            last = s;
        }
        // One crossing may fall outside the second, depending on the phase in which the waveform
        // begins.
        EXPECT_NEAR(crossings, 441, 1) << static_cast<int>(w);
        EXPECT_LT(peak, 1.3f) << static_cast<int>(w);
    }
    // Halfway, the exponential sweep gives 100 * (400 / 100)^0.5 = 200 and the linear one 100 +
    // 300 * 0.5 = 250. Beyond 1 the position is held at the end, so at(2) is 400.
    const engine::dsp::Sweep exp(100.0f, 400.0f, true), lin(100.0f, 400.0f, false);
    EXPECT_FLOAT_EQ(exp.at(0.5f), 200.0f);
    EXPECT_FLOAT_EQ(lin.at(0.5f), 250.0f);
    EXPECT_FLOAT_EQ(exp.at(2.0f), 400.0f);

    engine::dsp::Envelope e;
    e.attack = 0.01f, e.decay = 1.0f, e.release = 0.0f;
    EXPECT_FLOAT_EQ(e.at(0.0f, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(e.at(0.01f, 2.0f), 1.0f);
    EXPECT_NEAR(e.at(1.01f, 2.0f), 0.001f, 1e-5f); // -60 dB after the decay time
    // At the full length the level is exactly zero even with no release time; the decay alone
    // would only come near it.
    EXPECT_FLOAT_EQ(e.at(2.0f, 2.0f), 0.0f);
}

} // namespace
