#pragma once
// The play loop: once per frame, after every other after-all-updates work, records the live
// frame while recording, then feeds every slime either the next recorded frame (playing or
// scrubbing) or the live touches, and keeps the progress up to date.
#include "engine/scene/component.h"

#include <limits>
#include <string>

class GameState;
class GameState_Listener;
class RecordingSettings;

class RecordingManager_Game : public engine::Component {
public:
    RecordingSettings* settings = nullptr;
    GameState* gameState_Record = nullptr; // leaving it stops playback and recording

    RecordingManager_Game(RecordingSettings* theSettings, GameState* theGameState_Record)
        : settings(theSettings), gameState_Record(theGameState_Record) {}

    int late_order() const override { return std::numeric_limits<int>::max(); }

    // One pass of the loop (what late_update runs).
    void PlayLoop();
    void RecordNextFrame(std::string frame);
    // The frame at Frame, advancing Frame; the pass that takes the last frame stops the playback.
    // Null without frames. Valid until the next call.
    const std::string* FrameToPlay();
    // The frame two after the one just played, or null near the end. Valid until the next call.
    const std::string* NextFrameToPlay();

protected:
    void on_create() override;
    void start() override;
    void late_update() override { PlayLoop(); }
    bool wants_update() const override { return false; }

private:
    GameState_Listener* listener_ = nullptr;
    // Copies of the frames handed to the delegate, so that nothing it triggers can move them.
    std::string frame_;
    std::string nextFrame_;
};
