#pragma once
// The play scene of the desktop shell: the orthographic game camera filling the screen, one flat
// Slime with the shell's recipe, the touch input and the play loop with its recorder. The loop
// feeds the slime, after all other per-frame work, from the live touches or from a recording.
#include "input/definition_recording.h"
#include "sim/game_cameras.h"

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
class RecordingSettings;
class Slime;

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
    // settle (nothing is simulated in them), so that the first frame the caller runs is play.
    SlimeScene(engine::Scene& scene, engine::AssetDatabase& assets);
    ~SlimeScene();

    // Records the live play of the following frames into recording().
    void start_recording();
    // Plays frames back from the next frame on.
    void start_replay(std::vector<std::string> frames);
    // Stops recording (if it still runs) and returns the recorded frames.
    const std::vector<std::string>& finish_recording();

    const engine::Mesh* sheet_mesh() const;
    engine::Camera& camera() { return *camera_; }
    bool ready() const { return global_ && settings_ && slime_; }

private:
    engine::Scene& scene_;
    GameCameras cameras_;
    Global_Properties* global_ = nullptr;
    RecordingSettings* settings_ = nullptr;
    engine::Camera* camera_ = nullptr;
    Slime* slime_ = nullptr;
    Definition_Slime* recipe_ = nullptr;
    ShellRecording recording_;
};
