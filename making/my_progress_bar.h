#pragma once
// A progress bar bound to a float variable 0..1: a fill over a background, redrawn every frame, and
// optionally a drag handle that sets the value. With Peek the fill never shrinks below the bar's
// height (a round end peeks out at 0) and the handle's centre stays on the bar.
#include "engine/scene/component.h"

#include <cstdint>

namespace engine {
class RectTransform;
}
class MyButton;
class VariableFloat;

class MyProgressBar : public engine::Component {
public:
    enum class FillType : std::int32_t { NoPeek = 0, Peek = 1 };

    FillType type = FillType::Peek;
    VariableFloat* variable = nullptr;
    engine::RectTransform* rectMain = nullptr;
    engine::RectTransform* rectBG = nullptr;
    engine::RectTransform* rectFill = nullptr;
    MyButton* handle = nullptr;
    bool slider = false;

    void ChangeVariable(VariableFloat* newVariable, bool showSlider);
    void UpdateValue(float value);

    // Width of the fill for value (clamped to 0..1).
    float FillSizeFromValue(float value) const;
    // The handle's centre, from the bar's left edge.
    float HandlePositionFromValue(float value) const;
    // The value for a handle centre measured from the bar's left edge, clamped to 0..1.
    float ValueFromHandlePosition(float position) const;

protected:
    void update() override;
    bool wants_late_update() const override { return false; }

private:
    float Width() const;
    float Height() const;
};
