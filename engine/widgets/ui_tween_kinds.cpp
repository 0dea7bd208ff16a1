/*
 * Starts tweens for UI properties in the Tweens of the object's own scene, each from the value the
 * object has at the time of the call. The setters capture nothing and reach the object through the
 * void pointer they are handed.
 */
#include "engine/widgets/ui_tween_kinds.h"

#include "engine/anim/tweens.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::tween {

Tween anchored_move(RectTransform& r, const glm::vec2& to, float duration) {
    return Tweens::of(r.scene()).to<glm::vec2>(
        {&r, TweenProperty::AnchoredPosition, &r}, r.anchored_position(), to, duration,
        [](void* o, const glm::vec2& v) { static_cast<RectTransform*>(o)->set_anchored_position(v); });
}

Tween anchored_move_x(RectTransform& r, float to, float duration) {
    return Tweens::of(r.scene()).to<float>({&r, TweenProperty::AnchoredPositionX, &r},
                                           r.anchored_position().x, to, duration,
                                           [](void* o, const float& x) {
                                               auto* rect = static_cast<RectTransform*>(o);
                                               // y is read again at each step, so changes made to
                                               // it meanwhile are kept.
                                               rect->set_anchored_position({x, rect->anchored_position().y});
                                           });
}

Tween graphic_color(Graphic& g, const Color& to, float duration) {
    // Interpolates all four channels, so alpha moves along with the colour.
    return Tweens::of(g.scene()).to<glm::vec4>(
        {&g, TweenProperty::Color, &g}, g.color.vec4(), to.vec4(), duration,
        [](void* o, const glm::vec4& v) { static_cast<Graphic*>(o)->color = Color::from(v); });
}

Tween graphic_alpha(Graphic& g, float to, float duration) {
    // Writes alpha alone, leaving red, green and blue free to change during the fade.
    return Tweens::of(g.scene()).to<float>(
        {&g, TweenProperty::Alpha, &g}, g.color.a, to, duration,
        [](void* o, const float& a) { static_cast<Graphic*>(o)->color.a = a; });
}

} // namespace engine::tween
