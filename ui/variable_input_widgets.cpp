/*
 * Turns player input into writes to a variable. The spinner polls the input each frame and keeps
 * its momentum in vector between frames, while the button pair acts only on clicks, through
 * callbacks added at creation and removed at destruction.
 */
#include "ui/variable_input_widgets.h"

#include "core/scene_object_extension.h"
#include "core/variable_int.h"
#include "core/variable_values.h"
#include "engine/ui/button.h"
#include "input/my_input.h"

#include <cmath>
#include <limits>

void VariableFloat_Input_Spinner::Step() {
    const MyInputPoint* p = input ? input->LastInputPoint() : nullptr;
    if (p) {
        const glm::vec2 stroke = p->W.Current() - p->W.Last();
        vector = glm::vec3(stroke * direction, 0.0f) * speed;
    } else {
        // Applied once per call, so with a decay of 0.9 about 35% of the vector is left after ten
        // frames.
        vector *= decay;
    }
    if (!variableFloat)
        return;
    // With value 0.9 and a step of 0.3 the sum 1.2 becomes 0.2; -0.2 with -0.9 becomes -0.1. A NaN
    // or infinite sum is replaced by 0, since each later step builds on the stored value.
    const float next = std::fmod(variableFloat->Value() + vector.x + vector.y, 1.0f);
    variableFloat->Value(std::isfinite(next) ? next : 0.0f);
}

void VariableInt_Button_IncrementerDecrementer::on_create() {
    if (increment)
        incId_ = increment->add_on_click([this] { Increment(); });
    if (decrement)
        decId_ = decrement->add_on_click([this] { Decrement(); });
}

void VariableInt_Button_IncrementerDecrementer::on_destroy() {
    // The callbacks capture this, so they have to go before the component does. An id of 0 means
    // none was registered.
    if (increment && incId_)
        increment->remove_on_click(incId_);
    if (decrement && decId_)
        decrement->remove_on_click(decId_);
}

namespace {
// Wraps like the 32-bit counter it is, without overflowing the arithmetic.
std::int32_t Add(std::int32_t v, std::int32_t d) {
    // Unsigned addition wraps by definition where signed overflow is undefined: 2147483647 plus 1
    // gives -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) + static_cast<std::uint32_t>(d));
}
} // namespace

void VariableInt_Button_IncrementerDecrementer::Increment() {
    if (variableInt)
        variableInt->Value(Add(variableInt->Value(), 1));
}

void VariableInt_Button_IncrementerDecrementer::Decrement() {
    if (variableInt)
        variableInt->Value(Add(variableInt->Value(), -1));
}
