/*
 * Checks how a slime colour value is built from a material colour, faded in from white, blended
 * and grouped in threes. A value holds a colour and a separate rainbow weight, and the alpha of a
 * result repeats that weight instead of the material's own alpha. An absent colour is the
 * exception: it is white with alpha 1 and weight 0. Each test builds its own inputs and compares
 * the results with a table or fixed values.
 */
#include "color_fixture.h"

#include <cmath>
#include <limits>

namespace {

struct ColorValues : ::testing::Test, ColorWorld {};

TEST_F(ColorValues, FromAMaterialColourTheAlphaCarriesTheRainbowWeight) {
    // The material alphas, 1 for red and 0.3 for the rainbow, differ from the expected 0 and 1, so
    // copying alpha straight through would fail both cases.
    auto& red = color("Red", {0.8f, 0.2f, 0.4f, 1.0f});
    auto& rainbow = color("Rainbow", {0.5f, 0.6f, 0.7f, 0.3f}, true);
    struct Case {
        const char* name;
        const Definition_Material_Color* color;
        engine::Color expected;
        float rainbow;
    } cases[] = {
        {"plain", &red, {0.8f, 0.2f, 0.4f, 0.0f}, 0.0f},
        {"rainbow", &rainbow, {0.5f, 0.6f, 0.7f, 1.0f}, 1.0f},
        {"absent", nullptr, {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f}, // white; fading or blending use the weight
    };
    for (const auto& c : cases) {
        Slime_Color_Value v(c.color);
        ExpectColor(v.Color, c.expected, c.name);
        EXPECT_EQ(v.Rainbow, c.rainbow) << c.name;
    }
    Slime_Color_Value plain;
    ExpectColor(plain.Color, engine::Color::white(), "default");
    EXPECT_EQ(plain.Rainbow, 0.0f);
}

TEST_F(ColorValues, FadeFromWhiteByThePouredAmount) {
    const Slime_Color_Value red(&color("Red", {0.8f, 0.2f, 0.4f, 1.0f}));
    const Slime_Color_Value rainbow(&color("Rainbow", {0.0f, 0.5f, 1.0f, 1.0f}, true));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A channel is 1 + (target - 1) × amount, with the amount held to 0..1 and not-a-number read
    // as 0. For the rainbow at 0.25, green is 1 - 0.5 × 0.25 = 0.875 and the weight is 0.25.
    struct Case {
        const char* name;
        const Slime_Color_Value* value;
        float amount;
        engine::Color expected;
    } cases[] = {
        {"red none poured", &red, 0.0f, {1.0f, 1.0f, 1.0f, 0.0f}},
        {"red quarter", &red, 0.25f, {0.95f, 0.8f, 0.85f, 0.0f}},
        {"red full", &red, 1.0f, {0.8f, 0.2f, 0.4f, 0.0f}},
        {"red below range", &red, -3.0f, {1.0f, 1.0f, 1.0f, 0.0f}},
        {"red above range", &red, 7.0f, {0.8f, 0.2f, 0.4f, 0.0f}},
        {"red not a number", &red, nan, {1.0f, 1.0f, 1.0f, 0.0f}},
        {"rainbow quarter", &rainbow, 0.25f, {0.75f, 0.875f, 1.0f, 0.25f}},
        {"rainbow full", &rainbow, 1.0f, {0.0f, 0.5f, 1.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        Slime_Color_Value faded(*c.value, c.amount);
        ExpectColor(faded.Color, c.expected, c.name);
        EXPECT_FLOAT_EQ(faded.Rainbow, c.expected.a) << c.name;
    }
}

TEST_F(ColorValues, LerpBlendsRgbAndTakesAlphaFromTheRainbowWeights) {
    Slime_Color_Value a;
    a.Color = {0.0f, 0.2f, 1.0f, 0.9f}; // an alpha unlike the weight: the weight wins
    a.Rainbow = 0.0f;
    Slime_Color_Value b;
    b.Color = {1.0f, 0.6f, 0.0f, 0.1f};
    b.Rainbow = 1.0f;
    // t is held to 0..1, so -1 gives the first end and 4 the second. At 0.25, green is 0.2 + 0.4 ×
    // 0.25 = 0.3.
    struct Case {
        float t;
        engine::Color expected;
    } cases[] = {
        {0.0f, {0.0f, 0.2f, 1.0f, 0.0f}}, {0.25f, {0.25f, 0.3f, 0.75f, 0.25f}},
        {1.0f, {1.0f, 0.6f, 0.0f, 1.0f}}, {-1.0f, {0.0f, 0.2f, 1.0f, 0.0f}},
        {4.0f, {1.0f, 0.6f, 0.0f, 1.0f}},
    };
    for (const auto& c : cases)
        ExpectColor(Slime_Color_Value::Lerp(&a, &b, c.t), c.expected, std::to_string(c.t));
    ExpectColor(Slime_Color_Value::Lerp(nullptr, &b, 0.5f), engine::Color::white(), "first absent");
    ExpectColor(Slime_Color_Value::Lerp(&a, nullptr, 0.5f), engine::Color::white(), "second absent");
}

TEST_F(ColorValues, TheThreeValuesFollowTheRecipeColoursInOrder) {
    auto& red = color("Red", {1.0f, 0.0f, 0.0f, 1.0f});
    auto& rainbow = color("Rainbow", {1.0f, 1.0f, 1.0f, 1.0f}, true);
    // The null must keep its place as white; if it were skipped, the rainbow would land in the
    // second value.
    Slime_Color_Values values(&red, nullptr, &rainbow);
    ExpectColor(values.ColorValue1.Color, {1.0f, 0.0f, 0.0f, 0.0f}, "first");
    ExpectColor(values.ColorValue2.Color, engine::Color::white(), "absent second");
    EXPECT_EQ(values.ColorValue2.Rainbow, 0.0f);
    ExpectColor(values.ColorValue3.Color, {1.0f, 1.0f, 1.0f, 1.0f}, "rainbow third");
    EXPECT_EQ(values.ColorValue3.Rainbow, 1.0f);
}

} // namespace
