#pragma once
// Pointer events and the interfaces that receive them. A component implements the interfaces
// it cares about; the event system sends an event to the first object, from the one under the
// pointer up through its ancestors, that has an enabled component taking it, and there to every
// such component (so a scroll list and a component beside it hear the same drags).
#include <glm/glm.hpp>

namespace engine {

class Camera;
class SceneObject;

struct PointerEventData {
    int pointer_id = 0;
    glm::vec2 position{0.0f};             // screen pixels, origin at the lower left
    glm::vec2 delta{0.0f};                // since the last event of this pointer
    glm::vec2 press_position{0.0f};       // where it went down
    const Camera* camera = nullptr;       // of the canvas it went down on (null: world units)
    SceneObject* target = nullptr;        // the topmost element under the pointer now
    SceneObject* pointer_press = nullptr; // took the press (cleared when a drag takes over)
    SceneObject* pointer_drag = nullptr;  // takes the drag
    bool dragging = false;
    bool eligible_for_click = false;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void on_pointer_down(PointerEventData& e) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void on_pointer_up(PointerEventData& e) = 0;
};
// Up on the object that took the down, with no drag in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void on_pointer_click(PointerEventData& e) = 0;
};
// At the press, to the object that would take a drag (a scroll list stops its fling).
class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void on_initialize_potential_drag(PointerEventData& e) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void on_begin_drag(PointerEventData& e) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void on_drag(PointerEventData& e) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void on_end_drag(PointerEventData& e) = 0;
};

} // namespace engine
