/*
 * Slides a rectangle between its original position and a place one full size away on a chosen
 * side. The show, hide and toggle methods all go through Move, which activates the object, works
 * out the target, then jumps or tweens there and finishes with the callback and an optional
 * deactivation. A single tween handle is shared by all moves, so a new one replaces the one in
 * progress. isShowing holds the latest intent, and the finishing step reads it.
 */
#include "ui/modal_animation.h"

#include "core/variable_values.h"
#include "engine/anim/tweens.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

void Modal_Animation::InitIfNeeded() {
    if (Initialized)
        return;
    // The original position is taken once, before the first move; reading it again later could
    // take an outer position for the home one.
    Initialized = true;
    rectTransform = scene_object().get_component<engine::RectTransform>();
    engine::SceneObject* root = &scene_object();
    // Climbs to the topmost object, so the canvas is searched for in the whole hierarchy rather
    // than only below this panel.
    while (root->parent())
        root = root->parent();
    if (auto* canvas = root->get_component_in_children<engine::Canvas>(true))
        rootCanvasRect = canvas->rect_transform();
    if (rectTransform)
        OriginalPosition = glm::vec3(rectTransform->anchored_position(), 0.0f);
}

float Modal_Animation::DurationSeconds() const {
    return Duration ? Duration->Value() : 0.3f;
}

void Modal_Animation::UpdateCanvasSize() {
    // With no canvas or rectangle the size is zero, and the outer position then equals the
    // original one.
    if (Amount == AmountType::Canvas)
        Size = rootCanvasRect ? rootCanvasRect->size() : glm::vec2(0.0f);
    else
        Size = rectTransform ? rectTransform->size() : glm::vec2(0.0f);
}

glm::vec2 Modal_Animation::VectorDirection(PositionType position, DirectionType direction) {
    const glm::vec2 origin(OriginalPosition);
    if (position == PositionType::In)
        return origin;
    // Measured anew for each outward target, so a resized canvas is taken into account. With
    // origin (0, 40) and a width of 800, Left gives (-800, 40) and Right gives (800, 40).
    UpdateCanvasSize();
    switch (direction) {
    case DirectionType::Left:
        return origin + glm::vec2(-Size.x, 0.0f);
    case DirectionType::Right:
        return origin + glm::vec2(Size.x, 0.0f);
    case DirectionType::Top:
        return origin + glm::vec2(0.0f, Size.y);
    case DirectionType::Bottom:
        return origin + glm::vec2(0.0f, -Size.y);
    }
    return origin;
}

void Modal_Animation::Activate(bool activate) {
    scene_object().set_active(activate);
}

void Modal_Animation::Cancel() {
    if (slide_.active())
        engine::Log::info("CANCEL");
    slide_.kill();
}

void Modal_Animation::Move(DirectionType direction, PositionType position, bool animated,
                           std::function<void()> onComplete, bool deactivate) {
    InitIfNeeded();
    isShowing = position == PositionType::In;
    if (isShowing)
        Activate(true);
    const glm::vec2 target = VectorDirection(position, direction);
    // The callback runs before isShowing is tested, so a callback that shows the panel again keeps
    // it active.
    auto finish = [this, onComplete = std::move(onComplete), deactivate] {
        if (onComplete)
            onComplete();
        if (!isShowing && deactivate)
            Activate(false);
    };
    // Stopped even when the new move is a jump, or the old tween would go on overwriting the
    // position.
    slide_.kill();
    // Here the callback runs inside this call, before Move returns.
    if (!animated || !rectTransform) {
        if (rectTransform)
            rectTransform->set_anchored_position(target);
        finish();
        return;
    }
    engine::RectTransform* rt = rectTransform;
    // The tween starts from the present position and takes the full duration, however short the
    // remaining way is.
    slide_ = engine::Tweens::of(scene()).to<glm::vec2>(
        {rt, engine::TweenProperty::AnchoredPosition, rt}, rt->anchored_position(), target, DurationSeconds(),
        [](void* o, const glm::vec2& v) {
            static_cast<engine::RectTransform*>(o)->set_anchored_position(v);
        });
    slide_.on_complete(std::move(finish));
}

void Modal_Animation::GetReadyToDisplay() {
    InitIfNeeded();
    isShowing = true;
    Activate(true);
    Move(Direction_Show, PositionType::Out, false, nullptr, false);
    // The outward Move has just cleared the flag. It is set again so that start does not
    // deactivate a panel waiting to slide in.
    isShowing = true;
}

void Modal_Animation::AnimateIn(bool animated, std::function<void()> onComplete) {
    // Jumps to the outer edge first, so the slide in starts there even if the panel was elsewhere.
    Move(Direction_Show, PositionType::Out, false, nullptr, false);
    Move(Direction_Show, PositionType::In, animated, std::move(onComplete), true);
}

void Modal_Animation::AnimateOut(bool animated, std::function<void()> onComplete) {
    Move(Direction_Hide, PositionType::Out, animated, std::move(onComplete), true);
}

void Modal_Animation::Toggle(std::function<void()> onComplete, bool animated) {
    if (!isShowing)
        AnimateIn(animated, std::move(onComplete));
    else
        AnimateOut(animated, std::move(onComplete));
}

void Modal_Animation::start() {
    InitIfNeeded();
    // A panel not asked to show before its start begins inactive.
    if (!isShowing)
        Activate(false);
}

void Modal_Animation::on_destroy() {
    // The tween holds a raw pointer to the rectangle and its callback holds this object, so it
    // must not outlive them.
    slide_.kill();
}
