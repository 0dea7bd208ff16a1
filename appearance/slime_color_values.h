#pragma once
// A recipe colour as it reaches the screen: its RGB and its rainbow weight, and the three of a
// recipe together. Built from a colour or faded, the alpha of Color equals Rainbow: downstream a
// colour's alpha carries its rainbow weight, not transparency. (Without a colour the value is
// plain white, alpha 1, with weight 0; fading and blending read the weight, so it shows as 0.)
#include "engine/core/color.h"

#include <glm/glm.hpp>

class Definition_Material_Color;

class Slime_Color_Value {
public:
    engine::Color Color = engine::Color::white();
    float Rainbow = 0.0f;

    // White with rainbow weight 0.
    Slime_Color_Value() = default;
    // The colour with its alpha replaced by the rainbow value; white and weight 0 without a colour.
    explicit Slime_Color_Value(const Definition_Material_Color* materialColor);
    // Faded in from white by activator (the poured amount, clamped to 0..1): white with weight 0
    // at 0, colorValue itself at 1.
    Slime_Color_Value(const Slime_Color_Value& colorValue, float activator);

    // RGB from a's Color to b's, alpha from a's Rainbow to b's, by lerp clamped to 0..1; white when
    // either value is absent.
    static engine::Color Lerp(const Slime_Color_Value* a, const Slime_Color_Value* b, float lerp);
};

class Slime_Color_Values {
public:
    Slime_Color_Value ColorValue1, ColorValue2, ColorValue3;

    Slime_Color_Values() = default;
    Slime_Color_Values(const Definition_Material_Color* color1, const Definition_Material_Color* color2,
                       const Definition_Material_Color* color3);
};
