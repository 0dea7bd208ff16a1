/*
 * Links game events and states to animation triggers, and animation events back to game events,
 * the mixer and sounds. on_create sets up handlers and listeners; the listeners end in SetTrigger,
 * which enables the animator, and the finish handlers disable it again. Two fields are shared
 * along this path: finishedAction holds a single callback, and waitToCallAnimationIsFinished mutes
 * the finish handler while a trigger is being applied. Two smaller classes bind more handlers to
 * an animator, one for the mixer and one for sounds.
 */
#include "making/slimemanager_animations.h"

#include "core/game_event.h"
#include "core/game_event_listener.h"
#include "core/game_state.h"
#include "core/game_state_listener.h"
#include "core/global_game_events.h"
#include "core/global_game_states.h"
#include "core/global_properties.h"
#include "core/scene_object_extension.h"
#include "engine/anim/animator.h"
#include "engine/audio/sound_player.h"
#include "making/slimemanager_mixer.h"

#include <utility>

void SlimeManager_Animations::on_create() {
    SceneObjectExtension::CheckIfMissing(*this, myAnimator, "myAnimator");
    if (myAnimator) {
        // Handlers are bound by these strings and not by the method names, so renaming a method
        // must leave the string alone.
        myAnimator->bind_handler("AnimationIsFinished",
                                 [this](const engine::AnimationEventCall&) { AnimationIsFinished(); });
        myAnimator->bind_handler("AnimationsIsStarted",
                                 [this](const engine::AnimationEventCall&) { AnimationsIsStarted(); });
        myAnimator->bind_handler("IdleIsFinished",
                                 [this](const engine::AnimationEventCall&) { IdleIsFinished(); });
    }
    // Without the global events no listener is created, not even for the gift event or the game
    // states; the animator handlers above stay bound.
    if (!global || !global->GameEvents)
        return;
    auto& go = scene_object();
    const auto& a = global->GameEvents->Animation;
    const std::pair<GameEvent*, const char*> triggers[] = {
        {a.AddIngredients_Bowl, "Bowl Add Ingredients"},
        {a.AddIngredients_Mixer, "Mixer Add Ingredients"},
        {a.Prepare_Bowl, "Bowl Prepare"},
        {a.Prepare_Mixer, "Mixer Prepare"},
        {a.Idle, "Idle"},
        {giftAnimatePutIn, "Gift Put In"},
    };
    // The lambda copies the pointer, and string literals last as long as the program, so the local
    // table may go out of scope.
    for (const auto& [event, trigger] : triggers)
        if (event)
            GameEvent_Listener::Create(go, event, [this, t = trigger] { SetTrigger(t, nullptr); });
    if (global->GameStates) {
        if (GameState* ship = global->GameStates->Game_Orders_Ship)
            GameState_Listener::Create(go, ship, [this](GameState*, GameState::EventType t) {
                if (t == GameState::EventType::Enter)
                    SetTrigger("Put In Box", nullptr);
            });
        if (GameState* open = global->GameStates->Game_Gift_Open)
            GameState_Listener::Create(go, open, [this](GameState*, GameState::EventType t) {
                if (t != GameState::EventType::Enter)
                    return;
                // Written as two calls because the shorter SetTrigger advances by 0, while Gift
                // Open is advanced by 1.
                SetTrigger("Idle", 0.0f, nullptr);
                SetTrigger("Gift Open", 1.0f, nullptr);
            });
    }
}

void SlimeManager_Animations::SetTrigger(std::string_view trigger, std::function<void()> actionWhenFinished) {
    // Idle is set and stepped first, so the wanted trigger follows from there and not from
    // whatever was playing. Its null action also drops a callback left from an earlier trigger.
    SetTrigger("Idle", 0.0f, nullptr);
    SetTrigger(trigger, 0.0f, std::move(actionWhenFinished));
}

void SlimeManager_Animations::SetTrigger(std::string_view trigger, float position,
                                         std::function<void()> actionWhenFinished) {
    // Stepping the animator below can reach a finish event. With the flag up AnimationIsFinished
    // ignores it; otherwise it would disable the animator and run the new action before the new
    // animation has played.
    waitToCallAnimationIsFinished = true;
    finishedAction = std::move(actionWhenFinished);
    if (myAnimator) {
        // The finish handlers leave the animator disabled, so it has to be switched on before it
        // can take the trigger.
        myAnimator->set_enabled(true);
        myAnimator->set_trigger(trigger);
        myAnimator->advance(position);
    }
    waitToCallAnimationIsFinished = false;
}

void SlimeManager_Animations::AnimationIsFinished() {
    if (waitToCallAnimationIsFinished)
        return;
    // Disabled before the event and the action, since either may call SetTrigger, which enables
    // the animator again; doing it afterwards would halt the animation just started.
    if (myAnimator)
        myAnimator->set_enabled(false);
    if (global && global->GameEvents && global->GameEvents->Animation.Is_Finished)
        global->GameEvents->Animation.Is_Finished->Raise();
    // The action may set a new trigger and with it a new action.
    if (auto action = finishedAction)
        action();
}

void SlimeManager_Animations::AnimationsIsStarted() {
    if (global && global->GameEvents && global->GameEvents->Animation.Is_Started)
        global->GameEvents->Animation.Is_Started->Raise();
    // The start event is shared by the animations, so giftOpened is raised only while the gift
    // opening state is active.
    const GameState* open = global && global->GameStates ? global->GameStates->Game_Gift_Open : nullptr;
    if (open && open->IsActive() && giftOpened)
        giftOpened->Raise();
    if (auto action = finishedAction)
        action();
}

void SlimeManager_Animations::IdleIsFinished() {
    // The end of idle just halts the animator: it raises no event and runs no action, so listeners
    // do not mistake it for a finished animation.
    if (myAnimator)
        myAnimator->set_enabled(false);
}

SlimeManager_Animations_Mixer::SlimeManager_Animations_Mixer(SlimeManager_Mixer* theMixer,
                                                             engine::Animator* animator)
    : mixer(theMixer) {
    if (!animator)
        return;
    // Both handlers capture this, so the object has to live as long as the animator can call them.
    animator->bind_handler("Mixer_TurnOn", [this](const engine::AnimationEventCall&) { Mixer_TurnOn(); });
    animator->bind_handler("Mixer_TurnOff", [this](const engine::AnimationEventCall&) { Mixer_TurnOff(); });
}

void SlimeManager_Animations_Mixer::Mixer_TurnOn() {
    if (mixer)
        mixer->TurnOn();
}

void SlimeManager_Animations_Mixer::Mixer_TurnOff() {
    if (mixer)
        mixer->TurnOff();
}

std::string_view SlimeManager_Animations_Sounds::SoundFor(std::string_view callback) {
    static constexpr std::pair<std::string_view, std::string_view> table[] = {
        {"PlaySound_PutSlimeInJar", "Put Slime In Jar"}, {"PlaySound_CloseBoxPanel", "Close Box Panel"},
        {"PlaySound_ApplyTape", "Apply Tape"},           {"PlaySound_PutJarInBox", "Put Jar In Box"},
        {"PlaySound_ApplyLabels", "Apply Labels"},       {"PlaySound_ScrewLidOn", "Screw Lid On"},
    };
    for (const auto& [name, sound] : table)
        if (name == callback)
            return sound;
    // An unknown callback gives an empty name, not an error.
    return {};
}

SlimeManager_Animations_Sounds::SlimeManager_Animations_Sounds(engine::SoundPlayer* sounds,
                                                               engine::Animator* animator)
    : sounds_(sounds) {
    if (!animator)
        return;
    // These names repeat the keys of the table in SoundFor. One added here alone would ask the
    // player for an empty sound name, and one added there alone would never be bound.
    for (const char* callback : {"PlaySound_PutSlimeInJar", "PlaySound_CloseBoxPanel", "PlaySound_ApplyTape",
                                 "PlaySound_PutJarInBox", "PlaySound_ApplyLabels", "PlaySound_ScrewLidOn"})
        animator->bind_handler(callback, [this, callback](const engine::AnimationEventCall&) {
            // Checked when the event fires, so without a sound player the animation simply runs
            // silently.
            if (sounds_)
                sounds_->play_one_shot(SoundFor(callback));
        });
}
