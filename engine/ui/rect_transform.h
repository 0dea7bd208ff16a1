#pragma once
// A user-interface rectangle on a scene object, laid out inside its parent's rectangle.
//
// Anchors (0..1 of the parent's rectangle) give the anchor area; the rectangle's size is the
// anchor area's size plus size_delta; its pivot (0..1 of its own rectangle) sits at the anchor
// reference point, lerp(anchor_min, anchor_max, pivot) of the parent, plus anchored_position.
// Offsets are the distances of the rectangle's lower-left and upper-right corners from the
// anchor area's corners. The rectangle is written to the object's local x, y (z is left alone);
// a move of the local position made elsewhere (a tween, a re-parenting that keeps the world
// placement) is adopted into anchored_position when the rectangle is next read or laid out.
//
// A RectTransform whose parent object has none is a root: its size is size_delta and its
// reference point is the local origin.
#include "engine/platform/screen.h"
#include "engine/scene/component.h"

#include <array>
#include <glm/glm.hpp>

namespace engine {

class Camera;

class RectTransform : public Component {
public:
    enum class Edge { Left, Right, Bottom, Top };
    enum class Axis { Horizontal = 0, Vertical = 1 };

    glm::vec2 anchor_min() const { return anchor_min_; }
    glm::vec2 anchor_max() const { return anchor_max_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 size_delta() const { return size_delta_; }
    glm::vec2 anchored_position() const;
    glm::vec2 offset_min() const;
    glm::vec2 offset_max() const;

    void set_anchor_min(glm::vec2 v);
    void set_anchor_max(glm::vec2 v);
    void set_anchors(glm::vec2 min, glm::vec2 max);
    // The anchored position stays, so the rectangle moves around its new pivot.
    void set_pivot(glm::vec2 v);
    void set_size_delta(glm::vec2 v);
    void set_anchored_position(glm::vec2 v);
    void set_offset_min(glm::vec2 v);
    void set_offset_max(glm::vec2 v);

    // Anchors both ends of the axis to the edge; the rectangle is inset from it and sized.
    void set_inset_and_size_from_parent_edge(Edge edge, float inset, float size);
    // Size along the axis for the current anchors (size_delta absorbs the anchor area).
    void set_size_with_current_anchors(Axis axis, float size);

    struct Layout {
        glm::vec2 anchor_min, anchor_max, pivot, size_delta, anchored_position;
    };
    // Every field at once, then the subtree laid out in one pass that hands each rectangle to
    // its children: the same placement as the setters one by one, without looking up the
    // parent chain again for every object.
    void set_layout(const Layout& layout);

    // The rectangle in local coordinates (the pivot at the origin).
    Rect rect() const;
    glm::vec2 size() const;
    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec3, 4> world_corners() const;
    std::array<glm::vec3, 4> local_corners() const;

    // The parent's rectangle, or null for a root.
    RectTransform* parent_rect() const;

    // Where the screen point's ray (through camera; null: the screen point is a world x, y)
    // meets this rectangle's plane, in local coordinates. False when the ray misses the plane.
    bool screen_point_to_local(glm::vec2 screen, const Camera* camera, glm::vec2& local) const;
    // Whether a screen point falls inside the rectangle.
    bool contains_screen_point(glm::vec2 screen, const Camera* camera) const;

    // Writes the layout to the local position (x, y); done for the whole tree every frame by
    // the canvas, and at once for the subtree by every setter.
    void apply();
    void apply_subtree();

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    void adopt_moves() const;
    glm::vec2 parent_size() const;
    glm::vec2 reference_point() const;
    // apply_subtree with the parent's rectangle known (null: a root).
    void apply_subtree_in(const Rect* parent);

    glm::vec2 anchor_min_{0.5f, 0.5f};
    glm::vec2 anchor_max_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 size_delta_{100.0f, 100.0f};
    mutable glm::vec2 anchored_position_{0.0f};
    mutable glm::vec2 written_{0.0f}; // the local x, y last written
};

} // namespace engine
