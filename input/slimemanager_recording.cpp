/*
 * Connects the recording loop to the slimes: it supplies the live touches as a frame string, and
 * turns played frames back into points for every slime. The delegate pointer in the shared
 * RecordingSettings is how the loop reaches it, set in on_create and withdrawn in on_destroy.
 * While recording, it also adds up a quality total from the time spent touching.
 */
#include "input/slimemanager_recording.h"

#include "core/game_event.h"
#include "core/global_game_events.h"
#include "core/global_properties.h"
#include "core/global_variables.h"
#include "core/scene_object_extension.h"
#include "core/variable_values.h"
#include "engine/scene/scene.h"
#include "input/my_input.h"
#include "input/recording_settings.h"
#include "sim/slime.h"
#include "sim/slime_vertex.h"

#include <algorithm>

// Looked up afresh on each call; null if any link in the chain is missing. A non-null result
// therefore also proves that global and global->Variables are set.
RecordingSettings* SlimeManager_Recording::Settings() const {
    return global && global->Variables ? global->Variables->RecordingSettings : nullptr;
}

void SlimeManager_Recording::on_create() {
    SceneObjectExtension::CheckIfMissing(*this, global, "global");
    SceneObjectExtension::CheckIfMissing(*this, input, "input");
    points_.reserve(16);
    next_.reserve(16);
    if (RecordingSettings* s = Settings())
        s->Delegate = this;
    else
        SceneObjectExtension::MissingSomething(*this, "RecordingSettings");
}

void SlimeManager_Recording::on_destroy() {
    // Withdraws only its own registration, so a delegate that has since taken over stays in place.
    if (RecordingSettings* s = Settings(); s && s->Delegate == this) s->Delegate = nullptr;
}

std::string SlimeManager_Recording::FrameToRecord() { return input ? input->SaveFrame() : std::string(); }

void SlimeManager_Recording::UpdateIfPlayingRecording(const std::string& frame, const std::string* nextFrame) {
    if (input) {
        // Points past the slimes' finger slots cannot move a sheet: they are not decoded.
        int slots = 0;
        for (const Slime* s : slimes)
            if (s && s->slimeVertex) slots = std::max(slots, s->slimeVertex->MaxFingers());
        // Set before either LoadFrame call so that the limit covers both frames. Slimes with 5 and
        // 10 finger slots give 10; with no usable slime it is 0.
        input->frame.MaxPoints = slots;
        input->LoadFrame(frame, points_);
        if (nextFrame) input->LoadFrame(*nextFrame, next_);
    } else {
        // Without input nothing is decoded, and points left from an earlier frame must not reach
        // the slimes.
        points_.clear();
    }
    // next_ keeps its old contents when there is no next frame, so slimes get a null pointer
    // instead of stale points.
    const std::vector<MyInputPoint>* next = nextFrame && input ? &next_ : nullptr;
    for (Slime* s : slimes)
        if (s) s->UpdateSlime(&points_, next);
}

void SlimeManager_Recording::UpdateIfNotPlayingRecording() {
    // Gives the reference below something lasting to bind to when input is null.
    static const std::vector<MyInputPoint> none;
    const std::vector<MyInputPoint>& live = input ? input->InputPoints() : none;
    RecordingSettings* settings = Settings();
    if (settings && settings->IsRecording()) {
        const Global_Variables* v = global->Variables;
        if (v->Float_Video_Quality_Total) {
            const float rate = v->Float_Video_Quality_Rate ? v->Float_Video_Quality_Rate->Value() : 0.0f;
            const float touched = live.empty() ? 0.0f : 1.0f;
            // Grows only while at least one point is down, scaled by frame time: a rate of 2 over
            // a 0.5 second frame adds 1. The number of fingers makes no difference.
            SetQualityTotal(v->Float_Video_Quality_Total->Value() + touched * (rate * engine::Time::delta_time()));
        }
    }
    for (Slime* s : slimes)
        if (s) s->UpdateSlime(&live, nullptr);
}

void SlimeManager_Recording::Reset_InitialConditions() {
    GameEvent* reset = global && global->GameEvents ? global->GameEvents->Slime.ResetShape : nullptr;
    if (reset)
        reset->Raise();
    else
        SceneObjectExtension::MissingSomething(*this, "ResetShape");
}

void SlimeManager_Recording::SetQualityTotal(float total) {
    const Global_Variables* v = global && global->Variables ? global->Variables : nullptr;
    if (v && v->Float_Video_Quality_Total) v->Float_Video_Quality_Total->Value(total);
}

// Starts each recording's total from zero, since UpdateIfNotPlayingRecording only ever adds to the
// stored value.
void SlimeManager_Recording::WillStartRecording() { SetQualityTotal(0.0f); }

void SlimeManager_Recording::Load_Recording(Definition_Recording*) {
    if (debug) SceneObjectExtension::Log(*this, "Load_Recording");
}

void SlimeManager_Recording::RecordingStopped() {
    if (debug) SceneObjectExtension::Log(*this, "RecordingStopped");
}
