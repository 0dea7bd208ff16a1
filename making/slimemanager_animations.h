#pragma once
// Fires the making set's animation triggers in answer to game events and states, and hears the clips'
// callbacks: the end and start of an animation, the end of idle.
#include "engine/scene/component.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Animator;
}
class GameEvent;
class Global_Properties;

class SlimeManager_Animations : public engine::Component {
public:
    Global_Properties* global = nullptr;
    engine::Animator* myAnimator = nullptr;
    bool waitToCallAnimationIsFinished = false;
    std::function<void()> finishedAction; // may be empty
    // The gift flow's events (put in, opened); may be absent until that flow exists.
    GameEvent* giftAnimatePutIn = nullptr;
    GameEvent* giftOpened = nullptr;

    SlimeManager_Animations(Global_Properties* theGlobal, engine::Animator* theAnimator)
        : global(theGlobal), myAnimator(theAnimator) {}

    // Back to idle, then trigger.
    void SetTrigger(std::string_view trigger, std::function<void()> actionWhenFinished);
    // Sets trigger and advances at once by position seconds; callbacks inside that advance do not
    // count as the animation's end.
    void SetTrigger(std::string_view trigger, float position, std::function<void()> actionWhenFinished);

    void AnimationIsFinished();
    void AnimationsIsStarted();
    void IdleIsFinished();

protected:
    void on_create() override;
    void start() override { SetTrigger("Idle", nullptr); }
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

// Clip callbacks that switch the mixer manager.
class SlimeManager_Mixer;
class SlimeManager_Animations_Mixer : public engine::Component {
public:
    SlimeManager_Mixer* mixer = nullptr;
    SlimeManager_Animations_Mixer(SlimeManager_Mixer* theMixer, engine::Animator* animator);
    void Mixer_TurnOn();
    void Mixer_TurnOff();

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

// Clip callbacks that play the set's one-shot sounds.
namespace engine {
class SoundPlayer;
}
class SlimeManager_Animations_Sounds : public engine::Component {
public:
    SlimeManager_Animations_Sounds(engine::SoundPlayer* sounds, engine::Animator* animator);
    // The sound each callback plays, by callback name; empty for an unknown name.
    static std::string_view SoundFor(std::string_view callback);

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    engine::SoundPlayer* sounds_ = nullptr;
};
