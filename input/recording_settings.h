#pragma once
// The recorder's state, shared by the play loop and the recording screen's controls: four game
// states of one manager (stopped and able to play, stopped and able to record, playing,
// recording), the bound on the recording's length, the frame index and the progress.
#include "engine/assets/asset_class.h"
#include "engine/assets/asset_handle.h"
#include "input/fixed_or_looping_list.h"

#include <cstdint>

class Definition_Recording;
class GameState;
class RecordingDelegate;
class VariableFloat;
class VariableInt;

class RecordingSettings : public engine::Asset {
public:
    static constexpr int FramesPerSecond = 60; // the frame limit per second of MaxLengthInSeconds

    GameState* gameState_Stopped_CanPlay = nullptr;
    GameState* gameState_Stopped_CanRecord = nullptr;
    GameState* gameState_Playing = nullptr;
    GameState* gameState_Recording = nullptr;
    FixedOrLoopingList::Type Type = FixedOrLoopingList::Type::Fixed;
    VariableInt* MaxLengthInSeconds = nullptr;
    VariableInt* Frame = nullptr; // recording: last recorded frame; playing: next frame to play
    VariableFloat* Progress = nullptr;
    bool AllowScrubbing = false;
    // Run time only. The recording reads as none once it is destroyed, so whoever owns it need not
    // clear it here.
    engine::AssetHandle<Definition_Recording> Recording;
    RecordingDelegate* Delegate = nullptr;
    bool IsScrubbing = false;
    bool FeedingInput = false;
    bool NotFeedingInput = true;

    static void describe(engine::AssetFields<RecordingSettings>& f);
    // Recording and Delegate start empty in every run; missing references are reported.
    void on_loaded() override;

    bool IsRecording() const;
    bool IsPlaying() const;
    int MaxFrames() const;

    void CreateRecording(Definition_Recording* recording);
    void LoadRecording(Definition_Recording* recording);
    void StartPlayFromZero();
    void ResumePlaying();
    void StartRecording();
    void StopPlaying();
    void StopRecording();

    // A recording with at least one frame is there and is played or scrubbed. Mirrored into
    // FeedingInput and NotFeedingInput.
    bool IsFeedingInput();
    bool RecordingIsFull() const;
    void SetProgressFromFrame();
    void Scrub_SetFrameFromProgress();
    void SetProgressVsMax(float percent, int max);
    float GetProgressVsMax(int max) const;

    // The variables, read as 0 and written nowhere when missing.
    int FrameValue() const;
    void SetFrame(int frame);
    float ProgressValue() const;
    void SetProgress(float progress);
    // Number of frames of the recording; 0 without one.
    int FrameCount() const;

private:
    static bool Active(const GameState* state);
    static void Enter(GameState* state);
};
