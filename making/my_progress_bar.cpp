/*
 * Turns a bound variable into a fill width and a handle position, and a dragged handle back into a
 * value. ChangeVariable binds and draws at once. After that, update first writes a pressed
 * handle's position to the variable and then redraws from the variable, so a drag shows in the
 * same frame.
 */
#include "making/my_progress_bar.h"

#include "core/variable_values.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "input/mybutton.h"

#include <algorithm>

namespace {
float Remap(float v, float fromA, float fromB, float toA, float toB) {
    // An empty source range would divide by zero; a Peek bar exactly as wide as it is high comes
    // here from ValueFromHandlePosition and gets 0.
    if (fromB == fromA)
        return toA;
    return toA + (v - fromA) / (fromB - fromA) * (toB - toA);
}
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
} // namespace

float MyProgressBar::Width() const {
    return rectMain ? rectMain->size().x : 0.0f;
}
float MyProgressBar::Height() const {
    return rectMain ? rectMain->size().y : 0.0f;
}

float MyProgressBar::FillSizeFromValue(float value) const {
    const float start = type == FillType::Peek ? Height() : 0.0f;
    return Remap(Clamp01(value), 0.0f, 1.0f, start, Width());
}

float MyProgressBar::HandlePositionFromValue(float value) const {
    const float w = Width(), h = Height();
    const bool peek = type == FillType::Peek;
    // Peek keeps the centre half a height away from both ends: at 200 by 20 it runs from 10 to
    // 190, and 0.5 gives 100.
    return Remap(Clamp01(value), 0.0f, 1.0f, peek ? h / 2 : 0.0f, peek ? w - h / 2 : w);
}

float MyProgressBar::ValueFromHandlePosition(float position) const {
    const float w = Width(), h = Height();
    const bool peek = type == FillType::Peek;
    // Reverses HandlePositionFromValue; adding h / 2 turns the centre into the fill's right edge.
    // At 200 by 20 a centre of 100 becomes 110, and (110 - 20) / (200 - 20) is 0.5.
    return Clamp01(Remap(position + (peek ? h / 2 : 0.0f), peek ? h : 0.0f, w, 0.0f, 1.0f));
}

void MyProgressBar::ChangeVariable(VariableFloat* newVariable, bool showSlider) {
    variable = newVariable;
    slider = showSlider;
    if (handle)
        handle->scene_object().set_active(slider);
    if (variable)
        UpdateValue(variable->Value());
}

void MyProgressBar::UpdateValue(float value) {
    const float h = Height();
    if (rectFill)
        rectFill->set_size_delta({FillSizeFromValue(value), h});
    // The computed position counts from the left edge and the anchored one from the centre, so
    // half the width is taken off.
    if (handle && handle->handleRect && slider)
        handle->SetAnchoredPosition({HandlePositionFromValue(value) - Width() / 2, 0.0f});
}

void MyProgressBar::update() {
    if (!variable)
        return;
    if (slider && handle && handle->IsPressed()) {
        // The finger's position relative to the bar's centre, made relative to its left edge.
        handle->TouchPointInRect();
        const float fromLeft = handle->touchPointLocationCurrent.x + Width() / 2;
        const float v = ValueFromHandlePosition(fromLeft);
        // A handle held still does not write the variable again every frame.
        if (v != variable->Value())
            variable->Value(v);
    }
    UpdateValue(variable->Value());
}
