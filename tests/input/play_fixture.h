/*
 * Lets a test record touches and replay them against a complete slime scene, one frame at a time.
 * Building PlayFixture connects the input, the delegate and the loop to the shared settings, then
 * runs two frames so that the recorder's default state is active before the test begins. After
 * that, Frame sends touches and advances the scene, Positions takes the sheet's vertices and
 * BitIdentical compares two such copies.
 */
#pragma once
// The play scene with its recorder: the slime scene plus the touch input, the recorder's four
// states under one manager, the game's recording delegate and the play loop.
#include "core/game_state.h"
#include "core/global_game_states.h"
#include "engine/platform/touches.h"
#include "input/definition_recording.h"
#include "input/my_input.h"
#include "input/recording_settings.h"
#include "input/recordingmanager_game.h"
#include "input/slimemanager_recording.h"
#include "sim/slime_scene_fixture.h"

#include <cstring>

// A recording that keeps its frames in memory.
class MemoryRecording : public Definition_Recording {
public:
    std::vector<std::string> frames;
    // Gives out the list itself, so frames added through the pointer land in this recording.
    std::vector<std::string>* Frames() override { return &frames; }
    void Frames(std::vector<std::string> f) override { frames = std::move(f); }
};

// Holds just a pointer; the scene owns the manager component, so this object may be a temporary
// local.
struct RecorderStates {
    GameState_Manager* manager = nullptr;
    explicit RecorderStates(engine::Scene& scene, RecordingSettings& s) {
        manager = &scene.create_object("RecorderStates")
                       .add_component<GameState_Manager>(
                           std::vector<GameState*>{s.gameState_Stopped_CanPlay, s.gameState_Stopped_CanRecord,
                                                   s.gameState_Playing, s.gameState_Recording},
                           s.gameState_Stopped_CanRecord);
    }
};

struct PlayFixture : SlimeSceneFixture {
    RecordingSettings* settings = nullptr;
    MyInput* input = nullptr;
    SlimeManager_Recording* manager = nullptr;
    RecordingManager_Game* loop = nullptr;
    MemoryRecording recording;

    PlayFixture() : SlimeSceneFixture(24, Slime_Shape::Flat) {
        settings = global->Variables->RecordingSettings;
        RecorderStates states(scene, *settings);
        input = &scene.create_object("Input").add_component<MyInput>();
        input->cameras = cameras;
        manager = &scene.create_object("Recording").add_component<SlimeManager_Recording>(
            global, input, std::vector<Slime*>{slime});
        loop = &scene.create_object("PlayLoop").add_component<RecordingManager_Game>(
            settings, global->GameStates->Game_Record);
        // Must come before the frames below, or touches left by an earlier test would act on the
        // new sheet.
        engine::Touches::clear();
        RaiseMeshCreate();
        ShowRecipe(recipe);
        // The recorder's manager enters its default state on its second frame.
        scene.run_frame(1.0f / 60.0f);
        scene.run_frame(1.0f / 60.0f);
    }
    ~PlayFixture() { engine::Touches::clear(); }

    void Frame(std::initializer_list<engine::Touch> touches) {
        engine::Touches::set(touches);
        scene.run_frame(1.0f / 60.0f);
    }
    // Returns a copy, so later frames cannot alter positions a test has kept.
    std::vector<glm::vec3> Positions() const { return SheetMesh()->positions(); }
};

// Stricter than comparing floats: 0.0 and -0.0 differ here, though == calls them equal. The size
// test comes first because memcmp reads a.size() elements from both.
inline bool BitIdentical(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(glm::vec3)) == 0;
}
