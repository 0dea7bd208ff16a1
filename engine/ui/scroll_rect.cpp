/*
 * Scrolls a content rectangle behind a view by drag, fling, spring or normalized position. Drag
 * events place the content directly, measured from where the drag began, while step() runs at each
 * late update to spring back, coast, estimate speed and report moves. Both rely on offset() for
 * the correction that makes the content cover the view again. velocity_ is measured while
 * dragging_ is set and spent after the drag, so on_end_drag() leaves it alone.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Resistance of a pull past the bounds: the content follows less and less, never beyond one
// view size however far the finger goes.
float rubber_delta(float over, float view_size) {
    if (!(view_size > 0.0f))
        return 0.0f;
    // The sign follows over. In a view of 100, an over of 40 gives about 18 and one of 100 about
    // 35.
    return (1.0f - 1.0f / (std::abs(over) * 0.55f / view_size + 1.0f)) * view_size *
           (over < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards target reached in about smooth_time (needs dt > 0).
float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt) {
    smooth_time = std::max(0.0001f, smooth_time);
    const float omega = 2.0f / smooth_time;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for any positive dt, so a long frame still
    // decays.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Both sides are true when a rising value passed the target, and both false when a falling one
    // reached or passed it.
    if ((target - current > 0.0f) == (out > target)) { // overshot: stop at the target
        out = target;
        velocity = 0.0f;
    }
    return out;
}

} // namespace

RectTransform* ScrollRect::view() const {
    return viewport ? viewport : scene_object().get_component<RectTransform>();
}

ScrollRect::Bounds ScrollRect::view_bounds() const {
    RectTransform* v = view();
    if (!v)
        return {};
    Rect r = v->rect();
    return {glm::vec2(r.x, r.y), glm::vec2(r.x + r.width, r.y + r.height)};
}

ScrollRect::Bounds ScrollRect::content_bounds() const {
    RectTransform* v = view();
    if (!content || !v)
        return {};
    const glm::mat4 to_view = v->transform().world_to_local();
    Bounds b{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    // Going through world space allows for the content's own scale or rotation; the result is the
    // box around its corners in view coordinates.
    for (const glm::vec3& c : content->world_corners()) {
        glm::vec2 p(to_view * glm::vec4(c, 1.0f));
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    // A content smaller than the view counts as the view's size, placed by its pivot.
    const glm::vec2 excess = view_bounds().size() - b.size();
    const glm::vec2 pivot = content->pivot();
    for (int a = 0; a < 2; ++a)
        if (excess[a] > 0.0f) {
            // A content 60 tall in a view of 100 with a pivot y of 1 is extended by 40 downwards
            // only, so it rests against the top.
            b.min[a] -= excess[a] * pivot[a];
            b.max[a] += excess[a] * (1.0f - pivot[a]);
        }
    return b;
}

// The correction to add after a move by delta; zero on an axis that is locked or still covered.
// With the view at 0 to 100 and the content at 0 to 300, a delta of 20 opens a gap at the left and
// gives -20.
glm::vec2 ScrollRect::offset(glm::vec2 delta) const {
    glm::vec2 off(0.0f);
    if (movement_type == MovementType::Unrestricted || !content)
        return off;
    Bounds c = content_bounds();
    const Bounds v = view_bounds();
    c.min += delta;
    c.max += delta;
    if (horizontal) {
        if (c.min.x > v.min.x)
            off.x = v.min.x - c.min.x;
        else if (c.max.x < v.max.x)
            off.x = v.max.x - c.max.x;
    }
    if (vertical) {
        if (c.max.y < v.max.y)
            off.y = v.max.y - c.max.y;
        else if (c.min.y > v.min.y)
            off.y = v.min.y - c.min.y;
    }
    return off;
}

void ScrollRect::set_content_position(glm::vec2 p) {
    const glm::vec2 now = content->anchored_position();
    if (!horizontal)
        p.x = now.x;
    if (!vertical)
        p.y = now.y;
    // Skipping an unchanged position spares a new layout, and a non-finite one never reaches the
    // content.
    if (p != now && std::isfinite(p.x) && std::isfinite(p.y))
        content->set_anchored_position(p);
}

bool ScrollRect::local_cursor(const PointerEventData& e, glm::vec2& out) const {
    RectTransform* v = view();
    return v && v->screen_point_to_local(e.position, e.camera, out);
}

void ScrollRect::on_initialize_potential_drag(PointerEventData&) {
    if (user_dragging_enabled)
        velocity_ = glm::vec2(0.0f);
}

void ScrollRect::on_begin_drag(PointerEventData& e) {
    if (!user_dragging_enabled || !content || !local_cursor(e, pointer_start_))
        return;
    content_start_ = content->anchored_position();
    // Set only once both starting points are known, since on_drag() works from them.
    dragging_ = true;
}

void ScrollRect::on_drag(PointerEventData& e) {
    if (!dragging_)
        return;
    if (!user_dragging_enabled || !content) {
        dragging_ = false;
        return;
    }
    glm::vec2 cursor;
    if (!local_cursor(e, cursor))
        return;
    // Working from the start of the drag, not the last event, keeps the content tied to the
    // pointer after a pull past the edge.
    glm::vec2 p = content_start_ + (cursor - pointer_start_);
    const glm::vec2 off = offset(p - content->anchored_position());
    p += off;
    // p now rests at the edge, and taking back the damped part lets it go past: pulled 40 beyond
    // in a view of 100, off is -40 and the content ends about 18 beyond.
    if (movement_type == MovementType::Elastic) {
        const glm::vec2 view_size = view_bounds().size();
        if (off.x != 0.0f)
            p.x -= rubber_delta(off.x, view_size.x);
        if (off.y != 0.0f)
            p.y -= rubber_delta(off.y, view_size.y);
    }
    set_content_position(p);
}

void ScrollRect::on_end_drag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::on_disable() {
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::late_update() {
    step(scene().time().delta_time);
}

void ScrollRect::step(float dt) {
    if (!content)
        return;
    // Written as a negation so that NaN is caught too. A zero dt skips the motion but still
    // reports a changed position.
    if (!(dt >= 0.0f) || !std::isfinite(dt))
        dt = 0.0f;
    if (dragging_ && !user_dragging_enabled)
        dragging_ = false;
    const glm::vec2 off = offset(glm::vec2(0.0f));
    if (dt > 0.0f && !dragging_ && (off != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        glm::vec2 p = content->anchored_position();
        for (int a = 0; a < 2; ++a) {
            if (!(a == 0 ? horizontal : vertical)) {
                velocity_[a] = 0.0f;
                continue;
            }
            if (movement_type == MovementType::Elastic && off[a] != 0.0f) {
                float speed = velocity_[a];
                const float target = p[a] + off[a];
                p[a] = smooth_damp(p[a], target, speed, elasticity, dt);
                // The spring only nears its target, so the last bit is snapped. With speeds under
                // 1 zeroed as well, the outer condition can turn false and the content rests.
                if (std::abs(p[a] - target) < 0.01f)
                    p[a] = target;
                velocity_[a] = std::abs(speed) < 1.0f ? 0.0f : speed;
            } else if (inertia) {
                // The rate applies per second whatever the frame length: at 0.25, a speed of 100
                // falls to 50 after half a second.
                velocity_[a] *= std::pow(std::clamp(deceleration_rate, 0.0f, 1.0f), dt);
                if (std::abs(velocity_[a]) < 1.0f)
                    velocity_[a] = 0.0f;
                p[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0.0f;
            }
        }
        if (movement_type == MovementType::Clamped)
            p += offset(p - content->anchored_position());
        set_content_position(p);
    }
    const glm::vec2 now = content->anchored_position();
    if (dragging_ && inertia && dt > 0.0f) {
        const glm::vec2 v = (now - prev_position_) / dt;
        // The blend evens out jerky pointer moves: at dt = 0.02 it goes a fifth of the way to the
        // new speed, from 0.1 up all the way.
        velocity_ = velocity_ + (v - velocity_) * std::min(dt * 10.0f, 1.0f);
    }
    if (!has_prev_ || now != prev_position_) {
        // The first step only records the position. prev_position_ then takes the value read
        // before the callback, so a move made inside it is reported at the next step.
        if (has_prev_ && value_changed)
            value_changed(normalized_position());
        prev_position_ = now;
        has_prev_ = true;
    }
}

glm::vec2 ScrollRect::normalized_position() const {
    const Bounds c = content_bounds(), v = view_bounds();
    glm::vec2 n(0.0f);
    for (int a = 0; a < 2; ++a) {
        // 0 is the left or lower end and 1 the right or upper: content from -50 to 250 in a view
        // of 0 to 100 hides 200 and gives 0.25.
        const float hidden = c.size()[a] - v.size()[a];
        if (hidden <= 0.0f)
            n[a] = v.min[a] > c.min[a] ? 1.0f : 0.0f;
        else
            n[a] = (v.min[a] - c.min[a]) / hidden;
    }
    return n;
}

void ScrollRect::set_normalized(int a, float value) {
    if (!content || !std::isfinite(value))
        return;
    const Bounds c = content_bounds(), v = view_bounds();
    const float hidden = c.size()[a] - v.size()[a];
    // The inverse of normalized_position(): with 200 hidden and the view starting at 0, a value of
    // 0.25 wants the content to start at -50.
    const float delta = (v.min[a] - value * hidden) - c.min[a];
    if (std::abs(delta) <= 0.01f)
        return;
    glm::vec2 p = content->anchored_position();
    p[a] += delta;
    // Does not go through set_content_position(), so an axis closed to dragging can still be set
    // from code.
    content->set_anchored_position(p);
    velocity_[a] = 0.0f;
}

void ScrollRect::set_normalized_position(glm::vec2 p) {
    set_normalized(0, p.x);
    set_normalized(1, p.y);
}
void ScrollRect::set_horizontal_normalized_position(float v) {
    set_normalized(0, v);
}
void ScrollRect::set_vertical_normalized_position(float v) {
    set_normalized(1, v);
}

} // namespace engine
