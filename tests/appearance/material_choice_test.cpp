// Which material draws a slime (by colour type, rainbow, pouring and shape) and a decoration part.
#include "material_fixture.h"

#include "appearance/definition_material.h"
#include "appearance/slime_material_manager.h"
#include "engine/core/log.h"

namespace {

using material_test::Pouring;
using material_test::Recipe;
using CT = Definition_Slime_Color_Type::ColorType;
using engine::Material;

// Turns null into readable text, so a missing material shows as a mismatch of names. The pointer
// belongs to the material's name and is valid while that material lives and keeps its name.
const char* name_of(const Material* m) { return m ? m->name.c_str() : "(none)"; }

// The inputs of one choice and the name of the material it must give. Materials are compared by
// name, so the names in the fixture have to differ.
struct SlimeCase {
    CT colorType;
    bool rainbow;
    bool activator;
    Slime_Shape shape;
    bool oozy;
    const char* expected;
};

TEST(MaterialChoice, FirstMatchingRuleWins) {
    // The rules are tried in order: activator, then the jar cell of an oozy type, then colour type
    // with its plain or rainbow form. For colour-changing, rainbow, MiniJar and oozy without the
    // activator, the second rule already answers "MiniJar_ColorChanging", so the rainbow flag is
    // not reached.
    const SlimeCase cases[] = {
        {CT::Solid, false, false, Slime_Shape::Ball, false, "Simple"},
        {CT::Solid, true, false, Slime_Shape::Flat, false, "Simple_Rainbow"},
        {CT::TwoColor, false, false, Slime_Shape::Ball, false, "2Color"},
        {CT::TwoColor, true, false, Slime_Shape::Ball, false, "2Color_Rainbow"},
        {CT::ThreeColor, false, false, Slime_Shape::Clay, false, "3Color"},
        {CT::ThreeColor, true, false, Slime_Shape::Ball, false, "3Color_Rainbow"},
        {CT::ColorChanging, false, false, Slime_Shape::Mixer, false, "ColorChanging"},
        {CT::ColorChanging, true, false, Slime_Shape::Ball, false, "ColorChanging_Rainbow"},
        // The activator wins over everything, the oozy jar cell included.
        {CT::ThreeColor, true, true, Slime_Shape::Ball, false, "Activator"},
        {CT::Solid, false, true, Slime_Shape::MiniJar, true, "Activator"},
        // Jar cells of oozy types, never rainbow.
        {CT::Solid, true, false, Slime_Shape::MiniJar, true, "MiniJar"},
        {CT::TwoColor, false, false, Slime_Shape::MiniJar, true, "MiniJar"},
        {CT::ColorChanging, true, false, Slime_Shape::MiniJar, true, "MiniJar_ColorChanging"},
        // A type that is not oozy draws its jar cell like any other shape.
        {CT::ColorChanging, false, false, Slime_Shape::MiniJar, false, "ColorChanging"},
        {CT::Solid, false, false, Slime_Shape::MiniSlime, true, "Simple"},
        // A colour type value outside the enumeration counts as solid.
        {static_cast<CT>(9), false, false, Slime_Shape::Ball, false, "Simple"},
    };
    material_test::SlimeType t;
    for (const SlimeCase& c : cases) {
        // One slime type serves all rows, so the flag is written every time; otherwise an oozy row
        // would affect the rows after it.
        t.type.IsOozy = c.oozy;
        EXPECT_STREQ(name_of(t.type.MaterialForColorType(c.colorType, c.rainbow, c.activator, c.shape)), c.expected)
            << "colour type " << int(c.colorType) << " rainbow " << c.rainbow << " activator " << c.activator
            << " shape " << int(c.shape) << " oozy " << c.oozy;
    }
}

TEST(MaterialChoice, ActivatorOnlyWhilePouringIntoBallOrMixer) {
    Recipe r;
    Pouring making;
    for (Slime_Shape shape : {Slime_Shape::Ball, Slime_Shape::Flat, Slime_Shape::Mixer, Slime_Shape::MiniSlime,
                              Slime_Shape::MiniJar, Slime_Shape::Clay}) {
        // The expected answer is restated here for all six shapes, so a change to the set of
        // shapes that pour must be made here as well.
        const bool pours = shape == Slime_Shape::Ball || shape == Slime_Shape::Mixer;
        EXPECT_EQ(Slime_Material_Setup::ShouldUseActivator(making.pour, shape), pours) << int(shape);
        // A default pour means nothing is being added, so even the ball and the mixer go without
        // the activator.
        EXPECT_FALSE(Slime_Material_Setup::ShouldUseActivator(Slime_Material_Pour{}, shape)) << int(shape);
    }
    material_test::NullScene view;
    ASSERT_TRUE(Slime_Material_Setup::ConfigureSlime(r.slime, making.pour, *view.renderer, Slime_Shape::Mixer));
    // The suffix marks the renderer's private copy, so the name tells both which material was
    // chosen and that it was copied.
    EXPECT_EQ(view.draw().item.material->name, "Activator (Instance)");
    // Shape and renderer stay the same; ending the pour is by itself enough to move the choice
    // back to the plain material.
    making.pour.IsAddingIngredients = false;
    ASSERT_TRUE(Slime_Material_Setup::ConfigureSlime(r.slime, making.pour, *view.renderer, Slime_Shape::Mixer));
    EXPECT_EQ(view.draw().item.material->name, "Simple (Instance)");
}

TEST(MaterialChoice, AnyRainbowColourPicksTheRainbowForm) {
    Recipe r;
    r.colorType.type = CT::ThreeColor;
    EXPECT_FALSE(Slime_Material_Setup::ShouldUseRainbowMaterial(r.slime));
    EXPECT_STREQ(name_of(Slime_Material_Setup::MaterialForSlime(r.slime, false, Slime_Shape::Ball)), "3Color");
    // Pointers to the slots let the loop put the rainbow into one colour at a time. Each slot gets
    // its old colour back at the end of its turn, so a later slot cannot pass because of an
    // earlier one.
    for (Definition_Material_Color** slot : {&r.slime.Slime_Color1, &r.slime.Slime_Color2, &r.slime.Slime_Color3}) {
        Definition_Material_Color* before = *slot;
        *slot = r.rainbow.get();
        EXPECT_TRUE(Slime_Material_Setup::ShouldUseRainbowMaterial(r.slime));
        EXPECT_STREQ(name_of(Slime_Material_Setup::MaterialForSlime(r.slime, false, Slime_Shape::Ball)),
                     "3Color_Rainbow");
        // The slime type's own method must agree with the set-up's function, as both are ways to
        // ask the same question.
        EXPECT_STREQ(name_of(r.type().MaterialForSlime(r.slime, false, Slime_Shape::Ball)), "3Color_Rainbow");
        *slot = before;
    }
    // Absent colours are not rainbows; an absent colour type is solid; no slime type, no material.
    r.slime.Slime_Color2 = nullptr;
    r.slime.Slime_Color_Type = nullptr;
    EXPECT_STREQ(name_of(Slime_Material_Setup::MaterialForSlime(r.slime, false, Slime_Shape::Ball)), "Simple");
    // The activator does not depend on the colour type, so it is still found when that is null.
    EXPECT_STREQ(name_of(r.type().MaterialForSlime(r.slime, true, Slime_Shape::Ball)), "Activator");
    r.slime.Slime_Material = nullptr;
    EXPECT_EQ(Slime_Material_Setup::MaterialForSlime(r.slime, false, Slime_Shape::Ball), nullptr);
}

// A decoration finish whose eight forms are told apart by name.
struct Finish {
    // A deque keeps its elements in place when it grows at the end, so the addresses stored in the
    // finish stay valid. In a vector, growth could move the materials and leave those pointers
    // dangling.
    std::deque<Material> materials;
    Definition_Decoration_Material finish;
    explicit Finish(const std::string& prefix) {
        using D = Definition_Decoration_Material;
        // Pairs each member of the finish with its name. The first pair is spelled out because the
        // list's element type is deduced from it; the others are converted to that type.
        for (auto [slot, name] : {std::pair{&D::Material_Deep_NoRainbow_Texture, "Deep_NoRainbow_Texture"},
                                  {&D::Material_Deep_NoRainbow, "Deep_NoRainbow"},
                                  {&D::Material_Deep_Rainbow_Texture, "Deep_Rainbow_Texture"},
                                  {&D::Material_Deep_Rainbow, "Deep_Rainbow"},
                                  {&D::Material_NoRainbow_Texture, "NoRainbow_Texture"},
                                  {&D::Material_NoRainbow, "NoRainbow"},
                                  {&D::Material_Rainbow_Texture, "Rainbow_Texture"},
                                  {&D::Material_Rainbow, "Rainbow"}}) {
            Material& m = materials.emplace_back();
            m.name = prefix + name;
            // Writes through a pointer to member, so one loop fills all eight forms. With the
            // prefix "own ", the NoRainbow member points to a material called "own NoRainbow".
            finish.*slot = &m;
        }
    }
};

TEST(MaterialChoice, DecorationPartMaterials) {
    using MT = Slime_Material_Manager::Material_Type;
    // Two finishes with different prefixes show which source an answer came from, as well as which
    // form.
    Finish chosen("chosen "), own("own ");
    Material jelly, jellyRainbow, jellyDeep, jellyDeepRainbow, fallback;
    jelly.name = "jelly", jellyRainbow.name = "jelly rainbow", jellyDeep.name = "jelly deep";
    jellyDeepRainbow.name = "jelly deep rainbow", fallback.name = "default";
    Slime_Material_Manager manager;
    manager.jellyCubeMaterial = {&jelly, &jellyRainbow};
    manager.jellyCubeMaterial_Deep = {&jellyDeep, &jellyDeepRainbow};
    manager.defaultDecorationMaterial = &fallback;

    // Inputs of one decoration lookup: the group's chosen finish, the part's settings and the two
    // form flags.
    struct Case {
        bool given; // a decoration material is chosen for the group
        MT type;
        bool texture;
        bool ownFinish;
        bool rainbow, deep;
        const char* expected;
    };
    // The part's type picks the source, then deep, rainbow and texture pick the form. With a
    // chosen finish, deep and texture but no rainbow, the answer is "chosen
    // Deep_NoRainbow_Texture". Jelly cubes ignore both finishes and the texture flag. In the last
    // row the part wants its own finish but has none, and the answer is the default although a
    // chosen finish is given.
    const Case cases[] = {
        {true, MT::FromDecoration, false, false, false, false, "chosen NoRainbow"},
        {true, MT::FromDecoration, true, false, false, false, "chosen NoRainbow_Texture"},
        {true, MT::FromDecoration, false, false, true, false, "chosen Rainbow"},
        {true, MT::FromDecoration, true, false, true, false, "chosen Rainbow_Texture"},
        {true, MT::FromDecoration, false, false, false, true, "chosen Deep_NoRainbow"},
        {true, MT::FromDecoration, true, false, false, true, "chosen Deep_NoRainbow_Texture"},
        {true, MT::FromDecoration, false, false, true, true, "chosen Deep_Rainbow"},
        {true, MT::FromDecoration, true, true, true, true, "chosen Deep_Rainbow_Texture"},
        {true, MT::JellyCube, false, false, false, false, "jelly"},
        {false, MT::JellyCube, true, false, true, false, "jelly rainbow"},
        {true, MT::JellyCube, false, false, false, true, "jelly deep"},
        {true, MT::JellyCube, false, false, true, true, "jelly deep rainbow"},
        // The part's own finish: never a rainbow or texture form.
        {true, MT::FromSubMesh, true, true, true, false, "own NoRainbow"},
        {false, MT::FromSubMesh, true, true, true, true, "own Deep_NoRainbow"},
        // Taking the chosen finish without one falls to the part's own finish, then the default.
        {false, MT::FromDecoration, false, true, false, false, "own NoRainbow"},
        {false, MT::FromDecoration, false, false, false, false, "default"},
        {true, MT::FromSubMesh, false, false, true, false, "default"},
    };
    for (const Case& c : cases) {
        // The finish is null unless the row asks for one, which is how a part without its own
        // finish is expressed.
        Slime_Material_Manager::Part part{c.type, c.texture, c.ownFinish ? &own.finish : nullptr};
        const Material* m = manager.DecorationMaterial(c.given ? &chosen.finish : nullptr, part, c.rainbow, c.deep);
        EXPECT_STREQ(name_of(m), c.expected) << "given " << c.given << " type " << int(c.type) << " texture "
                                             << c.texture << " own " << c.ownFinish << " rainbow " << c.rainbow
                                             << " deep " << c.deep;
    }

    // A source whose form is not authored gives the default, not nothing.
    chosen.finish.Material_Rainbow = nullptr;
    // With the rainbow forms gone, the lookups below do not settle for the plain form of the same
    // source, though it is still there.
    manager.jellyCubeMaterial.rainbow = nullptr;
    EXPECT_STREQ(name_of(manager.DecorationMaterial(&chosen.finish, {MT::FromDecoration, false, nullptr}, true, false)),
                 "default");
    EXPECT_STREQ(name_of(manager.DecorationMaterial(nullptr, {MT::JellyCube, false, nullptr}, true, false)), "default");
}

TEST(MaterialChoice, MissingSlotIsReportedAndTheRendererKept) {
    Recipe r;
    r.colorType.type = CT::TwoColor;
    // Empties the one slot that a two-colour slime without rainbow needs, so the choice ends in a
    // missing material.
    r.type().Material_Texture_2Color = nullptr;
    material_test::NullScene view;
    Material previous(Slime_Shaders::surface());
    previous.name = "previous";
    view.renderer->set_shared_material(&previous);
    // Capturing starts after the set-up, so the message checked below comes from the configure
    // call.
    engine::LogCapture log;
    EXPECT_FALSE(Slime_Material_Setup::ConfigureSlime(r.slime, {}, *view.renderer, Slime_Shape::Ball));
    // The text names the empty slot and the slime type, which is what someone needs to find the
    // asset. The wording is matched exactly, markup included.
    EXPECT_TRUE(log.contains("MISSING SOMETHING <color=magenta>Material_Texture_2Color</color> Test_Type"));
    EXPECT_EQ(view.renderer->shared_material(), &previous);
    // Failure has to be noticed before a private copy is made, or the renderer would be left
    // altered even though the call returned false.
    EXPECT_FALSE(view.renderer->has_private_material());
}

} // namespace
