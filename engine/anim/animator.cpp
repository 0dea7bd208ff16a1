/*
 * Runs a controller's state machine: it moves time through the current clip, calls handlers for
 * the events crossed and writes the tracks to scene objects. step guards entry, binds when needed
 * and calls run, which takes transitions and uses fire for events and sample for poses. bind turns
 * paths and handler names into tables indexed by state, then by track or event, in the clip's
 * order. Handlers may call back into the animator, so a nested advance is deferred, and run and
 * fire compare the controller after each call that can reach a handler.
 */
#include "engine/anim/animator.h"

#include "engine/anim/animatable_floats.h"
#include "engine/anim/animators.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

namespace engine {
namespace {
// Transitions one advance may take before it stops (clips of zero length that lead in a ring).
constexpr int kMaxTransitionsPerAdvance = 64;
// Loops of a looping clip one advance plays out, events included.
constexpr int kMaxLoopsPerAdvance = 1000;
} // namespace

void Animator::on_create() {
    Animators::of(scene()).add(this);
}

void Animator::on_destroy() {
    // The lookup can give null, and then there is no list to leave.
    if (auto* all = scene().find_service<Animators>())
        all->remove(this);
}

// Starts afresh: triggers are cleared and sized to the new controller, whose trigger indices they
// share. The old bindings are indexed by the old states, so the next step must rebuild them. Null
// leaves state_ at -1, which makes step return at once.
void Animator::set_controller(const AnimatorController* controller) {
    controller_ = controller;
    triggers_.assign(controller ? controller->triggers.size() : 0, 0);
    bound_ = false;
    state_ = -1;
    if (controller)
        enter(controller->default_state);
}

void Animator::set_trigger(std::string_view trigger) {
    const int i = controller_ ? controller_->trigger_index(trigger) : -1;
    if (i < 0) {
        Log::error("ANIMATOR HAS NO TRIGGER " + std::string(trigger));
        return;
    }
    // Only sets the flag; the transition is taken when run next looks for one.
    triggers_[i] = 1;
}

void Animator::reset_trigger(std::string_view trigger) {
    const int i = controller_ ? controller_->trigger_index(trigger) : -1;
    if (i >= 0)
        triggers_[i] = 0;
}

bool Animator::is_trigger_set(std::string_view trigger) const {
    const int i = controller_ ? controller_->trigger_index(trigger) : -1;
    return i >= 0 && triggers_[i];
}

void Animator::advance(float seconds) {
    step(seconds, true);
}

void Animator::bind_handler(std::string name, Handler handler) {
    if (advancing_) { // a running handler stays where it is until the advance ends
        pending_handlers_.emplace_back(std::move(name), std::move(handler));
        return;
    }
    // Replacing in place keeps the index that event_handlers_ stores for this name. A new name has
    // no index there yet, so adding one asks for a new bind.
    for (auto& h : handlers_)
        if (h.first == name) {
            h.second = std::move(handler);
            return;
        }
    handlers_.emplace_back(std::move(name), std::move(handler));
    bound_ = false;
}

std::string_view Animator::state_name() const {
    return controller_ && state_ >= 0 ? std::string_view(controller_->states[state_].name)
                                      : std::string_view();
}

// Clears entries instead of erasing them, so each index still matches its track; sample skips
// those without an object.
void Animator::forget(const void* gone) {
    for (auto& state : bindings_)
        for (auto& b : state)
            if (b.object == gone || b.owner == gone)
                b = Binding{};
}

// fresh_ lets events at time 0 fire, which fire would otherwise take as already passed.
void Animator::enter(int state) {
    state_ = state;
    time_ = 0.0f;
    fresh_ = true;
}

// Takes at most one transition, the first in list order that fits, and clears only its trigger;
// other set triggers wait for a later call. A transition from any state may also re-enter the
// current one.
bool Animator::take_trigger_transition() {
    for (const auto& t : controller_->transitions) {
        // kAtEnd is ruled out first because it is not an index into triggers_.
        if (t.trigger == AnimatorTransition::kAtEnd || !triggers_[t.trigger])
            continue;
        if (t.from != AnimatorTransition::kAnyState && t.from != state_)
            continue;
        triggers_[t.trigger] = 0;
        enter(t.to);
        return true;
    }
    return false;
}

int Animator::at_end_transition() const {
    for (const auto& t : controller_->transitions)
        if (t.trigger == AnimatorTransition::kAtEnd && t.from == state_)
            return t.to;
    return -1;
}

void Animator::step(float seconds, bool immediate) {
    if (!controller_ || state_ < 0)
        return;
    // Written as a negated test so that NaN becomes 0 along with negative times.
    if (!(seconds >= 0.0f))
        seconds = 0.0f;
    if (advancing_) { // from an event handler: after the advance under way
        if (!immediate)
            return;
        // Several calls add up: two handlers asking for 0.5 each lead to one further run of 1
        // second.
        deferred_ += seconds;
        has_deferred_ = true;
        return;
    }
    if (!bound_)
        bind();
    advancing_ = true;
    immediate_ = immediate;
    run(seconds);
    // Loops because handlers in a deferred run may call advance again. Deferred time comes from
    // advance, so it counts as immediate even when a frame's step started the work.
    while (has_deferred_ && controller_) {
        const float more = deferred_;
        deferred_ = 0.0f;
        has_deferred_ = false;
        immediate_ = true;
        if (!bound_)
            bind();
        run(more);
    }
    advancing_ = false;
    immediate_ = false;
    // advancing_ is already false here; otherwise bind_handler would append to the very list being
    // walked.
    for (auto& h : pending_handlers_)
        bind_handler(std::move(h.first), std::move(h.second));
    pending_handlers_.clear();
}

void Animator::run(float seconds) {
    const AnimatorController* controller = controller_;
    int transitions = 0;
    int loops = 0;
    while (controller_ == controller) {
        if (take_trigger_transition() && ++transitions > kMaxTransitionsPerAdvance)
            break;
        const AnimatorState& st = controller_->states[state_];
        const float length = st.clip ? st.clip->length : 0.0f;
        const bool loop = st.clip && st.clip->loop && length > 0.0f;
        const int next = at_end_transition();
        const float clip_time = seconds * st.speed;
        // Tested before looping, so a looping clip with an at-end transition does not wrap. A
        // state without a clip has length 0 and leaves at once.
        if (next >= 0 && time_ + clip_time >= length) {
            // Plays out to the end, then the next state takes the rest of the time.
            const float used = length - time_;
            fire(time_, length);
            if (controller_ != controller)
                break;
            time_ = length;
            // Writes the final pose before leaving, since the next clip may not drive the same
            // objects.
            sample(length);
            // Turns clip time back into real time. At time 1.5 of 2 with speed 2 and 1 second to
            // spend, used is 0.5, which costs 0.25, and 0.75 goes to the next state. At speed 0
            // nothing is left over.
            seconds = st.speed > 0.0f ? std::max(0.0f, seconds - used / st.speed) : 0.0f;
            enter(next);
            if (++transitions > kMaxTransitionsPerAdvance)
                break;
            continue;
        }
        if (!loop) {
            // Stops at the clip's end and stays there; later calls cover an empty range, so the
            // last events do not repeat.
            const float to = std::min(time_ + clip_time, length);
            fire(time_, to);
            if (controller_ == controller)
                time_ = to;
            break;
        }
        float left = clip_time;
        // Each pass plays up to the end or until the time runs out. With length 2, time 1.5 and 3
        // left, it covers 1.5 to 2, 0 to 2 and 0 to 0.5. Landing exactly on the end wraps to 0,
        // and events at 0 wait for the next advance.
        while (controller_ == controller) {
            const float to = std::min(time_ + left, length);
            fire(time_, to);
            left -= to - time_;
            time_ = to;
            if (time_ < length || ++loops > kMaxLoopsPerAdvance)
                break;
            time_ = 0.0f; // wraps
            fresh_ = true;
            if (left <= 0.0f)
                break;
        }
        break;
    }
    // After a controller change the tables still belong to the old one, so no pose is written
    // until bind has run.
    if (controller_ == controller && state_ >= 0)
        sample(time_);
}

void Animator::fire(float from, float to) {
    const AnimatorState& st = controller_->states[state_];
    const bool include_from = fresh_;
    // Cleared before the handlers run, because one that calls set_controller sets it again through
    // enter.
    fresh_ = false;
    if (!st.clip)
        return;
    const auto& events = st.clip->events;
    const int state = state_;
    const AnimatorController* controller = controller_;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const AnimationEvent& e = events[i];
        if (e.time > to)
            break;
        if (e.time < from || (e.time == from && !include_from))
            continue;
        const int h = event_handlers_[state][i];
        if (h < 0) {
            // Reported once per event until the next bind, so a looping clip does not flood the
            // log.
            if (!reported_[state][i]) {
                reported_[state][i] = 1;
                Log::error("ANIMATION EVENT HAS NO HANDLER " + e.handler);
            }
            continue;
        }
        // Calling an empty std::function would throw, so a name bound to one is passed over
        // quietly.
        if (handlers_[h].second)
            handlers_[h].second(AnimationEventCall{e, *this, immediate_});
        if (controller_ != controller || state_ != state)
            return; // a handler moved the machine
    }
}

void Animator::sample(float time) {
    const AnimatorState& st = controller_->states[state_];
    if (!st.clip)
        return;
    const auto& tracks = st.clip->tracks;
    const auto& bindings = bindings_[state_];
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const Binding& b = bindings[i];
        if (!b.object)
            continue;
        const AnimationTrack& t = tracks[i];
        const glm::vec3 v = t.sample(time);
        Transform& tr = b.object->transform();
        switch (t.property) {
        case TrackProperty::Position:
            tr.local_position = v;
            break;
        case TrackProperty::Scale:
            tr.local_scale = v;
            break;
        case TrackProperty::Rotation:
            tr.local_rotation = Transform::euler_to_quat(v);
            break;
        case TrackProperty::Active:
            b.object->set_active(v.x >= 0.5f);
            break;
        case TrackProperty::Float:
            if (b.value)
                *b.value = v.x;
            break;
        }
    }
}

// Walks down one name at a time: "Box/Lid" looks up "Box", then "Lid" below it, and a missing step
// gives null. Among children of the same name the first one not being destroyed wins.
SceneObject* Animator::find_path(const std::string& path) const {
    SceneObject* o = &scene_object();
    std::size_t start = 0;
    while (o && start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string_view part(path.data() + start, end - start);
        SceneObject* found = nullptr;
        for (std::size_t i = 0; i < o->child_count() && !found; ++i)
            if (!o->child(i)->is_destroying() && o->child(i)->name() == part)
                found = o->child(i);
        o = found;
        start = end + 1;
    }
    return o;
}

void Animator::bind() {
    bound_ = true;
    const std::size_t n = controller_ ? controller_->states.size() : 0;
    bindings_.assign(n, {});
    event_handlers_.assign(n, {});
    reported_.assign(n, {});
    for (std::size_t s = 0; s < n; ++s) {
        const AnimationClip* clip = controller_->states[s].clip;
        if (!clip)
            continue;
        for (const AnimationTrack& t : clip->tracks) {
            Binding b;
            b.object = find_path(t.path);
            if (b.object && t.property == TrackProperty::Float) {
                // The first component that knows the name supplies the pointer. Its owner is kept
                // so that forget can drop the pointer when that component goes.
                for (std::size_t c = 0; c < b.object->component_count() && !b.value; ++c)
                    if (auto* f = dynamic_cast<AnimatableFloats*>(b.object->component(c))) {
                        b.value = f->animated_float(t.float_name);
                        if (b.value)
                            b.owner = b.object->component(c);
                    }
                // Without the float the track counts as unbound, so it is logged below and skipped
                // by sample.
                if (!b.value)
                    b.object = nullptr;
            }
            if (!b.object)
                Log::error("ANIMATION TRACK NOT BOUND " + clip->name + ": \"" + t.path + "\" " +
                           (t.property == TrackProperty::Float ? t.float_name : std::string("transform")));
            // Failed bindings are stored too, because sample pairs tracks and bindings by index.
            bindings_[s].push_back(b);
        }
        for (const AnimationEvent& e : clip->events) {
            // -1 marks a handler not bound yet; it is logged only if the event is reached.
            int h = -1;
            for (std::size_t i = 0; i < handlers_.size() && h < 0; ++i)
                if (handlers_[i].first == e.handler)
                    h = static_cast<int>(i);
            event_handlers_[s].push_back(h);
            reported_[s].push_back(0);
        }
    }
}

} // namespace engine
