/*
 * Raises ingredient values while the player pours, and keeps the sounds, the mixer state and the
 * bowl's look in step with the sequence. Each frame Pour advances the active ingredient steps and
 * switches the pour sounds. Step changes and the on and off calls go through SetProgress, which
 * rewrites the ingredient values and decides whether the mixer sound runs. The mixer viewer's
 * events arrive separately and change materials and game states. Sound flags are shared between
 * these paths, so sounds should be switched only through PlaySound.
 */
#include "making/slimemanager_mixer.h"

#include "appearance/slime_material_manager.h"
#include "core/game_state.h"
#include "core/game_state_listener.h"
#include "core/global_game_states.h"
#include "core/global_groups.h"
#include "core/global_properties.h"
#include "core/global_variables.h"
#include "core/scene_object_extension.h"
#include "core/variable_values.h"
#include "data/variabledefinition_viewer.h"
#include "data/variabledefinition_viewer_listener.h"
#include "engine/audio/sound_player.h"
#include "engine/scene/scene.h"
#include "input/my_input.h"
#include "making/definition_mixer.h"
#include "making/global_slime_sequence_steps.h"
#include "making/mixer_painter.h"
#include "making/sequence_step.h"
#include "making/slime_mixer.h"
#include "making/slime_mixer_turnon.h"

#include <algorithm>

SlimeManager_Mixer::SlimeManager_Mixer(Global_Properties* theGlobal, MyInput* theInput,
                                       engine::SoundPlayer* theSounds)
    : global(theGlobal), input(theInput), sounds(theSounds) {
    viewers = global ? global->Viewers : nullptr;
    steps_ = global ? dynamic_cast<Global_Slime_Sequence_Steps*>(global->Steps) : nullptr;
}

void SlimeManager_Mixer::on_create() {
    SceneObjectExtension::CheckIfMissing(*this, steps_, "Steps");
    SceneObjectExtension::CheckIfMissing(*this, input, "input");
    if (steps_)
        for (Sequence_Step* glue : {static_cast<Sequence_Step*>(steps_->Add_Glue_Clear),
                                    static_cast<Sequence_Step*>(steps_->Add_Glue_School)})
            if (glue && glue->GameState)
                GameState_Listener::Create(scene_object(), glue->GameState,
                                           [this](GameState*, GameState::EventType t) {
                                               if (t == GameState::EventType::GameStateManagerComplete)
                                                   StepsChanged();
                                               // Checked on every event of the glue states, not
                                               // just completion, so the mixer sound also stops
                                               // once adding is over.
                                               if (steps_ && !steps_->IsAddingIngredients())
                                                   PlaySound("Mixer", false, soundIsPlaying_Mixer);
                                           });
    if (viewers && viewers->Mixers)
        VariableDefinition_Viewer_Listener::Create(
            scene_object(), viewers->Mixers,
            [this](VariableDefinition_Viewer*, Definition* d, VariableDefinition_Viewer::EventType type) {
                MixerEvent(d, static_cast<int>(type));
            });
}

void SlimeManager_Mixer::start() {
    IngredientSteps();
}

const std::vector<Sequence_Step_Ingredient*>& SlimeManager_Mixer::IngredientSteps() {
    // Lets the function return a reference even when there are no steps.
    static const std::vector<Sequence_Step_Ingredient*> none;
    return steps_ ? steps_->CachedIngredientSteps() : none;
}

void SlimeManager_Mixer::update() {
    Pour(scene().time().delta_time);
}

// Returns true only if the value grew in this call. A full ingredient gives false, which lets its
// pour sound stop even while input is still held.
bool SlimeManager_Mixer::AddProgress(Slime_Ingredient& ingredient, float deltaTime) {
    if (!input || !input->FirstInputPoint() || ingredient.Value() >= 1.0f)
        return false;
    const VariableFloat* rate = global && global->Variables ? global->Variables->Float_Mix_Rate : nullptr;
    // The rate is the number of seconds from empty to full. With 4 and a frame of 0.5, the value
    // grows by 0.125; a missing, zero or negative rate counts as 1 second. The sum is capped at 1.
    const float seconds = rate && rate->Value() > 0.0f ? rate->Value() : 1.0f;
    ingredient.Value(std::min(1.0f, ingredient.Value() + deltaTime / seconds));
    return true;
}

void SlimeManager_Mixer::Pour(float deltaTime) {
    bool pouring = false;
    SoundType type = SoundType::None;
    const GameState* canAdd = global && global->GameStates ? global->GameStates->Ingredients_CanAdd : nullptr;
    if (canAdd && canAdd->IsActive())
        for (Sequence_Step_Ingredient* step : IngredientSteps()) {
            // Add_Clay_Bowl is left out, so holding the input does not advance it here. steps_
            // needs no check, because without it the list is empty.
            if (!step->IsActive() || step == steps_->Add_Clay_Bowl || !step->Ingredient)
                continue;
            if (AddProgress(*step->Ingredient, deltaTime)) {
                pouring = true;
                // If several steps advance in the same frame, the last one decides the sound.
                type = step->Ingredient->Sound;
            }
        }
    // Also outside the pouring states, so that no pour sound outlives its step.
    PlayPourSounds(pouring, type);
}

// Since type holds one value, at most one of these conditions is true, and the other sounds are
// stopped.
void SlimeManager_Mixer::PlayPourSounds(bool pouring, SoundType type) {
    PlaySound("Shave Foam", pouring && type == SoundType::ShaveFoam, soundIsPlaying_ShaveFoam);
    PlaySound("Pour", pouring && type == SoundType::Water, soundIsPlaying_Pour);
    PlaySound("Sprinkle", pouring && type == SoundType::Sprinkle, soundIsPlaying_Sprinkle);
    PlaySound("Decorations", pouring && type == SoundType::Decoration, soundIsPlaying_Decorations);
}

// Acts only when the condition changes, as it is called every frame. Conditions true, true, false
// give one play, nothing, then one stop. The flag follows the condition even without a sound
// player.
void SlimeManager_Mixer::PlaySound(std::string_view sound, bool condition, bool& flag) {
    if (condition && !flag && sounds)
        sounds->play(sound);
    if (!condition && flag && sounds)
        sounds->stop(sound);
    flag = condition;
}

// Ingredients before the last active step become full; that step's and all later ones become
// empty. With five steps and index 2 active the values are 1, 1, 0, 0, 0. Each call therefore
// restarts the active ingredient.
void SlimeManager_Mixer::SetProgress() {
    const auto& list = IngredientSteps();
    bool anyActive = false;
    // Stays above the indices of any list under a thousand steps, so when no step is active all
    // ingredients count as full.
    std::size_t last = 1000;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->IsActive()) {
            anyActive = true;
            last = i;
        }
    for (std::size_t i = 0; i < list.size(); ++i) {
        Slime_Ingredient* ingredient = list[i]->Ingredient;
        // Ingredients that may be left early keep the amount they have, because being past such a
        // step does not prove it was filled.
        if (!ingredient || ingredient->CanExitEarly)
            continue;
        const float v = i < last ? 1.0f : 0.0f;
        if (ingredient->Value() != v)
            ingredient->Value(v);
    }
    // CurrentMixer can change the viewer's selection, so it is asked only while a step is active.
    const Definition_Mixer* mixer = anyActive ? CurrentMixer() : nullptr;
    PlaySound("Mixer", anyActive && mixerIsOn && mixer && mixer->IsMixer, soundIsPlaying_Mixer);
}

void SlimeManager_Mixer::StepsChanged() {
    // Cleared before SetProgress, which reads the flag and then stops the mixer sound.
    if (steps_ && steps_->GlueStepIsActive())
        mixerIsOn = false;
    SetProgress();
}

// Not a plain getter: when no mixer's state is active it selects the viewer's first entry and
// returns that. Gives null without a viewer or if that entry is not a mixer.
Definition_Mixer* SlimeManager_Mixer::CurrentMixer() {
    VariableDefinition_Viewer* viewer = viewers ? viewers->Mixers : nullptr;
    if (!viewer)
        return nullptr;
    for (Definition* d : viewer->Definitions())
        if (auto* m = dynamic_cast<Definition_Mixer*>(d); m && m->GameState && m->GameState->IsActive())
            return m;
    viewer->ClearSelected_And_Select_FirstDefinition();
    return dynamic_cast<Definition_Mixer*>(viewer->FirstDefinition());
}

void SlimeManager_Mixer::TurnOn() {
    // Set before SetProgress, which starts the sound only if the flag is on and the current
    // definition is a real mixer, not a bowl.
    mixerIsOn = true;
    SetProgress();
    for (Slime_Mixer* m : mixers)
        if (m && m->TurnOn)
            m->TurnOn->TurnOn();
}

void SlimeManager_Mixer::TurnOff() {
    mixerIsOn = false;
    SetProgress();
    for (Slime_Mixer* m : mixers)
        if (m && m->TurnOn)
            m->TurnOn->TurnOff();
}

void SlimeManager_Mixer::ChangeToClear() {
    const Slime_Material_Manager* materials = global ? global->SlimeMaterialManager : nullptr;
    if (!materials)
        return;
    for (Slime_Mixer* m : mixers)
        for (Mixer_Painter* p : {m->ColorChanger_Bowl, m->ColorChanger_Mixer})
            if (p)
                p->SetDefaultMaterial(&materials->Mixer_And_Bowl_Clear);
}

void SlimeManager_Mixer::ChangeToGlossy() {
    const Slime_Material_Manager* materials = global ? global->SlimeMaterialManager : nullptr;
    if (!materials)
        return;
    for (Slime_Mixer* m : mixers)
        for (Mixer_Painter* p : {m->ColorChanger_Bowl, m->ColorChanger_Mixer})
            if (p)
                p->SetDefaultMaterial(&materials->Mixer_And_Bowl_Glossy);
}

// type carries a VariableDefinition_Viewer event as an int. Selecting changes the materials and
// then enters the mixer's state; focusing only enters a colour state.
void SlimeManager_Mixer::MixerEvent(Definition* definition, int type) {
    auto* mixer = dynamic_cast<Definition_Mixer*>(definition);
    if (type == static_cast<int>(VariableDefinition_Viewer::EventType::Selected) && mixer) {
        if (mixer->IsClear)
            ChangeToClear();
        else
            ChangeToGlossy();
        if (mixer->GameState)
            mixer->GameState->Enter();
    } else if (type == static_cast<int>(VariableDefinition_Viewer::EventType::Focused) && global &&
               global->GameStates) {
        // The viewer's first entry is treated as the bowl and all others as mixers, so the order
        // of the list matters. viewers is set here, since the events come from its own listener.
        const bool first = viewers->Mixers->FirstDefinition() == definition;
        if (GameState* s = first ? global->GameStates->Color_Bowl : global->GameStates->Color_Mixer)
            s->Enter();
    }
}
