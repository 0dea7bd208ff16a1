#pragma once
// What a recorder records and what consumes its frames: the game supplies one delegate component.
#include "engine/scene/component.h"

#include <string>

class Definition_Recording;

class RecordingDelegate : public engine::Component {
public:
    // The frame of live input to append to the recording.
    virtual std::string FrameToRecord() = 0;
    // nextFrame is none near the end of the recording.
    virtual void UpdateIfPlayingRecording(const std::string& frame, const std::string* nextFrame) = 0;
    virtual void UpdateIfNotPlayingRecording() = 0;
    virtual void Load_Recording(Definition_Recording* recording) = 0;
    virtual void Reset_InitialConditions() = 0;
    virtual void WillStartRecording() = 0;
    virtual void RecordingStopped() = 0;
};
