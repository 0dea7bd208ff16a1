/*
 * Checks the colour conversions between RGB and HSV, XYZ, Lab and YUV. Worked values pin the
 * forward direction, and further worked values or round trips check the way back. Alpha is no part
 * of the arithmetic and must come through unchanged, which is why the cases vary it. The forms
 * that take many colours are then held to the results of the single ones.
 */
#include "appearance/color_space.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using C = ColorSpace::Conversion;

// A tolerance of 0 demands equal values.
void ExpectVec(const glm::vec4& actual, const glm::vec4& expected, float tolerance,
               const std::string& where) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << where << " component " << i;
}

TEST(ColorSpace, HsvByHand) {
    // Hue is a fraction of a full turn. For (0.5, 0.25, 0) the maximum is 0.5 and the spread 0.5,
    // so hue is (0.25 - 0) / 0.5 / 6 = 1/12 and saturation 1. Magenta gives -1/6, which wraps to
    // 5/6. Grey and black have no hue, and 0 is expected.
    struct Case {
        glm::vec4 rgb, hsv;
    } cases[] = {
        {{1, 0, 0, 1}, {0, 1, 1, 1}},
        {{0, 1, 0, 0.5f}, {1.0f / 3.0f, 1, 1, 0.5f}},
        {{0, 0, 1, 0}, {2.0f / 3.0f, 1, 1, 0}},
        {{1, 0, 1, 1}, {5.0f / 6.0f, 1, 1, 1}}, // magenta: red holds the maximum, hue wraps
        {{0.5f, 0.25f, 0, 1}, {1.0f / 12.0f, 1, 0.5f, 1}},
        {{0.6f, 0.6f, 0.6f, 1}, {0, 0, 0.6f, 1}}, // grey
        {{0, 0, 0, 1}, {0, 0, 0, 1}},             // black
    };
    for (const auto& c : cases) {
        const std::string where =
            "rgb " + std::to_string(c.rgb.r) + "," + std::to_string(c.rgb.g) + "," + std::to_string(c.rgb.b);
        ExpectVec(C::RGBToHSV(c.rgb), c.hsv, 1e-6f, where + " to hsv");
        ExpectVec(C::HSVToRGB(c.hsv), c.rgb, 1e-6f, where + " from hsv");
    }
    // Without saturation the hue of 0.5 must have no effect.
    ExpectVec(C::HSVToRGB({0.5f, 0.0f, 0.7f, 1.0f}), {0.7f, 0.7f, 0.7f, 1.0f}, 0.0f, "no saturation");
    // Hue 1 times six is 6, one past the last sector 5, so it has to wrap to sector 0.
    ExpectVec(C::HSVToRGB({1.0f, 1.0f, 1.0f, 1.0f}), {1, 0, 0, 1}, 1e-6f, "a full turn is red");
    // Every sector comes back.
    for (float h = 0.02f; h < 1.0f; h += 1.0f / 12.0f) {
        // Steps of 1/12 from 0.02 give twelve hues, two in each sector, and stay clear of the
        // sector borders.
        glm::vec4 hsv{h, 0.7f, 0.9f, 0.25f};
        ExpectVec(C::RGBToHSV(C::HSVToRGB(hsv)), hsv, 1e-5f, "round trip hue " + std::to_string(h));
    }
}

TEST(ColorSpace, XyzAndLabAgainstTheD65White) {
    ExpectVec(C::RGBToXYZ({1, 1, 1, 0.3f}), {95.0456f, 100.0f, 108.8754f, 0.3f}, 1e-3f, "white xyz");
    ExpectVec(C::RGBToLab({1, 1, 1, 1}), {100.0f, 0.0f, 0.0f, 1}, 0.02f, "white lab");
    ExpectVec(C::RGBToLab({0, 0, 0, 1}), {0.0f, 0.0f, 0.0f, 1}, 1e-3f, "black lab");
    // sRGB red: linear 1 → X 41.2453, Y 21.2671, Z 1.9334; Lab (53.2406, 80.0923, 67.2028).
    ExpectVec(C::RGBToXYZ({1, 0, 0, 1}), {41.2453f, 21.2671f, 1.9334f, 1}, 1e-3f, "red xyz");
    ExpectVec(C::RGBToLab({1, 0, 0, 1}), {53.2406f, 80.0923f, 67.2028f, 1}, 2e-3f, "red lab");
    // The dark end uses the straight segments of both curves.
    for (glm::vec4 rgb :
         {glm::vec4(0.2f, 0.5f, 0.8f, 0.6f), glm::vec4(0.02f, 0.01f, 0.03f, 1), glm::vec4(1, 0.9f, 0, 0)}) {
        const std::string where =
            std::to_string(rgb.r) + "," + std::to_string(rgb.g) + "," + std::to_string(rgb.b);
        ExpectVec(C::XYZToRGB(C::RGBToXYZ(rgb)), rgb, 2e-4f, "xyz round trip " + where);
        ExpectVec(C::LabToRGB(C::RGBToLab(rgb)), rgb, 2e-4f, "lab round trip " + where);
    }
}

TEST(ColorSpace, YuvAndTheArrayForms) {
    ExpectVec(C::RGBToYUV({1, 1, 1, 1}), {1, 0, 0, 1}, 1e-6f, "white");
    // Luma is 0.299, the weight of red. U is (0 - 0.299) * 0.565 = -0.168935 and V is (1 - 0.299)
    // * 0.713 = 0.499813.
    ExpectVec(C::RGBToYUV({1, 0, 0, 0.5f}), {0.299f, -0.168935f, 0.499813f, 0.5f}, 1e-6f, "red");
    // Red is 0.5 - 1.403 * 0.2 = 0.2194, green 0.5 - 0.344 * 0.1 + 0.714 * 0.2 = 0.6084, and blue
    // 0.5 + 1.77 * 0.1 = 0.677.
    ExpectVec(C::YUVToRGB({0.5f, 0.1f, -0.2f, 1}), {0.2194f, 0.6084f, 0.677f, 1}, 1e-6f, "by hand");

    const std::vector<glm::vec4> rgb{{1, 0, 0, 1}, {0.2f, 0.5f, 0.8f, 0.6f}, {0, 0, 0, 0}};
    // The two pointer types pick the overload, as each conversion's name alone is ambiguous.
    struct Form {
        const char* name;
        std::vector<glm::vec4> (*many)(std::span<const glm::vec4>);
        glm::vec4 (*one)(const glm::vec4&);
    } forms[] = {
        {"hsv", &C::RGBToHSV, &C::RGBToHSV},
        {"xyz", &C::RGBToXYZ, &C::RGBToXYZ},
        {"lab", &C::RGBToLab, &C::RGBToLab},
        {"yuv", &C::RGBToYUV, &C::RGBToYUV},
    };
    for (const auto& f : forms) {
        std::vector<glm::vec4> out = f.many(rgb);
        ASSERT_EQ(out.size(), rgb.size()) << f.name;
        for (std::size_t i = 0; i < rgb.size(); ++i)
            ExpectVec(out[i], f.one(rgb[i]), 0.0f, f.name);
    }
    // The span type is spelled out to choose the array form; no input must give no output.
    EXPECT_TRUE(C::HSVToRGB(std::span<const glm::vec4>()).empty());
}

} // namespace
