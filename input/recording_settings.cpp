/*
 * Switches the recorder between its modes and keeps frame index and progress in step. The mode is
 * held by the game states, not by a flag here: IsPlaying and IsRecording ask them, and the start
 * and stop methods enter them. The start methods prepare the delegate, frame and progress before
 * entering the new state, so code reacting to the entry finds them ready. Missing variables or
 * states are tolerated throughout.
 */
#include "input/recording_settings.h"

#include "core/game_state.h"
#include "core/variable_int.h"
#include "core/variable_values.h"
#include "engine/assets/asset_fields.h"
#include "engine/core/log.h"
#include "input/definition_recording.h"
#include "input/recording_delegate.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

// Run-time members such as Recording and Delegate are left out, so they are not asset data.
void RecordingSettings::describe(engine::AssetFields<RecordingSettings>& f) {
    using R = RecordingSettings;
    using T = FixedOrLoopingList::Type;
    f.field("gameState_Stopped_CanPlay", &R::gameState_Stopped_CanPlay);
    f.field("gameState_Stopped_CanRecord", &R::gameState_Stopped_CanRecord);
    f.field("gameState_Playing", &R::gameState_Playing);
    f.field("gameState_Recording", &R::gameState_Recording);
    f.enumeration("Type", &R::Type, {{"Fixed", T::Fixed}, {"Looping", T::Looping}});
    f.field("MaxLengthInSeconds", &R::MaxLengthInSeconds);
    f.field("Frame", &R::Frame);
    f.field("Progress", &R::Progress);
    f.field("AllowScrubbing", &R::AllowScrubbing);
}

void RecordingSettings::on_loaded() {
    Recording = {};
    Delegate = nullptr;
    // Only logs: loading goes on with the reference null, which the accessors below handle.
    auto check = [this](const void* reference, const char* field) {
        if (!reference) engine::Log::error("MISSING SOMETHING <color=magenta>" + std::string(field) + "</color> " + name);
    };
    check(gameState_Stopped_CanPlay, "gameState_Stopped_CanPlay");
    check(gameState_Stopped_CanRecord, "gameState_Stopped_CanRecord");
    check(gameState_Playing, "gameState_Playing");
    check(gameState_Recording, "gameState_Recording");
    check(MaxLengthInSeconds, "MaxLengthInSeconds");
    check(Frame, "Frame");
    check(Progress, "Progress");
}

bool RecordingSettings::Active(const GameState* state) { return state && state->IsActive(); }

// A missing state is skipped, so the rest of a transition still runs.
void RecordingSettings::Enter(GameState* state) {
    if (state) state->Enter();
}

bool RecordingSettings::IsRecording() const { return Active(gameState_Recording); }

bool RecordingSettings::IsPlaying() const { return Active(gameState_Playing); }

int RecordingSettings::MaxFrames() const {
    // Multiplied in 64 bits, since a large number of seconds would overflow an int; 30 seconds
    // give 1800 frames. A missing variable counts as 0 seconds.
    const long long frames = static_cast<long long>(MaxLengthInSeconds ? MaxLengthInSeconds->Value() : 0) *
                             FramesPerSecond;
    return static_cast<int>(std::clamp<long long>(frames, INT_MIN, INT_MAX));
}

int RecordingSettings::FrameValue() const { return Frame ? Frame->Value() : 0; }

void RecordingSettings::SetFrame(int frame) {
    if (Frame) Frame->Value(frame);
}

float RecordingSettings::ProgressValue() const { return Progress ? Progress->Value() : 0.0f; }

void RecordingSettings::SetProgress(float progress) {
    if (Progress) Progress->Value(progress);
}

int RecordingSettings::FrameCount() const {
    const std::vector<std::string>* frames = Recording ? Recording->Frames() : nullptr;
    return frames ? static_cast<int>(frames->size()) : 0;
}

void RecordingSettings::CreateRecording(Definition_Recording* recording) {
    Recording = recording;
    Enter(gameState_Stopped_CanRecord);
    SetFrame(0);
    SetProgress(0.0f);
}

void RecordingSettings::LoadRecording(Definition_Recording* recording) {
    Recording = recording;
    // The delegate gets the new recording before StartPlayFromZero asks it to reset its initial
    // conditions.
    if (Delegate) Delegate->Load_Recording(recording);
    StartPlayFromZero();
}

void RecordingSettings::StartPlayFromZero() {
    if (Delegate) Delegate->Reset_InitialConditions();
    SetFrame(0);
    SetProgress(0.0f);
    Enter(gameState_Playing);
}

// Unlike StartPlayFromZero, leaves frame, progress and delegate alone, so playback goes on from
// the current frame.
void RecordingSettings::ResumePlaying() { Enter(gameState_Playing); }

void RecordingSettings::StartRecording() {
    if (Delegate) {
        Delegate->Reset_InitialConditions();
        Delegate->WillStartRecording();
    }
    SetFrame(0);
    SetProgress(0.0f);
    // Old frames are discarded before the recording state is entered, so new ones start from an
    // empty recording.
    if (Recording) Recording->ResetRecording();
    Enter(gameState_Recording);
}

void RecordingSettings::StopPlaying() {
    // Does nothing in other modes, so a stray call can't end a recording.
    if (IsPlaying()) Enter(gameState_Stopped_CanPlay);
}

void RecordingSettings::StopRecording() {
    // Keeps RecordingStopped from being sent when no recording was running.
    if (!IsRecording()) return;
    Enter(gameState_Stopped_CanPlay);
    if (Delegate) Delegate->RecordingStopped();
}

bool RecordingSettings::IsFeedingInput() {
    // Call this to bring the two flags up to date; they hold the answer of the last call.
    const bool feeding = Recording && (IsPlaying() || IsScrubbing) && FrameCount() > 0;
    FeedingInput = feeding;
    NotFeedingInput = !feeding;
    return feeding;
}

bool RecordingSettings::RecordingIsFull() const {
    const std::vector<std::string>* frames = Recording ? Recording->Frames() : nullptr;
    return frames && FixedOrLoopingList::IsFull(*frames, Type, MaxFrames());
}

void RecordingSettings::SetProgressFromFrame() {
    // While scrubbing, the frame is derived from the progress, so writing progress back would
    // disturb its source.
    if (!Recording || IsScrubbing) return;
    // Recording measures against the permitted length, playback against the frames present: frame
    // 90 is 0.05 of a 1800-frame limit but 0.3 of a 300-frame recording.
    const int denominator = IsRecording() ? MaxFrames() : FrameCount();
    SetProgress(denominator > 0 ? static_cast<float>(FrameValue()) / static_cast<float>(denominator) : 0.0f);
}

void RecordingSettings::Scrub_SetFrameFromProgress() {
    if (!AllowScrubbing || !IsRecording()) return;
    IsScrubbing = true;
    SetProgressVsMax(ProgressValue(), FrameCount());
}

// percent is a fraction, not 0 to 100: 0.5 of 301 frames gives 150. A value of 1 gives max itself,
// one past the last frame index.
void RecordingSettings::SetProgressVsMax(float percent, int max) {
    if (max <= 0) {
        SetFrame(0);
        return;
    }
    // A progress that is not a number, or beyond the integer range, is clamped rather than cast.
    const double frame = std::floor(static_cast<float>(max) * percent);
    // Casting a NaN or out-of-range double to int is undefined, hence the test and the clamp
    // before the cast.
    SetFrame(std::isnan(frame) ? 0 : static_cast<int>(std::clamp<double>(frame, INT_MIN, INT_MAX)));
}

// The reverse of SetProgressVsMax, up to its rounding down. The result isn't limited to 1 when the
// frame exceeds max.
float RecordingSettings::GetProgressVsMax(int max) const {
    return max <= 0 ? 0.0f : static_cast<float>(FrameValue()) / static_cast<float>(max);
}

PLUMBIX_ASSET_CLASS(RecordingSettings, engine::Asset)
