#pragma once
// The play scene of the desktop shell: the orthographic game camera filling the screen, one flat
// Slime, the touch input and the play loop with its recorder, and the save file. The loop feeds the
// slime, after all other per-frame work, from the live touches or from a recording.
//
// The save file "SaveFile" in the persistent data folder is loaded when the first frame starts (a
// first start gives the player the starter slimes) and written whole when the application pauses or
// quits (engine::Scene::set_paused(true), quit()) and after every change of the player's lists. The
// slime shown is the first of the player's slimes, or the shell's own recipe while there is none.
#include "input/definition_recording.h"
#include "shell_save_error_report.h"

#include "engine/audio/sound_player.h"
#include "engine/core/clock.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AssetDatabase;
class Camera;
class Mesh;
class Scene;
} // namespace engine
class Definition_Slime;
class Global_Properties;
class LoaderAndSaver;
class RecordingSettings;
class Slime;
class SlimeManager_Error;
class Interface_Scene;
class Making_Scene;
class Diagnostics_MorphHarness;

// The shell's recording: its frames live in memory and go to or come from a file.
class ShellRecording : public Definition_Recording {
public:
    std::vector<std::string> frames;
    std::vector<std::string>* Frames() override { return &frames; }
    void Frames(std::vector<std::string> f) override { frames = std::move(f); }
};

class SlimeScene {
public:
    // Builds the scene on the loaded assets and runs the frames the game's state managers need to
    // settle (nothing is simulated in them; the save file is loaded in the first), so that the first
    // frame the caller runs is play. Each time the save-error window is shown, its message goes to
    // reportSaveError (stderr when empty).
    // With audioDevice the interface's sounds play on the audio device when one opens; otherwise
    // they are recorded only.
    SlimeScene(engine::Scene& scene, engine::AssetDatabase& assets,
               ShellSaveErrorReport::Report reportSaveError = {}, bool audioDevice = false);
    ~SlimeScene();

    // Records the live play of the following frames into recording().
    void start_recording();
    // Plays frames back from the next frame on.
    void start_replay(std::vector<std::string> frames);
    // Stops recording (if it still runs) and returns the recorded frames.
    const std::vector<std::string>& finish_recording();

    const engine::Mesh* sheet_mesh() const;
    // The recipe the slime shows.
    const Definition_Slime* shown_recipe() const;
    const Definition_Slime* shell_recipe() const { return recipe_; }
    LoaderAndSaver* loader() const { return loader_; }
    const SlimeManager_Error* save_error_window() const { return errorWindow_; }
    // A save failure the platform found after the file was written (the browser's storage refused
    // it): reported like a failed write, through the save-error window.
    void report_save_error(const std::string& message);
    engine::Camera& camera() { return *camera_; }
    bool ready() const { return global_ && settings_ && slime_ && recipe_; }
    // The screens, the location bar and the windows over the slime.
    Interface_Scene* interface() const { return interface_.get(); }
    // The making flow.
    Making_Scene* making() const { return making_.get(); }
    // The diagnostics' morphing harness (plays the shipping animation on the slime).
    Diagnostics_MorphHarness* morph_harness() const { return morphHarness_; }
    Global_Properties* global() const { return global_; }
    engine::SoundPlayer& sounds() const { return *sounds_; }
    // Goes from the collection to the play screen (the PlayWithSlime stack).
    void open_play();

private:
    engine::Scene& scene_;
    Global_Properties* global_ = nullptr;
    RecordingSettings* settings_ = nullptr;
    engine::Camera* camera_ = nullptr;
    Slime* slime_ = nullptr;
    Definition_Slime* recipe_ = nullptr;
    LoaderAndSaver* loader_ = nullptr;
    SlimeManager_Error* errorWindow_ = nullptr;
    ShellRecording recording_;
    engine::FakeClock audioClock_;
    engine::SoundPlayer* sounds_ = nullptr; // owned by the scene: its buttons play through it
    int soundsHook_ = 0;
    std::unique_ptr<Interface_Scene> interface_;
    std::unique_ptr<Making_Scene> making_;
    Diagnostics_MorphHarness* morphHarness_ = nullptr;
};
