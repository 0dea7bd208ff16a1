/*
 * Turns a have and need pair into texts and a bar that jumps or glides to its share.
 * UpdateAnimated stores the callback and the variable, then sets currentProgress directly or
 * through a tween, and each change goes through UpdateProgressBar, which moves the bar and
 * switches the completed objects. The tween holds a raw pointer to the cell, so it is killed on
 * destruction and before reuse.
 */
#include "ui/slimecell_progression.h"

#include "core/variable_values.h"
#include "engine/anim/tweens.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/widgets/ui_label.h"

#include <algorithm>

namespace {

void set_text(engine::UILabel* label, const std::string& text) {
    if (label)
        label->set_text(text);
}

void set_active(engine::SceneObject* o, bool active) {
    if (o)
        o->set_active(active);
}

} // namespace

void SlimeCell_Progression::on_create() {
    // Stretches the block over its whole parent, whatever size its template had.
    if (auto* r = scene_object().get_component<engine::RectTransform>()) {
        r->set_anchors({0.0f, 0.0f}, {1.0f, 1.0f});
        r->set_size_delta(glm::vec2(0.0f));
        r->set_anchored_position(glm::vec2(0.0f));
    }
}

void SlimeCell_Progression::on_destroy() {
    animation_.kill();
}

void SlimeCell_Progression::UpdateAnimated(bool animated, int have, int need, const std::string& title,
                                           const std::string& requirement, const std::string& complete,
                                           std::function<void()> theCompleteAction,
                                           VariableFloat* theVariable) {
    variable = theVariable;
    completeAction = std::move(theCompleteAction);
    // Surplus is not shown: 7 of 5 reads "5 / 5" and fills the bar exactly.
    have = std::min(have, need);
    set_text(textTitle, title);
    set_text(textRequirement, requirement);
    set_text(textStatus, std::to_string(have) + " / " + std::to_string(need));
    set_text(textComplete, complete);
    // A need of 0 counts as complete and avoids dividing by zero.
    const float target = need == 0 ? 1.0f : static_cast<float>(have) / static_cast<float>(need);
    // A tween still running from an earlier call would go on overwriting currentProgress.
    animation_.kill();
    if (!animated) {
        currentProgress = target;
        UpdateProgressBar();
        return;
    }
    // Starts from the progress now shown, so a change in mid-animation does not jump. The complete
    // action runs when the animation ends, even at a target such as 3 / 5 = 0.6; the unanimated
    // path above does not call it.
    animation_ = engine::Tweens::of(scene())
                     .to<float>({this, engine::TweenProperty::Value, this}, currentProgress, target, duration,
                                [](void* o, const float& v) {
                                    auto* self = static_cast<SlimeCell_Progression*>(o);
                                    self->currentProgress = v;
                                    self->UpdateProgressBar();
                                })
                     .set_ease(engine::Ease::OutExpo)
                     .on_complete([this] { CompleteAction(); });
}

void SlimeCell_Progression::UpdateProgressBar() {
    if (variable)
        variable->Value(currentProgress);
    if (progressFill)
        progressFill->set_anchors({0.0f, 0.0f}, {std::clamp(currentProgress, 0.0f, 1.0f), 1.0f});
    SetActiveCompleted();
}

void SlimeCell_Progression::SetActiveCompleted() {
    const bool done = currentProgress >= 1.0f;
    set_active(completed, done);
    set_active(completedProgressBar, done);
    set_active(progressBar, !done);
    set_active(notCompleted, !done);
}

void SlimeCell_Progression::CompleteAction() {
    if (completeAction)
        completeAction();
}

void SlimeCell_Progression::PrepareForReuse() {
    animation_.kill();
    // Cleared before the bar is redrawn below, or the reset to 0 would be written into the
    // previous user's variable.
    variable = nullptr;
    completeAction = nullptr;
    currentProgress = 0.0f;
    for (engine::UILabel* l : {textTitle, textRequirement, textStatus, textComplete})
        set_text(l, "");
    UpdateProgressBar();
}
