/*
 * Turns a touch list into pointer calls on scene objects, with one slot per finger that is down.
 * Each touch finds or claims its slot, then goes through press, move and release, which look up
 * the topmost graphic and climb its parents to a handler. The slot's event data carries the
 * pressed and dragged objects from one frame to the next. Objects stored this way get a watch
 * component, which clears the stored pointers in every registered event system when the object is
 * destroyed.
 */
#include "engine/ui/event_system.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<EventSystem*>& registry() {
    static std::vector<EventSystem*> r;
    return r;
}

// Makes every event system forget its object when the object is destroyed.
class PointerWatch : public Component {
protected:
    void on_destroy() override {
        for (EventSystem* s : registry())
            s->forget(&scene_object());
    }
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

template <typename H> bool handles(const SceneObject& o) {
    for (std::size_t i = 0; i < o.component_count(); ++i) {
        Component* c = o.component(i);
        if (dynamic_cast<H*>(c) && c->is_active_and_enabled())
            return true;
    }
    return false;
}

// Starts with o itself, so the nearest handler wins; objects whose matching components are all
// disabled are passed over. Null in gives null out.
template <typename H> SceneObject* handler_of(SceneObject* o) {
    for (; o; o = o->parent())
        if (handles<H>(*o))
            return o;
    return nullptr;
}

// Calls f on every enabled component of o taking the event; reads the count at each step, so
// handlers may add components.
template <typename H, typename F> void execute(SceneObject* o, F f) {
    if (!o)
        return;
    for (std::size_t i = 0; i < o->component_count(); ++i) {
        Component* c = o->component(i);
        if (auto* h = dynamic_cast<H*>(c); h && c->is_active_and_enabled())
            f(*h);
    }
}

} // namespace

EventSystem::~EventSystem() {
    unregister();
}

void EventSystem::on_enable() {
    if (!registered_)
        registry().push_back(this);
    registered_ = true;
}
// Does not leave the registry: remembered objects may be destroyed while the system is disabled,
// and forget must still reach it.
void EventSystem::on_disable() {
    // Fingers held now are let go, so no handler waits for an up that never comes.
    for (Pointer& p : pointers_)
        if (p.down)
            release(p);
}
void EventSystem::on_destroy() {
    unregister();
}

void EventSystem::unregister() {
    if (!registered_)
        return;
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    registered_ = false;
}

void EventSystem::update() {
    process(Touches::get());
}

void EventSystem::forget(const SceneObject* o) {
    if (selected_ == o)
        selected_ = nullptr;
    for (Pointer& p : pointers_) {
        if (p.data.target == o)
            p.data.target = nullptr;
        if (p.data.pointer_press == o)
            p.data.pointer_press = nullptr;
        if (p.data.pointer_drag == o)
            p.data.pointer_drag = nullptr;
    }
}

// One watch per object is enough, since it notifies every event system in the registry.
void EventSystem::watch(SceneObject* o) {
    if (o && !o->get_component<PointerWatch>())
        o->add_component<PointerWatch>();
}

void EventSystem::set_selected(SceneObject* o) {
    watch(o);
    selected_ = o;
}

const PointerEventData* EventSystem::pointer(int finger_id) const {
    for (const Pointer& p : pointers_)
        if (p.down && p.data.pointer_id == finger_id)
            return &p.data;
    return nullptr;
}

EventSystem::Pointer* EventSystem::find(int finger_id) {
    for (Pointer& p : pointers_)
        if (p.down && p.data.pointer_id == finger_id)
            return &p;
    return nullptr;
}

// Takes the first free slot and wipes what the last finger left in it. Returns null when all slots
// are in use, and process then ignores the finger.
EventSystem::Pointer* EventSystem::claim(int finger_id) {
    for (Pointer& p : pointers_)
        if (!p.down) {
            p = Pointer{};
            p.down = true;
            p.data.pointer_id = finger_id;
            return &p;
        }
    return nullptr;
}

// hits_ comes bottom first, so its last entry is topmost. The first canvas with a hit ends the
// search and supplies the camera, which stays as passed when nothing is hit; raycast() relies on
// hits_ being left filled.
SceneObject* EventSystem::target_at(glm::vec2 screen, const Camera*& camera) {
    auto canvases = Canvas::enabled_canvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        hits_.clear();
        (*it)->raycast(screen, hits_);
        if (!hits_.empty()) {
            camera = (*it)->live_camera();
            return &hits_.back()->scene_object();
        }
    }
    return nullptr;
}

Graphic* EventSystem::raycast(glm::vec2 screen) {
    const Camera* camera = nullptr;
    SceneObject* o = target_at(screen, camera);
    return o ? hits_.back() : nullptr;
}

void EventSystem::raycast_all(glm::vec2 screen, std::vector<Graphic*>& out) {
    out.clear();
    auto canvases = Canvas::enabled_canvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        hits_.clear();
        (*it)->raycast(screen, hits_);
        out.insert(out.end(), hits_.rbegin(), hits_.rend());
    }
}

void EventSystem::process(std::span<const Touch> touches) {
    for (Pointer& p : pointers_)
        p.seen = false;
    for (const Touch& t : touches) {
        Pointer* p = find(t.finger_id);
        // An unknown finger that is already moving or resting counts as a new press.
        if (!p && t.phase != TouchPhase::Began && t.phase != TouchPhase::Moved &&
            t.phase != TouchPhase::Stationary)
            continue; // an end for a finger never seen down
        const bool fresh = !p;
        if (fresh && !(p = claim(t.finger_id)))
            continue;
        p->seen = true;
        // Must come before position is overwritten: from x 100 to 112 the delta is 12.
        p->data.delta = fresh ? glm::vec2(0.0f) : t.position - p->data.position;
        p->data.position = t.position;
        if (fresh)
            press(*p);
        else if (t.phase == TouchPhase::Began) { // a new press before the last one was seen to end
            // Releasing frees the slot, so claim finds at least this one for the new press.
            release(*p);
            if ((p = claim(t.finger_id))) {
                p->seen = true;
                p->data.position = t.position;
                press(*p);
            }
            continue;
        }
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // Updates the target to the lift point first, since release compares it with the
            // pressed object to decide on a click.
            move(*p);
            release(*p);
        } else if (!fresh) {
            move(*p);
        }
    }
    // A finger that left the list without an end is let go.
    for (Pointer& p : pointers_)
        if (p.down && !p.seen)
            release(p);
}

void EventSystem::press(Pointer& p) {
    PointerEventData& e = p.data;
    e.press_position = e.position;
    e.delta = glm::vec2(0.0f);
    e.camera = nullptr;
    e.target = target_at(e.position, e.camera);
    e.dragging = false;
    e.eligible_for_click = true;
    watch(e.target);
    SceneObject* pressed = handler_of<PointerDownHandler>(e.target);
    // The pressed object is the nearest pointer-down handler even when a different ancestor
    // handles clicks; release then sends no click, as the two must be the same object.
    if (pressed) {
        e.pointer_press = pressed;
        execute<PointerDownHandler>(pressed, [&](PointerDownHandler& h) { h.on_pointer_down(e); });
    } else {
        e.pointer_press = handler_of<PointerClickHandler>(e.target);
    }
    watch(e.pointer_press);
    // Pressing where nothing takes the press clears the selection.
    set_selected(e.pointer_press);
    e.pointer_drag = handler_of<DragHandler>(e.target);
    watch(e.pointer_drag);
    execute<InitializePotentialDragHandler>(
        e.pointer_drag, [&](InitializePotentialDragHandler& h) { h.on_initialize_potential_drag(e); });
}

void EventSystem::move(Pointer& p) {
    PointerEventData& e = p.data;
    const Camera* camera = nullptr;
    e.target = target_at(e.position, camera);
    watch(e.target);
    if (!e.pointer_drag)
        return;
    if (!e.dragging) {
        const glm::vec2 d = e.position - e.press_position;
        // Compared as squares: a move of (6, 8) gives 100, which meets a threshold of 10 and
        // starts the drag.
        if (glm::dot(d, d) < drag_threshold * drag_threshold)
            return;
        execute<BeginDragHandler>(e.pointer_drag, [&](BeginDragHandler& h) { h.on_begin_drag(e); });
        e.dragging = true;
    }
    // A drag taken by another object ends the press early. pointer_press is cleared before the
    // handlers run, so release sends no second pointer-up. An object that is both pressed and
    // dragged keeps its press and can still be clicked.
    if (e.pointer_press && e.pointer_press != e.pointer_drag) {
        SceneObject* pressed = e.pointer_press;
        e.pointer_press = nullptr;
        execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.on_pointer_up(e); });
    }
    if (e.pointer_press != e.pointer_drag)
        e.eligible_for_click = false;
    // A resting finger sends no drag calls.
    if (e.delta != glm::vec2(0.0f))
        execute<DragHandler>(e.pointer_drag, [&](DragHandler& h) { h.on_drag(e); });
}

// The order is up, click, end-drag. The slot is marked free before the handlers run, so pointer()
// no longer reports this finger to them.
void EventSystem::release(Pointer& p) {
    PointerEventData& e = p.data;
    p.down = false;
    SceneObject* pressed = e.pointer_press;
    execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.on_pointer_up(e); });
    if (pressed && e.eligible_for_click && handler_of<PointerClickHandler>(e.target) == pressed)
        execute<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.on_pointer_click(e); });
    if (e.pointer_drag && e.dragging)
        execute<EndDragHandler>(e.pointer_drag, [&](EndDragHandler& h) { h.on_end_drag(e); });
    e.pointer_press = nullptr;
    e.pointer_drag = nullptr;
    e.target = nullptr;
    e.dragging = false;
}

} // namespace engine
