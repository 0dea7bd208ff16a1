#pragma once
// A drag-scrolled view: the content rectangle moves inside the viewport (this object's own
// rectangle when none is set) by drags, keeps going with inertia after a fling, slowing by
// deceleration_rate per second, and — with Elastic movement — may be pulled past its bounds
// against a rubber-band resistance, springing back over about `elasticity` seconds once let go.
// Clamped keeps it inside its bounds; Unrestricted lets it go anywhere. A content smaller than
// the viewport rests where its pivot puts it.
//
// Normalised position: 0 when the content's left (bottom) edge meets the viewport's, 1 when its
// right (top) edge does. Velocity is in canvas units per second. value_changed is called with the
// normalised position in every late update that moved the content. Content and viewport must be
// this object or below it.
#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"

#include <functional>
#include <glm/glm.hpp>

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr; // null: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movement_type = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float deceleration_rate = 0.135f; // fraction of the speed kept after one second
    // Drag events move the content only while set.
    bool user_dragging_enabled = true;
    std::function<void(glm::vec2)> value_changed;

    glm::vec2 velocity() const { return velocity_; }
    void set_velocity(glm::vec2 v) { velocity_ = v; }
    void stop_movement() { velocity_ = glm::vec2(0.0f); }
    bool dragging() const { return dragging_; }

    glm::vec2 normalized_position() const;
    float horizontal_normalized_position() const { return normalized_position().x; }
    float vertical_normalized_position() const { return normalized_position().y; }
    void set_normalized_position(glm::vec2 p);
    void set_horizontal_normalized_position(float v);
    void set_vertical_normalized_position(float v);

    void on_initialize_potential_drag(PointerEventData& e) override;
    void on_begin_drag(PointerEventData& e) override;
    void on_drag(PointerEventData& e) override;
    void on_end_drag(PointerEventData& e) override;

    // The inertia and spring step over dt seconds (late_update runs it with the frame's time).
    void step(float dt);

protected:
    void on_disable() override;
    bool wants_update() const override { return false; }
    void late_update() override;

private:
    struct Bounds {
        glm::vec2 min{0.0f}, max{0.0f};
        glm::vec2 size() const { return max - min; }
    };
    RectTransform* view() const;
    Bounds view_bounds() const;
    Bounds content_bounds() const;
    glm::vec2 offset(glm::vec2 delta) const;
    void set_content_position(glm::vec2 p);
    void set_normalized(int axis, float value);
    bool local_cursor(const PointerEventData& e, glm::vec2& out) const;

    glm::vec2 velocity_{0.0f};
    glm::vec2 pointer_start_{0.0f};
    glm::vec2 content_start_{0.0f};
    glm::vec2 prev_position_{0.0f};
    bool dragging_ = false;
    bool has_prev_ = false;
};

} // namespace engine
