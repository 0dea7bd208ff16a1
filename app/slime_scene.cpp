/*
 * Assembles the play scene in one long constructor and then offers small calls to record, replay
 * and query it. Construction runs in dependency order: global properties, stage, state managers,
 * slime, input and recorder, sound, interface, making flow and save handling, then two frames to
 * settle. The slime's recipe, the save events and the navigation stacks are reached through the
 * shared Global_Properties asset, while recording_ holds the frames that recording fills and
 * replay reads. Recording and replay do nothing unless ready() is true.
 */
#include "slime_scene.h"

#include "appearance/variable_slime.h"
#include "shell_context.h"

#include "game/making_scene.h"
#include "shell_slime_picker.h"

#include "appearance/decoration_meshes.h"
#include "appearance/definition_slime.h"
#include "appearance/slime_parameters_decoration_positions.h"
#include "core/game_state.h"
#include "core/game_state_manager.h"
#include "core/global_game_events.h"
#include "core/global_game_states.h"
#include "core/global_groups.h"
#include "core/global_properties.h"
#include "core/global_variables.h"
#include "core/variable_references.h"
#include "core/variable_values.h"
#include "data/data_loader.h"
#include "data/loaderandsaver.h"
#include "data/loaderandsaver_events.h"
#include "data/saveables.h"
#include "data/slimemanager_loadandsave.h"
#include "data/slimemanager_loadandsave_saver.h"
#include "engine/assets/asset_database.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/sound_bank.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_owned.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "game/diagnostics_morphharness.h"
#include "game/interface_scene.h"
#include "input/my_input.h"
#include "input/recording_settings.h"
#include "input/recordingmanager_game.h"
#include "input/slimemanager_recording.h"
#include "sim/iphonex_centerworld.h"
#include "sim/shared.h"
#include "sim/slime.h"
#include "sim/slime_decorations.h"
#include "sim/slime_deformer.h"
#include "sim/slime_procedural_mesh.h"
#include "sim/slime_rig.h"
#include "sim/slime_stage.h"
#include "sim/slime_vertex.h"
#include "sim/slimemanager_morpher.h"
#include "ui/gamestate_navigation.h"
#include "ui/myqualitysettings.h"
#include "ui/slimemanager_error.h"

#include <cstdio>

namespace {

// Prefers the named asset and falls back to the first one of that type in the database; null only
// when there is none at all.
template <typename T> T* first_of(const engine::AssetDatabase& db, const char* preferred) {
    if (T* t = db.get<T>(preferred))
        return t;
    auto all = db.all<T>();
    return all.empty() ? nullptr : all.front();
}

// Null states are dropped first, because the assets may leave some unset; with none left, no
// manager is created. initial is passed on as it is, so it may be null, as when no speed state is
// named "Normal".
void add_manager(engine::Scene& scene, const char* name, std::vector<GameState*> states, GameState* initial) {
    std::erase(states, nullptr);
    if (!states.empty())
        scene.create_object(name).add_component<GameState_Manager>(std::move(states), initial);
}

} // namespace

// When the registry or the recorder settings are missing, the constructor returns early and leaves
// camera_ and sounds_ null. camera() and sounds() dereference them, so callers check ready()
// first.
SlimeScene::SlimeScene(engine::Scene& scene, engine::AssetDatabase& assets,
                       ShellSaveErrorReport::Report reportSaveError, bool audioDevice)
    : scene_(scene) {
    global_ = assets.get<Global_Properties>("Global_Properties");
    settings_ = global_ && global_->Variables ? global_->Variables->RecordingSettings : nullptr;
    if (!global_ || !settings_) {
        engine::Log::error("MISSING SOMETHING Global_Properties or RecordingSettings");
        return;
    }
    Slime_Context* context = &scene.create_object("Context").add_component<ShellContext>().context;
    const SlimeStage stage = SlimeStage::Build(
        scene, {.global = global_, .context = context, .background = engine::Color(0.93f, 0.91f, 0.95f)});
    camera_ = stage.camera;
    Shared& shared = *stage.shared;
    // Comes before the loop over gameStateParameters, so the speed states are collected from the
    // list as this call leaves it.
    shared.UseAuthoredParameters(assets);
    stage.morpher->targetPositions = assets.get<Slime_Morpher_TargetPositions>("Ball_TargetPositions");
    std::vector<GameState*> speeds;
    GameState* normal = nullptr;
    for (const auto& entry : shared.gameStateParameters) {
        speeds.push_back(entry.GameState);
        if (entry.GameState && entry.GameState->Name == "Normal")
            normal = entry.GameState;
    }
    add_manager(scene, "Speed", speeds, normal);
    add_manager(scene, "Recorder",
                {settings_->gameState_Stopped_CanPlay, settings_->gameState_Stopped_CanRecord,
                 settings_->gameState_Playing, settings_->gameState_Recording},
                settings_->gameState_Stopped_CanRecord);

    // Built without its slime, so that the decorations component can be filled in first and handed
    // to AddSlime below.
    SlimeRig rig = SlimeRig::Build(
        scene, stage, {.global = global_, .context = context, .shape = Slime_Shape::Flat, .addSlime = false});
    // The play slime wears its recipe's decorations (models generated once, here).
    Decoration_Meshes::Install(assets);
    auto& decorations = rig.root->add_component<Slime_Decorations>();
    decorations.global = global_;
    decorations.centerWorld = stage.centerWorld;
    // The mixer's decoration parameters (their push-in while morphing), until mixers carry their own.
    decorations.mixerPositions =
        assets.get<Slime_Parameters_Decoration_Positions>("Decoration_Positions_Mixer");
    slime_ = &rig.AddSlime(global_, Slime_Shape::Ball, context, &decorations);

    // The slime shown while the player owns none: authored, else any authored recipe.
    recipe_ = first_of<Definition_Slime>(assets, "Slime_Shell");
    // Construction goes on without a recipe, but ready() then stays false.
    if (!recipe_)
        engine::Log::error("MISSING SOMETHING Slime_Shell: no authored slime recipe");

    // The same input component serves the recorder and the making flow, and gets its pointerQuery
    // further down, once the interface exists.
    auto& input = scene.create_object("Input").add_component<MyInput>();
    input.cameras = stage.cameras;
    input.Type = MyInput::DetectionType::World;
    scene.create_object("Recording")
        .add_component<SlimeManager_Recording>(global_, &input, std::vector<Slime*>{slime_});
    scene.create_object("PlayLoop")
        .add_component<RecordingManager_Game>(
            settings_, global_->GameStates ? global_->GameStates->Game_Record : nullptr);

    // The interface: screens, location bar and windows; the error window is ready before the load.
    std::unique_ptr<engine::AudioBackend> backend;
    // Three cases end in a usable backend: a device that opens is used; one that fails to open
    // leaves backend null and logs why; without audioDevice none is tried. The null check after
    // this block then supplies the recording backend.
    if (audioDevice) {
        std::string why;
        backend = engine::AudioOutput::open_device(why);
        if (!backend)
            engine::Log::info("Plumbix: no audio device (" + why + "); sounds are recorded only");
    }
    if (!backend)
        backend = std::make_unique<engine::RecordingAudioBackend>(audioClock_);
    // The scene owns the player and sounds_ only points to it, so sounds() is valid no longer than
    // the scene.
    sounds_ =
        engine::keep_in_scene(scene, "Sounds", std::make_unique<engine::SoundPlayer>(std::move(backend)));
    engine::SoundBank::load(
        (engine::AssetDatabase::default_assets_folder() / "appearance" / "sounds.soundbank").string(),
        *sounds_);
    // The hook captures this, so it must not outlive this object; the destructor removes it by the
    // id kept here.
    soundsHook_ = scene.add_hook(engine::Scene::Hook::AfterUpdate, [this] { sounds_->update(); });
    scene.create_object("Quality").add_component<MyQualitySettings>();
    // Must exist before the making flow, which takes its navigation and fonts. As making_ is
    // declared after interface_, it is also destroyed before it.
    interface_ =
        std::make_unique<Interface_Scene>(scene, assets, global_, *stage.cameras, stage.centerWorld, sounds_);
    // The making flow: its set, its director and its managers; the slime hears its steps.
    making_ = std::make_unique<Making_Scene>(scene, assets, global_, &input, sounds_, context,
                                             interface_->navigation(), interface_->fonts());
    making_->HideWhileMaking(rig.root);
    // Needs making_, since it takes that flow's animations and the root of its set.
    morphHarness_ = &scene.create_object("MorphHarness")
                         .add_component<Diagnostics_MorphHarness>(global_, making_->animations(),
                                                                  stage.morpher, making_->set().root);
    // A finger that lands on the interface presses it, not the slime behind it.
    if (auto* events = scene.find_component<engine::EventSystem>(true))
        input.pointerQuery = [events](glm::vec2 p) -> engine::SceneObject* {
            // Null means that no graphic lies under the point, which leaves the touch to the
            // slime.
            engine::Graphic* g = events->raycast(p);
            return g ? &g->scene_object() : nullptr;
        };

    // The save file: the loader reads it when the first frame starts; saves follow pauses, the quit and
    // changes of the player's lists.
    auto& saving = scene.create_object("SaveFile");
    // An empty std::function would throw when called, so the stderr default is filled in before
    // the reporter is moved into its component.
    if (!reportSaveError)
        reportSaveError = [](const std::string& message) {
            std::fprintf(stderr, "plumbix: save error: %s\n", message.c_str());
        };
    auto& report = saving.add_component<ShellSaveErrorReport>(global_, std::move(reportSaveError));
    saving.add_component<Slime_Data_Loader>(global_);
    // Created after the reporter, which therefore gets its window pointer in a separate step,
    // before any frame runs.
    errorWindow_ = &saving.add_component<SlimeManager_Error>(global_);
    report.window = errorWindow_;
    saving.add_component<SlimeManager_LoadAndSave>(global_);
    saving.add_component<SlimeManager_LoadAndSave_Saver>(global_);
    saving.add_component<ShellSlimePicker>(global_, recipe_);
    // Without GameEvents in the registry, the loader is given null events.
    loader_ = &saving.add_component<LoaderAndSaver>(
        global_->GameEvents ? global_->GameEvents->LoaderAndSaver_Events : nullptr,
        first_of<Saveables>(assets, "Saveables"));

    // The sheet is made once the interface has fitted the game area (its first frame); without an
    // interface, at once.
    if (!interface_->ready() && global_->GameEvents && global_->GameEvents->Mesh_Create)
        global_->GameEvents->Mesh_Create->Raise();
    // Set before the first frame, in which the save file is loaded, so the shell's recipe is
    // already in place if the player turns out to own no slime.
    if (global_->Variables->Slime)
        global_->Variables->Slime->Slime(recipe_);
    // The managers enter their default states on their second frame.
    scene.run_frame(1.0f / 60.0f);
    scene.run_frame(1.0f / 60.0f);
    settings_->CreateRecording(&recording_);
}

// Raises the loader's own SaveToFileError event, so a failure found later takes the same path as a
// failed write. Should any link to that event be missing from the assets, the message goes to
// stderr instead of being lost.
void SlimeScene::report_save_error(const std::string& message) {
    LoaderAndSaver_Events* events =
        global_ && global_->GameEvents ? global_->GameEvents->LoaderAndSaver_Events : nullptr;
    if (events && events->SaveToFileError)
        events->SaveToFileError->Value(message);
    else
        std::fprintf(stderr, "plumbix: save error: %s\n", message.c_str());
}

// The id is still 0 if the constructor returned before adding the hook. scene_ is a reference, so
// the scene must outlive this object.
SlimeScene::~SlimeScene() {
    if (soundsHook_)
        scene_.remove_hook(soundsHook_);
}

void SlimeScene::start_recording() {
    if (!ready())
        return;
    // Makes recording_ the target before recording starts; finish_recording() returns its frames.
    settings_->CreateRecording(&recording_);
    settings_->StartRecording();
}

void SlimeScene::start_replay(std::vector<std::string> frames) {
    if (!ready())
        return;
    // Replaces whatever was recorded before, and must precede LoadRecording, which is given the
    // filled object.
    recording_.frames = std::move(frames);
    settings_->LoadRecording(&recording_);
}

// Checks only settings_, so it can be called even when nothing was started. The returned reference
// is to recording_.frames, which a later start_replay() overwrites; copy it to keep it.
const std::vector<std::string>& SlimeScene::finish_recording() {
    if (settings_)
        settings_->StopRecording();
    return recording_.frames;
}

// Reads the shared variable at each call, so it follows every change of slime and can differ from
// shell_recipe().
const Definition_Slime* SlimeScene::shown_recipe() const {
    return global_ && global_->Variables && global_->Variables->Slime ? global_->Variables->Slime->Slime()
                                                                      : nullptr;
}

// Null while the slime has no object or mesh filter yet, so callers must check the result.
const engine::Mesh* SlimeScene::sheet_mesh() const {
    if (!slime_ || !slime_->SlimeObject())
        return nullptr;
    auto* filter = slime_->SlimeObject()->get_component<engine::MeshFilter>();
    return filter ? filter->shared_mesh() : nullptr;
}

// global_ needs no check of its own: interface_ is set only after the constructor has found it.
void SlimeScene::open_play() {
    if (interface_ && interface_->ready() && global_->NavigationStacks)
        interface_->navigation()->PopTo(global_->NavigationStacks->PlayWithSlime);
}
