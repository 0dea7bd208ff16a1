/*
 * Computes where a rectangle sits from its parent's rectangle and writes the result to the
 * object's local x and y. Sizes are not stored: size() and rect() walk up the parent chain at each
 * call, while set_layout() works downwards and passes each rectangle along. The setters first call
 * adopt_moves(), then change their fields and lay out again. written_ holds the last position
 * layout wrote, so a difference from the local position means that something else moved the
 * object.
 */
#include "engine/ui/rect_transform.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

#include <cmath>

namespace engine {

RectTransform* RectTransform::parent_rect() const {
    SceneObject* p = scene_object().parent();
    return p ? p->get_component<RectTransform>() : nullptr;
}

// With written_ at (10, 0) and the local position now at (15, 0), anchored_position_ grows by (5,
// 0). Const getters call this too, hence the mutable fields.
void RectTransform::adopt_moves() const {
    const glm::vec3& local = transform().local_position;
    glm::vec2 now(local.x, local.y);
    if (now != written_) {
        anchored_position_ += now - written_;
        written_ = now;
    }
}

glm::vec2 RectTransform::parent_size() const {
    RectTransform* p = parent_rect();
    return p ? p->size() : glm::vec2(0.0f);
}

glm::vec2 RectTransform::reference_point() const {
    RectTransform* p = parent_rect();
    if (!p)
        return glm::vec2(0.0f);
    Rect r = p->rect();
    glm::vec2 size(r.width, r.height);
    // Anchors 0.25 and 0.75 with a pivot of 0 give 0.25; in a parent spanning -100 to 100 that is
    // -50.
    glm::vec2 anchor = anchor_min_ + (anchor_max_ - anchor_min_) * pivot_;
    return glm::vec2(r.x, r.y) + size * anchor;
}

glm::vec2 RectTransform::size() const {
    RectTransform* p = parent_rect();
    // A parent 200 wide, anchors 0 and 1 and a size_delta of -20 give a width of 180.
    glm::vec2 area = p ? p->size() * (anchor_max_ - anchor_min_) : glm::vec2(0.0f);
    return area + size_delta_;
}

Rect RectTransform::rect() const {
    glm::vec2 s = size();
    return Rect{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

glm::vec2 RectTransform::anchored_position() const {
    adopt_moves();
    return anchored_position_;
}

// The pivot splits size_delta_ between the two corners: -20 with a pivot of 0.5 and an anchored
// position of 0 gives offsets of 10 and -10.
glm::vec2 RectTransform::offset_min() const {
    return anchored_position() - size_delta_ * pivot_;
}
glm::vec2 RectTransform::offset_max() const {
    return anchored_position() + size_delta_ * (glm::vec2(1.0f) - pivot_);
}

void RectTransform::set_anchor_min(glm::vec2 v) {
    adopt_moves();
    anchor_min_ = v;
    apply_subtree();
}
void RectTransform::set_anchor_max(glm::vec2 v) {
    adopt_moves();
    anchor_max_ = v;
    apply_subtree();
}
void RectTransform::set_anchors(glm::vec2 min, glm::vec2 max) {
    adopt_moves();
    anchor_min_ = min;
    anchor_max_ = max;
    apply_subtree();
}
void RectTransform::set_pivot(glm::vec2 v) {
    adopt_moves();
    pivot_ = v;
    apply_subtree();
}
void RectTransform::set_size_delta(glm::vec2 v) {
    adopt_moves();
    size_delta_ = v;
    apply_subtree();
}
void RectTransform::set_anchored_position(glm::vec2 v) {
    // Adopting first settles any outside move, so that apply() does not add it on top of v.
    adopt_moves();
    anchored_position_ = v;
    apply(); // children are placed relative to this rectangle, which only moved
}

// Moves the lower-left corner by d and keeps the upper-right one still. With a size_delta of 100,
// a pivot of 0.5 and an anchored position of 0, going from -50 to -30 gives d = 20, size_delta 80
// and position 10, so the upper-right offset stays 50.
void RectTransform::set_offset_min(glm::vec2 v) {
    adopt_moves();
    glm::vec2 d = v - (anchored_position_ - size_delta_ * pivot_);
    size_delta_ -= d;
    anchored_position_ += d * (glm::vec2(1.0f) - pivot_);
    apply_subtree();
}

// The mirror case: the size grows by d, and moving the pivot by its share of d keeps the
// lower-left corner still.
void RectTransform::set_offset_max(glm::vec2 v) {
    adopt_moves();
    glm::vec2 d = v - (anchored_position_ + size_delta_ * (glm::vec2(1.0f) - pivot_));
    size_delta_ += d;
    anchored_position_ += d * pivot_;
    apply_subtree();
}

void RectTransform::set_inset_and_size_from_parent_edge(Edge edge, float inset, float size) {
    adopt_moves();
    const int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    anchor_min_[axis] = anchor;
    anchor_max_[axis] = anchor;
    size_delta_[axis] = size;
    // With both anchors on the edge, size_delta_ is the whole size. For the right edge, inset 10,
    // size 50 and pivot 0.5 give -35, which puts the right side at -10.
    anchored_position_[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    apply_subtree();
}

void RectTransform::set_size_with_current_anchors(Axis axis, float size) {
    adopt_moves();
    const int a = static_cast<int>(axis);
    // In a parent 200 wide with anchors 0.5 apart, a size of 150 needs a size_delta_ of 50; a root
    // has no anchor area and takes the size as it is.
    size_delta_[a] = size - parent_size()[a] * (anchor_max_[a] - anchor_min_[a]);
    apply_subtree();
}

void RectTransform::set_layout(const Layout& l) {
    adopt_moves();
    anchor_min_ = l.anchor_min;
    anchor_max_ = l.anchor_max;
    pivot_ = l.pivot;
    size_delta_ = l.size_delta;
    anchored_position_ = l.anchored_position;
    if (RectTransform* p = parent_rect()) {
        const Rect r = p->rect();
        apply_subtree_in(&r);
    } else {
        apply_subtree_in(nullptr);
    }
}

std::array<glm::vec3, 4> RectTransform::local_corners() const {
    Rect r = rect();
    return {glm::vec3(r.x, r.y, 0.0f), glm::vec3(r.x, r.y + r.height, 0.0f),
            glm::vec3(r.x + r.width, r.y + r.height, 0.0f), glm::vec3(r.x + r.width, r.y, 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::world_corners() const {
    auto c = local_corners();
    glm::mat4 m = transform().local_to_world();
    for (auto& p : c)
        p = glm::vec3(m * glm::vec4(p, 1.0f));
    return c;
}

void RectTransform::apply() {
    adopt_moves();
    glm::vec2 p = reference_point() + anchored_position_;
    transform().local_position.x = p.x;
    transform().local_position.y = p.y;
    // Must match what was just written, or the next adopt_moves() would take this layout for an
    // outside move.
    written_ = p;
}

void RectTransform::apply_subtree() {
    apply();
    SceneObject& o = scene_object();
    // A child without a RectTransform ends the descent: rectangles directly below it are roots,
    // which do not depend on this one.
    for (std::size_t i = 0; i < o.child_count(); ++i)
        if (auto* r = o.child(i)->get_component<RectTransform>())
            r->apply_subtree();
}

void RectTransform::apply_subtree_in(const Rect* parent) {
    // The arithmetic of apply(), rect() and size() with the parent's rectangle given.
    adopt_moves();
    glm::vec2 ref(0.0f), area(0.0f);
    if (parent) {
        const glm::vec2 size(parent->width, parent->height);
        const glm::vec2 anchor = anchor_min_ + (anchor_max_ - anchor_min_) * pivot_;
        ref = glm::vec2(parent->x, parent->y) + size * anchor;
        area = size * (anchor_max_ - anchor_min_);
    }
    const glm::vec2 p = ref + anchored_position_;
    transform().local_position.x = p.x;
    transform().local_position.y = p.y;
    written_ = p;
    const glm::vec2 s = area + size_delta_;
    const Rect own{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
    SceneObject& o = scene_object();
    if (o.child_count() == 0)
        return;
    // Children lay out in the object's first live rectangle, which is this one but for a
    // rectangle on its way out.
    const bool theirs = o.get_component<RectTransform>() == this;
    for (std::size_t i = 0; i < o.child_count(); ++i)
        if (auto* r = o.child(i)->get_component<RectTransform>()) {
            if (theirs)
                r->apply_subtree_in(&own);
            else
                r->apply_subtree();
        }
}

bool RectTransform::screen_point_to_local(glm::vec2 screen, const Camera* camera, glm::vec2& local) const {
    // Without a camera the point is a world x, y looked at along +z.
    glm::vec3 origin(screen, 0.0f), direction(0.0f, 0.0f, 1.0f);
    if (camera)
        camera->screen_point_to_ray(screen, origin, direction);
    glm::mat4 to_local = transform().world_to_local();
    glm::vec3 o = glm::vec3(to_local * glm::vec4(origin, 1.0f));
    // With w = 0 the translation is left out, as a direction has no position. In local space the
    // rectangle's plane is z = 0, which t below solves for.
    glm::vec3 d = glm::vec3(to_local * glm::vec4(direction, 0.0f));
    if (std::abs(d.z) < 1e-12f)
        return false;
    float t = -o.z / d.z;
    glm::vec3 hit = o + d * t;
    local = glm::vec2(hit.x, hit.y);
    // local has been written even when this returns false.
    return std::isfinite(local.x) && std::isfinite(local.y);
}

bool RectTransform::contains_screen_point(glm::vec2 screen, const Camera* camera) const {
    glm::vec2 p;
    if (!screen_point_to_local(screen, camera, p))
        return false;
    Rect r = rect();
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

} // namespace engine
