/*
 * Each late update runs PlayLoop, which appends a live frame while recording, then hands the
 * delegate either recorded frames or a call for live input. RecordNextFrame, FrameToPlay and
 * NextFrameToPlay share one position, the Frame value in the settings, so their order within a
 * pass matters. Leaving gameState_Record stops both activities through the listener made in
 * on_create.
 */
#include "input/recordingmanager_game.h"

#include "core/game_state_listener.h"
#include "core/scene_object_extension.h"
#include "input/definition_recording.h"
#include "input/recording_delegate.h"
#include "input/recording_settings.h"

#include <algorithm>

void RecordingManager_Game::on_create() {
    listener_ = GameState_Listener::Create(scene_object(), gameState_Record,
                                           [this](GameState*, GameState::EventType type) {
                                               // settings is read when the event fires, not when
                                               // the listener is created, so it may be set or
                                               // cleared in between.
                                               if (type != GameState::EventType::Exit || !settings) return;
                                               settings->StopPlaying();
                                               settings->StopRecording();
                                           });
}

void RecordingManager_Game::start() {
    SceneObjectExtension::CheckIfMissing(*this, settings, "settings");
    if (settings && !settings->Delegate) SceneObjectExtension::MissingSomething(*this, "Delegate");
}

void RecordingManager_Game::PlayLoop() {
    RecordingSettings* s = settings;
    if (!s) return;
    RecordingDelegate* d = s->Delegate;
    if (s->IsRecording()) RecordNextFrame(d ? d->FrameToRecord() : std::string());
    if (s->IsFeedingInput()) {
        // FrameToPlay must run first because it advances Frame, and NextFrameToPlay counts from
        // the advanced value. With ten frames and Frame at 3, this pass plays index 3, sets Frame
        // to 4 and looks ahead to index 5.
        const std::string* frame = FrameToPlay();
        const std::string* next = NextFrameToPlay();
        if (d) d->UpdateIfPlayingRecording(frame ? *frame : std::string(), next);
    } else if (d) {
        d->UpdateIfNotPlayingRecording();
    }
    if (s->IsRecording() || s->IsPlaying()) s->SetProgressFromFrame();
    // Cleared last, after the feeding check above, so a scrub request counts for one pass and must
    // be set again for the next.
    s->IsScrubbing = false;
}

void RecordingManager_Game::RecordNextFrame(std::string frame) {
    RecordingSettings& s = *settings;
    std::vector<std::string>* frames = s.Recording ? s.Recording->Frames() : nullptr;
    if (!s.Recording) {
        s.StopRecording();
        return;
    }
    if (!frames) {
        // A recording kind that keeps no frames: give it its list first.
        s.Recording->ResetRecording();
        frames = s.Recording->Frames();
        if (!frames) {
            s.StopRecording();
            return;
        }
    }
    FixedOrLoopingList::AddItem(*frames, std::move(frame), s.Type, s.MaxFrames());
    if (s.RecordingIsFull()) s.StopRecording();
    // Frames may have been replaced by whatever the stop triggered: count again.
    s.SetFrame(s.FrameCount() - 1);
}

const std::string* RecordingManager_Game::FrameToPlay() {
    RecordingSettings& s = *settings;
    const std::vector<std::string>* frames = s.Recording ? s.Recording->Frames() : nullptr;
    if (!frames || frames->empty()) return nullptr;
    const int count = static_cast<int>(frames->size());
    // An out-of-range Frame is pulled to the nearest stored one: with ten frames, 12 plays index 9
    // and -1 plays index 0.
    const int index = std::clamp(s.FrameValue(), 0, count - 1);
    frame_ = (*frames)[static_cast<std::size_t>(index)];
    s.SetFrame(index + 1);
    if (index + 1 == count) s.StopPlaying();
    return &frame_;
}

const std::string* RecordingManager_Game::NextFrameToPlay() {
    RecordingSettings& s = *settings;
    const std::vector<std::string>* frames = s.Recording ? s.Recording->Frames() : nullptr;
    if (!frames) return nullptr;
    // Widened before adding, so the largest int cannot overflow.
    const long long next = static_cast<long long>(s.FrameValue()) + 1;
    if (next >= static_cast<long long>(frames->size()) || next < 0) return nullptr;
    nextFrame_ = (*frames)[static_cast<std::size_t>(next)];
    return &nextFrame_;
}
