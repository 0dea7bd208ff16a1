#pragma once
// The progress block of order and achievement cells: title, requirement and "have / need"
// texts, a bar that animates to have ÷ need, and the completed objects shown once it is full.
#include "engine/anim/tween.h"
#include "engine/scene/component.h"
#include "ui/superscrollview_cell.h"

#include <functional>
#include <string>

namespace engine {
class RectTransform;
class SceneObject;
class UILabel;
} // namespace engine
class VariableFloat;

class SlimeCell_Progression : public engine::Component, public ISuperScrollView_Reusable {
public:
    float duration = 0.5f; // seconds of the bar animation
    engine::SceneObject* completed = nullptr;
    engine::SceneObject* notCompleted = nullptr;
    engine::SceneObject* progressBar = nullptr;
    engine::RectTransform* progressFill = nullptr; // its right anchor follows the progress
    engine::SceneObject* completedProgressBar = nullptr;
    engine::UILabel* textTitle = nullptr;
    engine::UILabel* textRequirement = nullptr;
    engine::UILabel* textStatus = nullptr;
    engine::UILabel* textComplete = nullptr;
    VariableFloat* variable = nullptr;
    std::function<void()> completeAction;
    float currentProgress = 0.0f;

    void UpdateAnimated(bool animated, int have, int need, const std::string& title,
                        const std::string& requirement, const std::string& complete,
                        std::function<void()> theCompleteAction, VariableFloat* theVariable);
    void UpdateProgressBar();
    void SetActiveCompleted();
    void CompleteAction();
    void PrepareForReuse() override;

protected:
    void on_create() override;
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    engine::Tween animation_;
};
