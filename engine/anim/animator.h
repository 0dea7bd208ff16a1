#pragma once
// The animation state machine component: runs a controller's states on its object and children.
//
//   auto& a = object.add_component<engine::Animator>();
//   a.set_controller(library.controller("Making"));      // enters the default state
//   a.bind_handler("LidIsOpen", [this](const engine::AnimationEventCall& call) { ... });
//   a.set_trigger("Open");
//   a.advance(1.0f);  // at once, by one second: events crossed fire in order, flagged immediate
//
// While enabled (and its object active) it advances by each frame's time after the tweens; a
// disabled animator holds its pose, though advance() still moves it. Tracks are bound by child
// path when first needed and again after rebind(); a bound object or component that is destroyed
// is dropped. Trigger transitions are taken at the start of an advance and after a clip ends;
// a trigger stays set until a transition takes it. State changes are immediate (no cross-fade).
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/scene/component.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator;
class Transform;

struct AnimationEventCall {
    const AnimationEvent& event;
    Animator& animator;
    bool immediate; // inside advance() rather than a frame's step
};

class Animator : public Component {
public:
    using Handler = std::function<void(const AnimationEventCall&)>;

    // The controller must outlive the animator (libraries live for the run).
    void set_controller(const AnimatorController* controller);
    const AnimatorController* controller() const { return controller_; }

    void set_trigger(std::string_view trigger);
    void reset_trigger(std::string_view trigger);
    bool is_trigger_set(std::string_view trigger) const;

    // Advances now by seconds, whether enabled or not. Called from an event handler, it runs once
    // the advance under way ends.
    void advance(float seconds);
    bool in_immediate_advance() const { return advancing_ && immediate_; }

    // Events name their handler; a later binding of a name replaces the earlier one.
    void bind_handler(std::string name, Handler handler);
    void rebind() { bound_ = false; }

    // The current state's name ("" without a controller) and time into its clip.
    std::string_view state_name() const;
    float state_time() const { return time_; }

    // Binding upkeep, from the scene's Animators.
    void forget(const void* object_or_component);

protected:
    void on_create() override;
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    friend class Animators;

    struct Binding {
        SceneObject* object = nullptr;
        float* value = nullptr;           // Float tracks
        const Component* owner = nullptr; // the component that gave value
    };

    void step(float seconds, bool immediate);
    void run(float seconds);
    void enter(int state);
    bool take_trigger_transition();
    int at_end_transition() const;
    void fire(float from, float to);
    void sample(float time);
    void bind();
    SceneObject* find_path(const std::string& path) const;

    const AnimatorController* controller_ = nullptr;
    int state_ = -1;
    float time_ = 0.0f;
    bool fresh_ = false; // the state was entered and its time 0 not yet passed
    std::vector<char> triggers_;
    std::vector<std::pair<std::string, Handler>> handlers_;
    std::vector<std::pair<std::string, Handler>> pending_handlers_; // bound during an advance
    std::vector<std::vector<Binding>> bindings_;                    // per state, per track
    std::vector<std::vector<int>> event_handlers_; // per state, per event: index into handlers_
    std::vector<std::vector<char>> reported_;      // per state, per event: missing handler reported
    bool bound_ = false;
    bool advancing_ = false;
    bool immediate_ = false;
    float deferred_ = 0.0f;
    bool has_deferred_ = false;
};

} // namespace engine
