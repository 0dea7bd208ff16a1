#include "core/game_state_manager.h"
#include "core/variable_int.h"
#include "core/variable_values.h"
#include "engine/core/log.h"
#include "input/recording_file.h"
#include "play_fixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <new>

namespace {

// Notes what the loop asks of it; records its pass number as the frame.
class SpyDelegate : public RecordingDelegate {
public:
    RecordingSettings* settings = nullptr;
    std::vector<std::string> calls;
    int passes = 0, resets = 0, loads = 0, starts = 0, stops = 0;

    std::string FrameToRecord() override { return std::to_string(++passes); }
    void UpdateIfPlayingRecording(const std::string& frame, const std::string* next) override {
        calls.push_back(frame + ">" + (next ? *next : "none") + (settings->IsPlaying() ? "" : " stopped"));
    }
    void UpdateIfNotPlayingRecording() override { calls.push_back("live"); }
    void Load_Recording(Definition_Recording*) override { ++loads; }
    void Reset_InitialConditions() override { ++resets; }
    void WillStartRecording() override { ++starts; }
    void RecordingStopped() override { ++stops; }

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

// The recorder and its loop on the authored settings, with a spy for the game.
struct Recorder : ::testing::Test {
    engine::AssetDatabase db;
    engine::Scene scene;
    RecordingSettings* s = nullptr;
    SpyDelegate* spy = nullptr;
    RecordingManager_Game* loop = nullptr;
    MemoryRecording recording;

    void SetUp() override {
        db.load_files(SlimeSceneFixture::AssetFiles());
        s = db.get<RecordingSettings>("RecordingSettings");
        ASSERT_TRUE(s);
        RecorderStates states(scene, *s);
        spy = &scene.create_object("Spy").add_component<SpyDelegate>();
        spy->settings = s;
        s->Delegate = spy;
        loop = &scene.create_object("Loop").add_component<RecordingManager_Game>(
            s, db.get<GameState>("Game_Record"));
        Run(2); // the recorder's manager enters its default state on its second frame
        spy->calls.clear();
    }
    void Run(int passes) {
        for (int k = 0; k < passes; ++k) scene.run_frame(1.0f / 60.0f);
    }
};

TEST_F(Recorder, FixedRecordingStopsItselfInThePassThatFillsIt) {
    ASSERT_EQ(s->MaxLengthInSeconds->Value(), 10);
    s->CreateRecording(&recording);
    EXPECT_TRUE(s->gameState_Stopped_CanRecord->IsActive());
    s->StartRecording();
    EXPECT_EQ(spy->resets, 1);
    EXPECT_EQ(spy->starts, 1);
    Run(599);
    EXPECT_TRUE(s->IsRecording());
    EXPECT_EQ(recording.frames.size(), 599u);
    EXPECT_EQ(s->FrameValue(), 598);
    EXPECT_FLOAT_EQ(s->ProgressValue(), 598.0f / 600.0f); // against the maximum length
    EXPECT_EQ(spy->calls.back(), "live");                   // the live points drive the slimes

    Run(1);
    EXPECT_FALSE(s->IsRecording());
    EXPECT_TRUE(s->gameState_Stopped_CanPlay->IsActive());
    EXPECT_EQ(spy->stops, 1);
    EXPECT_EQ(recording.frames.size(), 600u);
    EXPECT_EQ(recording.frames.front(), "1");
    EXPECT_EQ(recording.frames.back(), "600");
    EXPECT_EQ(s->FrameValue(), 599);
    Run(5);
    EXPECT_EQ(recording.frames.size(), 600u);
    EXPECT_EQ(spy->stops, 1);
}

TEST_F(Recorder, LoopingRecordingKeepsTheLatestFrames) {
    s->Type = FixedOrLoopingList::Type::Looping;
    s->CreateRecording(&recording);
    s->StartRecording();
    Run(601);
    EXPECT_TRUE(s->IsRecording());
    EXPECT_FALSE(s->RecordingIsFull());
    ASSERT_EQ(recording.frames.size(), 600u);
    EXPECT_EQ(recording.frames.front(), "2");
    EXPECT_EQ(recording.frames.back(), "601");
    EXPECT_EQ(s->FrameValue(), 599);
}

TEST_F(Recorder, PlaybackFeedsEveryFrameOnceAndStopsWithTheLast) {
    recording.frames = {"f0", "f1", "f2", "f3", "f4"};
    s->LoadRecording(&recording);
    EXPECT_EQ(spy->loads, 1);
    EXPECT_EQ(spy->resets, 1);
    EXPECT_TRUE(s->IsPlaying());
    Run(1);
    EXPECT_FLOAT_EQ(s->ProgressValue(), 1.0f / 5.0f); // against the recording's own length
    Run(5);
    const std::vector<std::string> expected = {"f0>f2", "f1>f3", "f2>f4", "f3>none", "f4>none stopped", "live"};
    EXPECT_EQ(spy->calls, expected);
    EXPECT_TRUE(s->gameState_Stopped_CanPlay->IsActive());
    EXPECT_EQ(s->FrameValue(), 5);

    s->ResumePlaying(); // at the end: the last frame once more, then stopped again
    Run(1);
    EXPECT_EQ(spy->calls.back(), "f4>none stopped");
}

TEST_F(Recorder, NothingToPlayOrToRecordIntoFallsBackSafely) {
    s->LoadRecording(&recording); // no frames: the live loop runs
    Run(2);
    EXPECT_EQ(spy->calls, (std::vector<std::string>{"live", "live"}));
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_FALSE(s->FeedingInput);
    EXPECT_TRUE(s->NotFeedingInput);

    s->Recording = nullptr; // recording into nothing stops at once
    s->StartRecording();
    Run(1);
    EXPECT_TRUE(s->gameState_Stopped_CanPlay->IsActive());
    EXPECT_EQ(spy->stops, 1);

    Definition_Recording frameless; // a kind without a frame list stops too, without a crash
    s->CreateRecording(&frameless);
    s->StartRecording();
    Run(1);
    EXPECT_TRUE(s->gameState_Stopped_CanPlay->IsActive());
    EXPECT_EQ(spy->stops, 2);
}

TEST_F(Recorder, LeavingTheRecordingScreenStopsBoth) {
    GameState* play = db.get<GameState>("Game_Play");
    GameState* record = db.get<GameState>("Game_Record");
    scene.create_object("Screens").add_component<GameState_Manager>(std::vector<GameState*>{play, record}, play);
    record->Enter();
    s->CreateRecording(&recording);
    s->StartRecording();
    Run(3);
    play->Enter();
    EXPECT_FALSE(s->IsRecording());
    EXPECT_EQ(spy->stops, 1);
    record->Enter();
    s->StartPlayFromZero();
    play->Enter();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->gameState_Stopped_CanPlay->IsActive());
}

// The settings outlive every recording: one freed while held reads as none, even when another
// recording is then made at its address.
TEST_F(Recorder, ARecordingFreedWhileHeldReadsAsNone) {
    alignas(MemoryRecording) std::byte storage[sizeof(MemoryRecording)];
    auto* played = new (storage) MemoryRecording;
    played->frames = {"f0", "f1", "f2", "f3"};
    s->LoadRecording(played);
    Run(1);
    EXPECT_TRUE(s->FeedingInput);
    played->~MemoryRecording();
    auto* stranger = new (storage) MemoryRecording;
    stranger->frames = {"x0", "x1", "x2", "x3", "x4", "x5"};

    EXPECT_EQ(s->Recording.get(), nullptr);
    EXPECT_EQ(s->FrameCount(), 0);
    EXPECT_FALSE(s->RecordingIsFull());
    spy->calls.clear();
    Run(2);
    EXPECT_EQ(spy->calls, (std::vector<std::string>{"live", "live"})); // the stranger is not played
    s->StartRecording();
    Run(1);
    EXPECT_TRUE(s->gameState_Stopped_CanPlay->IsActive()); // nothing to record into
    EXPECT_EQ(stranger->frames.size(), 6u);
    stranger->~MemoryRecording();
}

// Scrubbing is allowed only while recording, and the pass records first: the frame it feeds is
// the one just recorded, for that pass only.
TEST_F(Recorder, ScrubbingFeedsRecordedInputForOnePass) {
    s->AllowScrubbing = true;
    s->CreateRecording(&recording);
    s->StartRecording();
    Run(10);
    s->SetProgress(0.5f);
    s->Scrub_SetFrameFromProgress();
    EXPECT_TRUE(s->IsScrubbing);
    EXPECT_EQ(s->FrameValue(), 5);
    Run(1);
    EXPECT_EQ(spy->calls.back(), "11>none stopped");
    EXPECT_TRUE(s->IsRecording());
    EXPECT_FALSE(s->IsScrubbing);
    Run(1);
    EXPECT_EQ(spy->calls.back(), "live");

    s->AllowScrubbing = false;
    s->Scrub_SetFrameFromProgress();
    EXPECT_FALSE(s->IsScrubbing);
    EXPECT_EQ(s->GetProgressVsMax(0), 0.0f);
    s->SetProgressVsMax(0.5f, 0);
    EXPECT_EQ(s->FrameValue(), 0);
}

std::vector<engine::Touch> Touches(int k) {
    // One finger strokes across the sheet; a second joins for a while; gaps without touches.
    std::vector<engine::Touch> t;
    if (k >= 3 && k < 40) {
        const auto phase = k == 3 ? engine::TouchPhase::Began : k == 39 ? engine::TouchPhase::Ended
                                                                         : engine::TouchPhase::Moved;
        t.push_back({1, phase, {400.0f + 9.0f * k, 700.0f + 5.5f * k}});
    }
    if (k >= 15 && k < 30) {
        const auto phase = k == 15 ? engine::TouchPhase::Began : k == 29 ? engine::TouchPhase::Ended
                                                                          : engine::TouchPhase::Moved;
        t.push_back({4, phase, {700.0f - 7.0f * k, 1300.0f - 3.0f * k}});
    }
    return t;
}

TEST(PlayLoop, TheRecordingDelegateLeavesTheSettingsWithItsComponent) {
    PlayFixture f;
    ASSERT_EQ(f.settings->Delegate, f.manager);
    f.settings->CreateRecording(&f.recording);
    f.manager->scene_object().destroy();
    f.Frame({});
    EXPECT_EQ(f.settings->Delegate, nullptr);
    f.settings->StartRecording(); // with no delegate, and recording what the loop gives
    f.Frame({});
    f.settings->StopRecording();
    EXPECT_EQ(f.recording.frames, (std::vector<std::string>{""}));
}

TEST(PlayLoop, ReplayOfARecordedPlayGivesBitIdenticalSheetsFrameByFrame) {
    PlayFixture f;
    f.settings->CreateRecording(&f.recording);
    f.Frame({}); // some play before recording, so that the recording must start from the rest pose
    f.Frame({{9, engine::TouchPhase::Began, {540, 960}}});
    f.Frame({{9, engine::TouchPhase::Ended, {600, 960}}});
    for (int k = 0; k < 20; ++k) f.Frame({});
    f.settings->StartRecording();
    const int n = 70;
    std::vector<std::vector<glm::vec3>> live;
    for (int k = 0; k < n; ++k) {
        const auto t = Touches(k);
        engine::Touches::set(t);
        f.scene.run_frame(1.0f / 60.0f);
        live.push_back(f.Positions());
    }
    f.settings->StopRecording();
    ASSERT_EQ(f.recording.frames.size(), static_cast<std::size_t>(n));
    EXPECT_NE(live[30], live[0]); // the play did deform the sheet
    f.Frame({{2, engine::TouchPhase::Began, {300, 300}}}); // stray play after the recording

    engine::Jobs::configure(engine::Jobs::Mode::Parallel, 3);
    f.settings->StartPlayFromZero();
    for (int k = 0; k < n; ++k) {
        // Live touches during playback are ignored by the slimes.
        engine::Touches::set({{5, k == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Moved, {100.0f + k, 200}}});
        f.scene.run_frame(1.0f / 60.0f);
        ASSERT_TRUE(BitIdentical(f.Positions(), live[static_cast<std::size_t>(k)])) << "frame " << k;
        EXPECT_EQ(f.settings->IsPlaying(), k < n - 1) << k;
    }
    engine::Jobs::configure(engine::Jobs::Mode::Inline);
}

TEST(PlayLoop, QualityGrowsOnlyOnRecordedFramesWithATouch) {
    PlayFixture f;
    VariableFloat& total = *f.global->Variables->Float_Video_Quality_Total;
    const float rate = f.global->Variables->Float_Video_Quality_Rate->Value();
    ASSERT_GT(rate, 0.0f);
    total.Value(5.0f);
    f.Frame({{1, engine::TouchPhase::Began, {500, 900}}}); // not recording: no growth
    EXPECT_EQ(total.Value(), 5.0f);
    f.Frame({{1, engine::TouchPhase::Ended, {500, 900}}});

    f.settings->CreateRecording(&f.recording);
    f.settings->StartRecording();
    EXPECT_EQ(total.Value(), 0.0f); // reset when recording starts
    float expected = 0.0f;
    for (int k = 0; k < 12; ++k) {
        const bool touched = k >= 2 && k < 6;
        if (touched)
            f.Frame({{3, k == 2 ? engine::TouchPhase::Began : engine::TouchPhase::Moved, {500.0f + k, 900}}});
        else
            f.Frame({});
        if (touched) expected += rate * (1.0f / 60.0f);
        EXPECT_FLOAT_EQ(total.Value(), expected) << k;
    }
    EXPECT_GT(expected, 0.0f);
}

// A damaged frame drives the slime as a frame without touches would: the replay of the file matches,
// sheet for sheet, the replay of the same frames with that one emptied.
TEST(PlayLoop, DamagedFramesReadFromAFileReplayAsFramesWithoutTouches) {
    PlayFixture f;
    const auto path = std::filesystem::temp_directory_path() / "plumbix_damaged_recording.txt";
    {
        std::ofstream out(path, std::ios::binary);
        out << "300,200,300,200\n300,2x0,300,200\n\n300,210,300,200,55\n";
    }
    std::string error;
    ASSERT_TRUE(RecordingFile::Read(path, f.recording.frames, error)) << error;
    std::filesystem::remove(path);
    ASSERT_EQ(f.recording.frames.size(), 4u);

    auto play = [&f] {
        std::vector<std::vector<glm::vec3>> sheets;
        for (std::size_t k = 0; k < f.recording.frames.size(); ++k) {
            f.Frame({});
            sheets.push_back(f.Positions());
        }
        EXPECT_TRUE(f.settings->gameState_Stopped_CanPlay->IsActive());
        return sheets;
    };
    const auto rest = f.Positions();
    engine::LogCapture log;
    f.settings->LoadRecording(&f.recording);
    const auto damaged = play();
    EXPECT_TRUE(log.contains("DAMAGED INPUT FRAME 300,2x0,300,200"));
    EXPECT_NE(damaged[0], rest); // the first frame pressed the sheet

    f.recording.frames[1].clear();
    f.settings->StartPlayFromZero();
    const auto emptied = play();
    for (std::size_t k = 0; k < damaged.size(); ++k) EXPECT_TRUE(BitIdentical(damaged[k], emptied[k])) << k;
}

// A recorded frame of a million integers: only the sheet's finger slots are decoded, and the replay
// matches, sheet for sheet, the replay of the frame cut to those slots; a damaged tail past them
// still makes the frame damaged.
TEST(PlayLoop, OversizedFramesDecodeOnlyTheFingerSlots) {
    PlayFixture f;
    const int slots = f.slime->slimeVertex->MaxFingers();
    ASSERT_GT(slots, 0);
    std::string cut, huge;
    for (int k = 0; k < 250000; ++k) {
        std::string group = std::to_string(100 * (k % 40) - 2000) + "," + std::to_string(37 * (k % 90) - 1500) +
                            "," + std::to_string(100 * (k % 40) - 2050) + "," + std::to_string(37 * (k % 90) - 1480);
        if (k < slots) cut += (k ? "," : "") + group;
        huge += (k ? "," : "") + group;
    }
    auto play = [&f](std::vector<std::string> frames) {
        f.recording.frames = std::move(frames);
        f.settings->LoadRecording(&f.recording);
        std::vector<std::vector<glm::vec3>> sheets;
        std::size_t decoded = 0;
        for (std::size_t k = 0; k < f.recording.frames.size(); ++k) {
            f.Frame({});
            decoded = std::max(decoded, f.input->frame.Vectors.size());
            sheets.push_back(f.Positions());
        }
        return std::pair(sheets, decoded);
    };
    const auto rest = f.Positions();
    const auto [hugeSheets, hugeDecoded] = play({huge, huge, huge, ""});
    EXPECT_LE(hugeDecoded, static_cast<std::size_t>(4 * slots));
    const auto [cutSheets, cutDecoded] = play({cut, cut, cut, ""});
    EXPECT_NE(cutSheets[2], rest);
    for (std::size_t k = 0; k < cutSheets.size(); ++k) EXPECT_TRUE(BitIdentical(hugeSheets[k], cutSheets[k])) << k;

    engine::LogCapture log;
    const auto [damagedSheets, damagedDecoded] = play({huge + ",x", "", "", ""});
    const auto [emptySheets, emptyDecoded] = play({"", "", "", ""});
    EXPECT_TRUE(log.contains("DAMAGED INPUT FRAME"));
    for (std::size_t k = 0; k < emptySheets.size(); ++k)
        EXPECT_TRUE(BitIdentical(damagedSheets[k], emptySheets[k])) << k;
}

// The authored quality rate lets a recording of steady touching reach full quality within the
// recording's own limit.
TEST(PlayLoop, SteadyTouchingThroughAFullRecordingReachesFullQuality) {
    PlayFixture f;
    ASSERT_EQ(f.settings->Type, FixedOrLoopingList::Type::Fixed);
    f.settings->CreateRecording(&f.recording);
    f.settings->StartRecording();
    for (int k = 0; f.settings->IsRecording() && k <= f.settings->MaxFrames(); ++k)
        f.Frame({{1, k == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Moved, {500.0f + k % 40, 900}}});
    EXPECT_FALSE(f.settings->IsRecording());
    EXPECT_EQ(static_cast<int>(f.recording.frames.size()), f.settings->MaxFrames());
    EXPECT_GE(f.global->Variables->Float_Video_Quality_Total->Value(), 1.0f);
}

} // namespace
