/*
 * Owns the object tree through roots_ and dispatches to components through components_, a flat
 * list of raw pointers in registration order. run_frame() goes through starts, updates, hooks,
 * late updates, routines, rendering, jobs and destroys in a fixed order. Destruction has two
 * steps: request_destroy() marks and queues, flush_destroyed() runs the callbacks and frees.
 * Callbacks may change the lists being walked, so a destroyed component leaves a null slot, a
 * stopped routine loses its owner and a removed hook is flagged, with the erasing done after the
 * pass. Time reads from the current scene, which is the last one constructed or made current.
 */
#include "engine/scene/scene.h"

#include "engine/jobs/jobs.h"

#include <algorithm>

namespace engine {
namespace {
Scene* g_current = nullptr;
}

Scene::Scene() { g_current = this; }

Scene::~Scene() {
    Jobs::complete_all(); // before the components that own the job bodies go
    // Tells destroy_component_now() to skip stop_routines(), as both routine lists are emptied
    // here.
    tearing_down_ = true;
    routines_.clear();
    routines_pending_.clear();
    // All roots are marked before the first one goes, so callbacks run during the teardown find
    // the others already marked.
    for (auto& r : roots_) r->mark_destroying();
    while (!roots_.empty()) destroy_object_now(roots_.back().get());
    // Services outlive the objects because each destroyed component and object is still reported
    // to them.
    services_.clear();
    // Another scene may have become current since; it then stays current.
    if (g_current == this) g_current = nullptr;
}

Scene* Scene::current() { return g_current; }
void Scene::make_current() { g_current = this; }

SceneObject& Scene::create_object(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> o(new SceneObject(*this, std::move(name)));
    SceneObject& ref = *o;
    if (parent) {
        ref.parent_ = parent;
        // A child starts on its parent's layer; this is a copy made once, at creation.
        ref.layer_ = parent->layer_;
        parent->children_.push_back(std::move(o));
    } else {
        roots_.push_back(std::move(o));
    }
    return ref;
}

// Includes roots already marked for destruction, which find() skips.
std::vector<SceneObject*> Scene::roots() const {
    std::vector<SceneObject*> out;
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

// Searches root by root, testing a root's own name before its descendants; the first match wins.
SceneObject* Scene::find(std::string_view name) const {
    for (const auto& r : roots_) {
        if (r->destroying_) continue;
        if (r->name_ == name) return r.get();
        if (SceneObject* f = r->find(name)) return f;
    }
    return nullptr;
}

void Scene::register_component(Component* c) {
    c->serial_ = next_serial_++;
    components_.push_back(c);
    // The late list is rebuilt in run_frame() only while this is set, so a late_order() that
    // changes later has no effect until the next rebuild.
    late_dirty_ = true;
}

void Scene::run_frame(float dt) {
    // The first frame adds nothing to the clock: three frames of 0.5 advance it by 0, 0.5 and 0.5,
    // though delta_time is 0.5 in each.
    time_.time += time_.frame_count > 0 ? dt : 0.0f;
    time_.delta_time = dt;
    time_.frame_count += 1;

    // Starts: components that became able to run since the last frame.
    std::size_t n = components_.size();
    // Uses indexes because start() may register components and reallocate the vector. Those land
    // past n and get their start in a later frame.
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && !c->started_ && c->is_active_and_enabled()) {
            c->started_ = true;
            c->start();
        }
    }
    // Updates, over the components that existed when the frame began.
    for (std::size_t i = 0; i < n; ++i) {
        // A component enabled after its slot was passed in the start loop has not started, so it
        // gets neither update nor late_update in this frame.
        Component* c = components_[i];
        if (c && c->started_ && c->wants_update() && c->is_active_and_enabled()) c->update();
    }
    run_hooks(Hook::AfterUpdate);

    if (late_dirty_) {
        late_sorted_.clear();
        for (Component* c : components_)
            if (c && c->wants_late_update()) late_sorted_.push_back(c);
        // components_ is in registration order, and a stable sort keeps that order among equals.
        std::stable_sort(late_sorted_.begin(), late_sorted_.end(),
                         [](Component* a, Component* b) { return a->late_order() < b->late_order(); });
        late_dirty_ = false;
    }
    // Registering a component only sets late_dirty_, so one added during a late_update joins this
    // list in the next frame.
    for (std::size_t i = 0; i < late_sorted_.size(); ++i) {
        Component* c = late_sorted_[i];
        if (c && c->started_ && c->is_active_and_enabled()) c->late_update();
    }

    // Waits on frames, seconds or a condition are resumed before rendering, and end-of-frame waits
    // after it.
    run_routines(false);
    run_hooks(Hook::Render);
    run_routines(true);

    // Jobs still pending run before the destroys, while the bodies and buffers their components
    // own are alive; anything an on_destroy schedules is completed after.
    Jobs::complete_all();
    flush_destroyed();
    Jobs::complete_all();
}

Scene::HookId Scene::add_hook(Hook stage, std::function<void()> fn, int order) {
    HookId id = next_hook_++;
    HookEntry entry{id, stage, std::move(fn), order};
    // Inserting into hooks_ now could move the function that is running. The id is usable at once,
    // since remove_hook() searches both lists.
    if (running_hooks_) hooks_added_.push_back(std::move(entry));
    else insert_hook(std::move(entry));
    return id;
}

// Goes in front of the first hook with a higher order, so equal orders run in the order they were
// added: with orders 0 and 5 present, another 0 lands between them.
void Scene::insert_hook(HookEntry entry) {
    auto at = std::find_if(hooks_.begin(), hooks_.end(),
                           [order = entry.order](const HookEntry& h) { return h.order > order; });
    hooks_.insert(at, std::move(entry));
}

void Scene::remove_hook(HookId id) {
    auto same = [id](const HookEntry& h) { return h.id == id; };
    hooks_added_.erase(std::remove_if(hooks_added_.begin(), hooks_added_.end(), same), hooks_added_.end());
    if (running_hooks_) {
        // The running hook's function must stay where it is: mark now, erase after the stage.
        for (auto& h : hooks_)
            if (h.id == id) h.removed = true;
        return;
    }
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), same), hooks_.end());
}

void Scene::run_hooks(Hook stage) {
    running_hooks_ = true;
    for (std::size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].stage == stage && !hooks_[i].removed) hooks_[i].fn();
    running_hooks_ = false;
    // Removals and additions made during the stage take effect here. A hook added in AfterUpdate
    // for Render therefore still runs in the same frame.
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](const HookEntry& h) { return h.removed; }),
                 hooks_.end());
    for (auto& h : hooks_added_) insert_hook(std::move(h));
    hooks_added_.clear();
}

// Components registered by fn itself are past n and are not called.
void Scene::call_on_all(const std::function<void(Component&)>& fn) {
    std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = components_[i]; c && !c->destroying_) fn(*c);
}

void Scene::set_paused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    call_on_all([paused](Component& c) { c.on_application_pause(paused); });
}

void Scene::quit() {
    // A repeated request is ignored, so on_application_quit goes out once.
    if (quit_requested_) return;
    quit_requested_ = true;
    call_on_all([](Component& c) { c.on_application_quit(); });
}

// Destroys at once instead of at the end of the frame, along with whatever was already queued.
// kept_ is looked at on roots only, so a kept child of a root that goes is destroyed too.
void Scene::clear_contents() {
    for (auto& r : roots_)
        if (!r->kept_) request_destroy(r.get());
    flush_destroyed();
}

// ---- destruction -------------------------------------------------------------------------

void Scene::request_destroy(SceneObject* o) {
    if (o->destroying_) return;
    o->mark_destroying();
    destroy_objects_.push_back(o);
}

void Scene::request_destroy(Component* c) {
    if (c->destroying_) return;
    c->destroying_ = true;
    // Routines stop at the request, not at the flush, so none of them resumes in the rest of the
    // frame.
    stop_routines(c);
    destroy_components_.push_back(c);
}

// Delivers the final callbacks and unlinks the component from the scene's lists; freeing it is
// left to the caller.
void Scene::destroy_component_now(Component* c) {
    if (c->destroyed_) return;
    // Set before the callbacks, so a nested call for the same component returns at once.
    c->destroyed_ = true;
    // on_disable is sent only to match an on_enable that was delivered.
    if (c->enabled_called_) {
        c->enabled_called_ = false;
        c->on_disable();
    }
    if (!tearing_down_) stop_routines(c);
    c->on_destroy();
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->on_component_destroyed(*c);
    auto it = std::find(components_.begin(), components_.end(), c);
    // The slot is nulled, not erased, because loops that index this list may be running further up
    // the call stack.
    if (it != components_.end()) *it = nullptr;
    auto lt = std::find(late_sorted_.begin(), late_sorted_.end(), c);
    if (lt != late_sorted_.end()) *lt = nullptr;
    holes_ = true;
}

void Scene::destroy_object_now(SceneObject* o) {
    // Children first, last child first, then the object's own components.
    while (!o->children_.empty()) destroy_object_now(o->children_.back().get());
    // Components already destroyed on their own return early, so none gets its callbacks twice.
    for (auto it = o->components_.rbegin(); it != o->components_.rend(); ++it) destroy_component_now(it->get());
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->on_object_destroyed(*o);
    auto& list = o->parent_ ? o->parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [o](const auto& p) { return p.get() == o; });
    if (it != list.end()) {
        // Moved out first so that the destructor runs after the erase, when the list is consistent
        // again.
        std::unique_ptr<SceneObject> doomed = std::move(*it);
        list.erase(it);
    }
}

void Scene::flush_destroyed() {
    // on_destroy may request more destroys: loop until quiet.
    while (!destroy_objects_.empty() || !destroy_components_.empty()) {
        // Taking the queue over lets requests made by callbacks collect in the emptied member for
        // the next round.
        auto components = std::move(destroy_components_);
        destroy_components_.clear();
        for (Component* c : components) {
            if (c->destroyed_) continue;
            destroy_component_now(c);
            auto& list = c->owner_->components_;
            auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (it != list.end()) {
                std::unique_ptr<Component> doomed = std::move(*it);
                list.erase(it);
            }
        }
        // Components go before objects: a queued component may belong to a queued object, and its
        // pointer would dangle once that object was freed.
        auto objects = std::move(destroy_objects_);
        destroy_objects_.clear();
        // An object may be queued after its ancestor: skip those already gone.
        for (SceneObject* o : objects) {
            bool inside_other = false;
            for (SceneObject* other : objects)
                if (other != o && o->is_descendant_of(other)) inside_other = true;
            if (!inside_other) destroy_object_now(o);
        }
    }
    if (!holes_)
        return;
    // std::remove keeps the order of the rest, so the late list stays sorted without a rebuild.
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    late_sorted_.erase(std::remove(late_sorted_.begin(), late_sorted_.end(), nullptr), late_sorted_.end());
    holes_ = false;
}

// ---- routines ----------------------------------------------------------------------------

void Scene::start_routine(Component& owner, Routine routine) {
    // An empty routine, or one whose owner is being destroyed, is dropped without running.
    if (!routine.valid() || owner.destroying_) return;
    RoutineEntry e{&owner, std::move(routine), 0.0, 0};
    e.routine.resume(); // runs until its first wait
    if (e.routine.done()) return;
    schedule_routine(e);
    // run_routines() holds a reference into routines_, which growth would invalidate. Pending
    // entries join after the pass, so a routine started before rendering can still catch this
    // frame's end-of-frame pass.
    if (running_routines_) routines_pending_.push_back(std::move(e));
    else routines_.push_back(std::move(e));
}

// Turns the wait recorded in the promise into the frame or time from which the routine is due.
void Scene::schedule_routine(RoutineEntry& e) {
    auto& p = e.routine.promise();
    switch (p.kind) {
    case Routine::WaitKind::Frames:
        // Waits at least one frame: at frame 10, a wait of 3 resumes at frame 13, and a wait of 0
        // at frame 11.
        e.resume_frame = time_.frame_count + (p.frames < 1 ? 1 : p.frames);
        break;
    case Routine::WaitKind::Seconds:
        e.resume_time = time_.time + p.seconds;
        // Even a wait of 0 seconds does not resume before the next frame.
        e.resume_frame = time_.frame_count + 1;
        break;
    default:
        // run_routines() does not read resume_frame for the remaining kinds.
        e.resume_frame = time_.frame_count;
        break;
    }
}

// Clears the owner without erasing, because the call may come from a routine that is running, and
// destroying its coroutine frame then would be undefined. run_routines() skips such entries and
// erases them after its pass.
void Scene::stop_routines(const Component* owner) {
    for (auto& e : routines_)
        if (e.owner == owner) e.owner = nullptr;
    for (auto& e : routines_pending_)
        if (e.owner == owner) e.owner = nullptr;
}

// Runs twice a frame and resumes an entry at most once per pass. A routine that reaches
// WaitEndOfFrame in the first pass continues in the second pass of the same frame.
void Scene::run_routines(bool end_of_frame) {
    running_routines_ = true;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& e = routines_[i];
        if (!e.owner || e.routine.done()) continue;
        auto& p = e.routine.promise();
        bool due = false;
        switch (p.kind) {
        case Routine::WaitKind::EndOfFrame: due = end_of_frame; break;
        case Routine::WaitKind::Frames: due = !end_of_frame && time_.frame_count >= e.resume_frame; break;
        case Routine::WaitKind::Seconds:
            // The small margin absorbs rounding in the summed time: a wait ending at 2.5 is due at
            // 2.4999999995 and does not slip a frame.
            due = !end_of_frame && time_.frame_count >= e.resume_frame && time_.time + 1e-9 >= e.resume_time;
            break;
        // An empty condition is never due, so such a routine waits until it is stopped.
        case Routine::WaitKind::Until: due = !end_of_frame && p.condition && p.condition(); break;
        case Routine::WaitKind::None: due = !end_of_frame; break;
        }
        if (!due) continue;
        e.routine.resume();
        if (!e.routine.done()) schedule_routine(routines_[i]);
    }
    running_routines_ = false;
    // Erasing an entry destroys its coroutine, and with it the locals of a routine stopped midway.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const RoutineEntry& e) { return !e.owner || e.routine.done(); }),
                    routines_.end());
    for (auto& e : routines_pending_) routines_.push_back(std::move(e));
    routines_pending_.clear();
}

// Without a current scene, all three read as zero.
double Time::time() { return Scene::current() ? Scene::current()->time().time : 0.0; }
float Time::delta_time() { return Scene::current() ? Scene::current()->time().delta_time : 0.0f; }
std::int64_t Time::frame_count() { return Scene::current() ? Scene::current()->time().frame_count : 0; }

} // namespace engine
