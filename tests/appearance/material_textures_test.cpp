/*
 * Checks what a slime colour type writes into a material: two textures with their offset and
 * scale, and three colours, for each combination of shape, colour type and poured amount that
 * matters. Tests set fields on a type, call UpdateMaterialTextures and read the material back by
 * property id. One material serves a whole test, so a case that failed to write a value would show
 * what the case before it left. The amounts come from steps, which the type reaches through its
 * global registry; the last tests ask the type directly, without a material.
 */
#include "color_fixture.h"

#include "appearance/slime_pattern_texture.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

#include <limits>

namespace {

using Type = Definition_Slime_Color_Type::ColorType;

// The base classes are constructed before the members, so the initializers below can already use
// db and color from ColorWorld.
struct MaterialTextures : ::testing::Test, ColorWorld {
    Slime_Pattern_Texture& ball = pattern("Ball");
    Slime_Pattern_Texture& flatPattern = pattern("Flat");
    Slime_Pattern_Texture& other = pattern("Other");
    engine::Material material;
    // Red, a rainbow blue and green.
    Slime_Color_Values values{&color("Red", {1, 0, 0, 1}), &color("Blue", {0, 0, 1, 1}, true),
                              &color("Green", {0, 1, 0, 1})};
    // The four channels differ from one another and from the colours in values, so a swapped
    // channel or a wrong source shows up.
    const engine::Color main{0.2f, 0.4f, 0.6f, 0.5f};

    Slime_Pattern_Texture& pattern(const std::string& name) {
        auto& p = db.add<Slime_Pattern_Texture>(name);
        // The pixels do not matter here, because the tests compare textures by address; a small
        // size keeps making them cheap.
        p.Size = 4;
        return p;
    }
    static int Id(const char* name) { return engine::ShaderProperty::id(name); }
    glm::vec2 Scale(const char* t) const { return material.properties().get_texture_scale(Id(t)); }
    glm::vec2 Offset(const char* t) const { return material.properties().get_texture_offset(Id(t)); }
};

TEST_F(MaterialTextures, PlacementStretchesOnlyOnTheFlatShapeWithLargeScale) {
    auto& t = type("Two", Type::TwoColor);
    t.texture1.Ball = &ball;
    t.texture2.Ball = &other;
    // With the usual uv * scale + offset, a scale of 0.6 and an offset of 0.2 map 0 to 0.2 and 1
    // to 0.8, the middle of the texture. The second texture's -0.8 is the same offset moved by one
    // whole repeat. The other rows expect the identity placement, offset 0 and scale 1.
    struct Case {
        Slime_Shape shape;
        bool large;
        glm::vec2 offset1, offset2, scale;
    } cases[] = {
        {Slime_Shape::Flat, true, {0.2f, 0.2f}, {-0.8f, 0.2f}, {0.6f, 0.6f}},
        {Slime_Shape::Flat, false, {0, 0}, {0, 0}, {1, 1}},
        {Slime_Shape::Ball, true, {0, 0}, {0, 0}, {1, 1}},
        {Slime_Shape::Mixer, true, {0, 0}, {0, 0}, {1, 1}},
        {Slime_Shape::MiniSlime, true, {0, 0}, {0, 0}, {1, 1}},
        {Slime_Shape::MiniJar, true, {0, 0}, {0, 0}, {1, 1}},
        {Slime_Shape::Clay, true, {0, 0}, {0, 0}, {1, 1}},
    };
    // From a stretched placement back to the plain one, so that every case has to write its own.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& c : cases) {
            t.UseLargeScale = c.large;
            t.UpdateMaterialTextures(material, values, c.shape, main);
            const std::string where =
                "shape " + std::to_string(int(c.shape)) + " large " + std::to_string(c.large);
            EXPECT_NEAR(Offset("_Texture1").x, c.offset1.x, 1e-6f) << where;
            EXPECT_NEAR(Offset("_Texture1").y, c.offset1.y, 1e-6f) << where;
            EXPECT_NEAR(Offset("_Texture2").x, c.offset2.x, 1e-6f) << where;
            EXPECT_NEAR(Offset("_Texture2").y, c.offset2.y, 1e-6f) << where;
            for (const char* tex : {"_Texture1", "_Texture2"}) {
                EXPECT_NEAR(Scale(tex).x, c.scale.x, 1e-6f) << where << " " << tex;
                EXPECT_NEAR(Scale(tex).y, c.scale.y, 1e-6f) << where << " " << tex;
            }
        }
}

TEST_F(MaterialTextures, TexturesComeFromTheGroupForTheShape) {
    auto& t = type("Three", Type::ThreeColor);
    t.texture1 = {&ball, &flatPattern}; // with a flat form
    t.texture2 = {&other, nullptr};     // without one
    // The flat form is used only when the shape is Flat and UseLargeScale is set; if the group has
    // none, the ball form stands in, as the second texture shows in the first row.
    struct Case {
        Slime_Shape shape;
        bool large;
        const Slime_Pattern_Texture *first, *second;
    } cases[] = {
        {Slime_Shape::Flat, true, &flatPattern, &other},
        {Slime_Shape::Flat, false, &ball, &other},
        {Slime_Shape::Ball, true, &ball, &other},
        {Slime_Shape::MiniJar, true, &ball, &other},
    };
    for (const auto& c : cases) {
        t.UseLargeScale = c.large;
        t.UpdateMaterialTextures(material, values, c.shape, main);
        const std::string where =
            "shape " + std::to_string(int(c.shape)) + " large " + std::to_string(c.large);
        EXPECT_EQ(material.get_texture("_Texture1"), c.first->Texture()) << where;
        EXPECT_EQ(material.get_texture("_Texture2"), c.second->Texture()) << where;
        // The getter has to agree with what was written to the material, since both must choose by
        // the same rule.
        EXPECT_EQ(t.Texture1(c.shape), c.first->Texture()) << where;
    }
    // An absent group takes the texture away.
    t.texture2 = {};
    // The material still holds the texture of other from the last case, so the null below shows
    // that the slot was really overwritten and not skipped.
    t.UpdateMaterialTextures(material, values, Slime_Shape::Ball, main);
    EXPECT_EQ(material.get_texture("_Texture1"), ball.Texture());
    EXPECT_EQ(material.get_texture("_Texture2"), nullptr);
    EXPECT_EQ(t.Texture2(Slime_Shape::Ball), nullptr);
}

TEST_F(MaterialTextures, ColoursByTypeWithTheSecondRepeatedForTwoColours) {
    // Alpha carries the rainbow weight here and not opacity: red goes in with alpha 1 and comes
    // out with 0, while the rainbow blue comes out with 1. The main colour is written as it is,
    // with its own alpha of 0.5.
    const engine::Color red{1, 0, 0, 0}, blue{0, 0, 1, 1}, green{0, 1, 0, 0};
    struct Case {
        Type type;
        engine::Color c1, c2, c3;
    } cases[] = {
        {Type::Solid, main, main, main},
        {Type::ColorChanging, main, main, main},
        {Type::TwoColor, red, blue, blue},
        {Type::ThreeColor, red, blue, green},
    };
    for (const auto& c : cases) {
        auto& t = type("Type" + std::to_string(int(c.type)), c.type);
        t.UpdateMaterialTextures(material, values, Slime_Shape::Ball, main);
        ExpectColor(material.get_color("_Color1"), c.c1, t.Name + " _Color1");
        ExpectColor(material.get_color("_Color2"), c.c2, t.Name + " _Color2");
        ExpectColor(material.get_color("_Color3"), c.c3, t.Name + " _Color3");
    }
}

TEST_F(MaterialTextures, ColoursFadeInWithThePouredAmountOnBallAndMixerOnly) {
    auto& t = type("Three", Type::ThreeColor);
    // Each channel moves from white to the colour by its amount, 1 + (c - 1) * amount. For blue at
    // 0.25, red and green become 1 - 0.25 = 0.75 and blue stays 1. The alpha is the amount for a
    // rainbow colour and 0 for the others.
    steps.amounts = {0.0f, 0.25f, 0.5f};
    // Red unpoured is white; the rainbow blue at 0.25 has rainbow weight 0.25; green at half.
    const engine::Color c1{1, 1, 1, 0}, c2{0.75f, 0.75f, 1.0f, 0.25f}, c3{0.5f, 1.0f, 0.5f, 0.0f};
    const engine::Color full1{1, 0, 0, 0}, full2{0, 0, 1, 1}, full3{0, 1, 0, 0};
    struct Case {
        Slime_Shape shape;
        bool faded;
    } cases[] = {{Slime_Shape::Ball, true},       {Slime_Shape::Mixer, true},    {Slime_Shape::Flat, false},
                 {Slime_Shape::MiniSlime, false}, {Slime_Shape::MiniJar, false}, {Slime_Shape::Clay, false}};
    for (const auto& c : cases) {
        // The amounts stay below full for all shapes, so a full colour on the last four shows that
        // they are ignored there.
        t.UpdateMaterialTextures(material, values, c.shape, main);
        const std::string where = "shape " + std::to_string(int(c.shape));
        ExpectColor(material.get_color("_Color1"), c.faded ? c1 : full1, where + " _Color1");
        ExpectColor(material.get_color("_Color2"), c.faded ? c2 : full2, where + " _Color2");
        ExpectColor(material.get_color("_Color3"), c.faded ? c3 : full3, where + " _Color3");
    }
    // A two-colour slime's third channel follows the second colour's amount.
    auto& two = type("Two", Type::TwoColor);
    two.UpdateMaterialTextures(material, values, Slime_Shape::Ball, main);
    // Had the third channel used its own amount of 0.5, this would be 0.5, 0.5, 1 with alpha 0.5;
    // by the second amount of 0.25 it equals c2.
    ExpectColor(material.get_color("_Color3"), c2, "two-colour third");
}

TEST_F(MaterialTextures, AmountsAreClampedAndFullWithoutTheMakingSteps) {
    auto& t = type("Three", Type::ThreeColor);
    // One value below the range, one above and one that is no number. NaN needs care because its
    // comparisons are false, so a plain clamp would let it through; it has to count as nothing
    // poured.
    steps.amounts = {-1.0f, 3.0f, std::numeric_limits<float>::quiet_NaN()};
    EXPECT_EQ(t.ColorAmounts(Slime_Shape::Ball), (std::array<float, 3>{0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(t.ColorAmounts(Slime_Shape::Flat), (std::array<float, 3>{1.0f, 1.0f, 1.0f}));

    // The out-of-range amounts are still in steps, so full amounts now show that they are no
    // longer read. The links are broken from the far end towards the type: first the steps, then
    // the registry itself.
    global.Steps = nullptr;
    EXPECT_EQ(t.ColorAmounts(Slime_Shape::Ball), (std::array<float, 3>{1.0f, 1.0f, 1.0f}));
    // Steps can point at an asset of another class, so a null check alone is not enough before the
    // amounts are read.
    global.Steps = &db.add<Global_Properties>("NotSteps"); // an asset that holds no amounts
    EXPECT_EQ(t.ColorAmounts(Slime_Shape::Mixer), (std::array<float, 3>{1.0f, 1.0f, 1.0f}));
    t.global = nullptr;
    EXPECT_EQ(t.ColorAmounts(Slime_Shape::Ball), (std::array<float, 3>{1.0f, 1.0f, 1.0f}));
}

// Each type satisfies exactly one of the three count predicates. ColorChanging counts as two
// colours although its material gets the main colour in all three channels, and it is the one type
// that uses vertex colours without blending.
TEST_F(MaterialTextures, TypePredicates) {
    struct Case {
        Type type;
        bool one, two, three, blending, vertex;
    } cases[] = {
        {Type::Solid, true, false, false, false, false},
        {Type::ColorChanging, false, true, false, false, true},
        {Type::TwoColor, false, true, false, true, true},
        {Type::ThreeColor, false, false, true, true, true},
    };
    for (const auto& c : cases) {
        auto& t = type("Type" + std::to_string(int(c.type)), c.type);
        EXPECT_EQ(t.HasExactlyOneColor(), c.one) << t.Name;
        EXPECT_EQ(t.HasExactlyTwoColors(), c.two) << t.Name;
        EXPECT_EQ(t.HasExactlyThreeColors(), c.three) << t.Name;
        EXPECT_EQ(t.IsColorBlending(), c.blending) << t.Name;
        EXPECT_EQ(t.UsesVertexColors(), c.vertex) << t.Name;
        EXPECT_FALSE(t.ShouldTilt()) << t.Name;
    }
}

} // namespace
