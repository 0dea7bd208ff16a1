#pragma once
// Slides one rectangle between its shown position and just outside a screen edge. At most one
// slide runs at a time: a new one stops the running one without its completion.
#include "engine/anim/tween.h"
#include "engine/scene/component.h"

#include <functional>
#include <glm/glm.hpp>

namespace engine {
class RectTransform;
}
class VariableFloat;

class Modal_Animation : public engine::Component {
public:
    enum class AmountType { Canvas = 0, Self = 1 };
    enum class DirectionType { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    enum class PositionType { Out = 0, In = 1 };

    VariableFloat* Duration = nullptr; // seconds; none: 0.3
    AmountType Amount = AmountType::Canvas;
    DirectionType Direction_Show = DirectionType::Right;
    DirectionType Direction_Hide = DirectionType::Right;
    glm::vec3 OriginalPosition{0.0f};
    bool isShowing = false;
    engine::RectTransform* rootCanvasRect = nullptr;
    glm::vec2 Size{0.0f};
    engine::RectTransform* rectTransform = nullptr;
    bool Initialized = false;

    void GetReadyToDisplay();
    void AnimateIn(bool animated, std::function<void()> onComplete);
    void AnimateOut(bool animated, std::function<void()> onComplete);
    void Toggle(std::function<void()> onComplete, bool animated);
    void Move(DirectionType direction, PositionType position, bool animated, std::function<void()> onComplete,
              bool deactivate);
    glm::vec2 VectorDirection(PositionType position, DirectionType direction);
    void UpdateCanvasSize();
    void InitIfNeeded();
    void Activate(bool activate);
    // Stops a running slide without its completion.
    void Cancel();
    bool Sliding() const { return slide_.active(); }
    float DurationSeconds() const;

protected:
    void start() override;
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    engine::Tween slide_;
};
