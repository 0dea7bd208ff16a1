#pragma once
// Turns the platform's touch list (the mouse arrives there as finger 0) into pointer events on
// the elements of the enabled canvases, once per frame in its update.
//
// Per finger: Began → the topmost element under it takes pointer-down (bubbling to the nearest
// ancestor that handles it, else to the nearest click handler) and becomes the selected object;
// the nearest drag handler is told a drag may start. Moving drag_threshold pixels from the press
// begins the drag there; from then on the press is released (pointer-up, no click) and the drag
// handler hears drag every frame the finger moves, then end-drag. Ended or Canceled (or a finger
// that left the list) → pointer-up, click when the finger is still over the pressed object and
// did not drag, end-drag when it did.
//
// Objects the system remembers (pressed, dragged, selected) get a small watch component that
// makes it forget them when they are destroyed.
#include "engine/platform/touches.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"

#include <array>
#include <vector>

namespace engine {

class Graphic;

class EventSystem : public Component {
public:
    float drag_threshold = 10.0f; // pixels

    ~EventSystem() override;

    // The topmost element (raycast target, inside its masks, active, drawn last, on the highest
    // canvas) under a screen point; null when there is none.
    Graphic* raycast(glm::vec2 screen);
    // Every element under the point, topmost first.
    void raycast_all(glm::vec2 screen, std::vector<Graphic*>& out);

    SceneObject* selected() const { return selected_; }
    void set_selected(SceneObject* object);

    // The state of a finger that is down (null when it is not).
    const PointerEventData* pointer(int finger_id) const;

    // Processes a touch list now (update() does it with the platform's).
    void process(std::span<const Touch> touches);

    // Forgets an object that is going away (done by the watch components).
    void forget(const SceneObject* object);

protected:
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
    void update() override;
    bool wants_late_update() const override { return false; }

private:
    struct Pointer {
        bool down = false;
        bool seen = false;
        PointerEventData data;
    };
    Pointer* find(int finger_id);
    Pointer* claim(int finger_id);
    void press(Pointer& p);
    void move(Pointer& p);
    void release(Pointer& p);
    SceneObject* target_at(glm::vec2 screen, const Camera*& camera);
    void watch(SceneObject* object);
    void unregister();

    std::array<Pointer, Touches::MaxTouches> pointers_{};
    std::vector<Graphic*> hits_;
    SceneObject* selected_ = nullptr;
    bool registered_ = false;
};

} // namespace engine
