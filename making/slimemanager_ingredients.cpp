/*
 * Reacts to an ingredient step being reached and to the end of an animation, and decides through
 * game states and events when pouring may begin. For a glue step pouring is blocked first and
 * allowed again only by the later animation callback; other ingredient steps raise the add event
 * straight away. The mixer definition in use is asked from the mixer manager each time, not
 * stored.
 */
#include "making/slimemanager_ingredients.h"

#include "appearance/variable_slime.h"
#include "core/game_event.h"
#include "core/game_event_listener.h"
#include "core/game_state.h"
#include "core/game_state_listener.h"
#include "core/global_game_events.h"
#include "core/global_game_states.h"
#include "core/global_properties.h"
#include "core/global_variables.h"
#include "core/scene_object_extension.h"
#include "making/definition_mixer.h"
#include "making/global_slime_sequence_steps.h"
#include "making/sequence_step.h"
#include "making/slimemanager_mixer.h"

void SlimeManager_Ingredients::on_create() {
    steps_ = global ? dynamic_cast<Global_Slime_Sequence_Steps*>(global->Steps) : nullptr;
    SceneObjectExtension::CheckIfMissing(*this, steps_, "Steps");
    SceneObjectExtension::CheckIfMissing(*this, mixer, "mixer");
    if (!steps_)
        return;
    const auto list = steps_->IngredientSteps();
    // Only the first ingredient step's state is listened to, so StepsChanged depends on that state
    // reporting GameStateManagerComplete.
    if (!list.empty() && list.front()->GameState)
        GameState_Listener::Create(scene_object(), list.front()->GameState,
                                   [this](GameState*, GameState::EventType t) {
                                       if (t == GameState::EventType::GameStateManagerComplete)
                                           StepsChanged();
                                   });
    if (global->GameEvents && global->GameEvents->Animation.Is_Finished)
        GameEvent_Listener::Create(scene_object(), global->GameEvents->Animation.Is_Finished,
                                   [this] { AnimationIsFinished(); });
}

Definition_Mixer* SlimeManager_Ingredients::CurrentMixer() {
    return mixer ? mixer->CurrentMixer() : nullptr;
}

// Needs steps_, which also implies global, since it was read through it; on_create registers the
// listener only after checking it.
void SlimeManager_Ingredients::StepsChanged() {
    if (steps_->IsAddingIngredients()) {
        Definition_Mixer* m = CurrentMixer();
        if (m && m->Shape)
            m->Shape->Enter();
        // The block is entered before Prepare is raised, so whatever answers Prepare already finds
        // pouring closed. AnimationIsFinished lifts it.
        if (steps_->GlueStepIsActive()) {
            if (global->GameStates && global->GameStates->Ingredients_CannotAdd)
                global->GameStates->Ingredients_CannotAdd->Enter();
            if (m && m->Prepare)
                m->Prepare->Raise();
        } else if (m && m->AddIngredients) {
            m->AddIngredients->Raise();
        }
    }
    if (global->Variables && global->Variables->Slime)
        global->Variables->Slime->Raise();
}

void SlimeManager_Ingredients::AnimationIsFinished() {
    // An animation that ends outside a glue step must not open pouring.
    if (!steps_ || !steps_->GlueStepIsActive())
        return;
    if (global->GameStates && global->GameStates->Ingredients_CanAdd)
        global->GameStates->Ingredients_CanAdd->Enter();
    Definition_Mixer* m = CurrentMixer();
    if (m && m->AddIngredients)
        m->AddIngredients->Raise();
}
