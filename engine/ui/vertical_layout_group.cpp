/*
 * Walks the children in order with a running distance y from the top edge, pinning each one
 * through place(), then stores the total and, if asked, resizes its own rectangle to it. Children
 * that are inactive or have no RectTransform take up neither height nor spacing.
 */
#include "engine/ui/vertical_layout_group.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Setters re-lay the subtree, so unchanged values are left alone.
void place(RectTransform& r, RectTransform::Edge edge, float inset, float size) {
    const int axis = edge == RectTransform::Edge::Top || edge == RectTransform::Edge::Bottom ? 1 : 0;
    const float anchor = edge == RectTransform::Edge::Top || edge == RectTransform::Edge::Right ? 1.0f : 0.0f;
    const bool end = anchor == 1.0f;
    // The anchored position this placement should produce, for the comparison below: Top with
    // inset 10, size 40 and pivot 0.5 gives -10 - 20 = -30.
    const float pos = end ? -inset - size * (1.0f - r.pivot()[axis]) : inset + size * r.pivot()[axis];
    if (r.anchor_min()[axis] == anchor && r.anchor_max()[axis] == anchor && r.size_delta()[axis] == size &&
        r.anchored_position()[axis] == pos)
        return;
    r.set_inset_and_size_from_parent_edge(edge, inset, size);
}

} // namespace

void VerticalLayoutGroup::layout() {
    RectTransform* self = scene_object().get_component<RectTransform>();
    if (!self)
        return;
    SceneObject& o = scene_object();
    float y = padding_top;
    int placed = 0;
    const float width = self->size().x - padding_left - padding_right;
    for (std::size_t i = 0; i < o.child_count(); ++i) {
        SceneObject* c = o.child(i);
        RectTransform* r = c->active_self() ? c->get_component<RectTransform>() : nullptr;
        if (!r)
            continue;
        // Spacing goes only between placed children, so the first adds none.
        if (placed++)
            y += spacing;
        const float h = r->size().y;
        place(*r, RectTransform::Edge::Top, y, h);
        if (control_child_width) {
            place(*r, RectTransform::Edge::Left, padding_left, width);
        } else {
            const float w = r->size().x;
            // Negative when the child is wider than the padded width; centred, it then overhangs
            // both sides equally.
            const float free = width - w;
            const float x = padding_left + (alignment == Alignment::Left    ? 0.0f
                                            : alignment == Alignment::Right ? free
                                                                            : free * 0.5f);
            place(*r, RectTransform::Edge::Left, x, w);
        }
        y += h;
    }
    // Paddings of 10, spacing 5 and heights 40 and 50 give 10 + 40 + 5 + 50 + 10 = 115. With no
    // children only the paddings remain.
    content_height_ = y + padding_bottom;
    if (fit_height && self->size().y != content_height_)
        self->set_size_with_current_anchors(RectTransform::Axis::Vertical, content_height_);
}

} // namespace engine
