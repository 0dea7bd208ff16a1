#pragma once
// The slime game's recording delegate: records the live touch frame, and drives every slime with
// either a decoded recorded frame or the live touches, in authored order. It registers itself
// with the shared RecordingSettings when created.
#include "sim/my_input_point.h"
#include "input/recording_delegate.h"

#include <string>
#include <vector>

class Global_Properties;
class MyInput;
class RecordingSettings;
class ScreenshotTaker;
class Slime;

class SlimeManager_Recording : public RecordingDelegate {
public:
    Global_Properties* global = nullptr;
    MyInput* input = nullptr;
    ScreenshotTaker* screenshotTaker = nullptr;
    std::vector<Slime*> slimes;
    bool isSavingVideo = false;
    bool debug = false;

    SlimeManager_Recording(Global_Properties* theGlobal, MyInput* theInput, std::vector<Slime*> theSlimes)
        : global(theGlobal), input(theInput), slimes(std::move(theSlimes)) {}

    RecordingSettings* Settings() const;

    std::string FrameToRecord() override;
    void UpdateIfPlayingRecording(const std::string& frame, const std::string* nextFrame) override;
    void UpdateIfNotPlayingRecording() override;
    void Reset_InitialConditions() override;
    void WillStartRecording() override;
    // The recording screen's part of the flow (loading a saved video, judging a finished
    // recording) arrives with the saved videos; until then these only log (with debug).
    void Load_Recording(Definition_Recording* recording) override;
    void RecordingStopped() override;

protected:
    void on_create() override;
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    void SetQualityTotal(float total);
    // Decoded frames, reused from frame to frame.
    std::vector<MyInputPoint> points_;
    std::vector<MyInputPoint> next_;
};
