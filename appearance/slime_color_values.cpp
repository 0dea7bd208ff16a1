/*
 * Converts recipe colours into display values, then fades or blends them. Fading and blending
 * compute the weight from Rainbow and write it to the resulting alpha, so the incoming alpha is
 * never read.
 */
#include "appearance/slime_color_values.h"

#include "appearance/definition_material_color.h"
#include "engine/core/log.h"

#include <algorithm>

namespace {

// Clamped to 0..1; not-a-number gives 0.
float clamp01(float t) {
    return t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;
}

// Does not limit t: a value outside 0..1 would overshoot both ends, so callers clamp first.
float mix(float a, float b, float t) {
    return a + (b - a) * t;
}

// Lerp of two present values, t already clamped.
engine::Color blend(const Slime_Color_Value& a, const Slime_Color_Value& b, float t) {
    return {mix(a.Color.r, b.Color.r, t), mix(a.Color.g, b.Color.g, t), mix(a.Color.b, b.Color.b, t),
            mix(a.Rainbow, b.Rainbow, t)};
}

} // namespace

Slime_Color_Value::Slime_Color_Value(const Definition_Material_Color* materialColor) {
    if (!materialColor)
        return;
    Rainbow = materialColor->RainbowValue();
    Color = materialColor->Color;
    // Must follow the copy of Color, which would overwrite the alpha.
    Color.a = Rainbow;
}

Slime_Color_Value::Slime_Color_Value(const Slime_Color_Value& colorValue, float activator) {
    const float a = clamp01(activator);
    const engine::Color& c = colorValue.Color;
    Rainbow = mix(0.0f, colorValue.Rainbow, a);
    // At a = 0.5 a channel of 0.2 becomes 1 + (0.2 - 1) * 0.5 = 0.6, while a rainbow weight of 1
    // becomes 0.5.
    Color = engine::Color(mix(1.0f, c.r, a), mix(1.0f, c.g, a), mix(1.0f, c.b, a), Rainbow);
}

engine::Color Slime_Color_Value::Lerp(const Slime_Color_Value* a, const Slime_Color_Value* b, float lerp) {
    if (!a || !b)
        return engine::Color::white();
    return blend(*a, *b, clamp01(lerp));
}

Slime_Color_Values::Slime_Color_Values(const Definition_Material_Color* color1,
                                       const Definition_Material_Color* color2,
                                       const Definition_Material_Color* color3)
    : ColorValue1(color1), ColorValue2(color2), ColorValue3(color3) {}

