// Configuring a slime renderer from its recipe: the draw's material, main colour, effect amounts
// and glow intensity, as the recording device sees them.
#include "material_fixture.h"

#include "appearance/definition_material.h"
#include "appearance/slime_context.h"
#include "appearance/slime_recipe_materials.h"
#include "engine/scene/prefab.h"
#include "appearance/definition_decoration.h"
#include "appearance/slime_decoration_group.h"

#include <cmath>
#include <limits>

namespace {

using engine::Color;
using material_test::kUntouched;
using material_test::NullScene;
using material_test::Pouring;
using material_test::Recipe;
using CT = Definition_Slime_Color_Type::ColorType;

// Compares channel by channel with a small tolerance, because the colours come out of float
// arithmetic. The text in where tells which row of a table failed.
void expect_color(const Color& got, const Color& want, const std::string& where) {
    EXPECT_NEAR(got.r, want.r, 1e-5f) << where;
    EXPECT_NEAR(got.g, want.g, 1e-5f) << where;
    EXPECT_NEAR(got.b, want.b, 1e-5f) << where;
    EXPECT_NEAR(got.a, want.a, 1e-5f) << where;
}

TEST(MaterialConfigure, WithoutSlimeTypeTheRendererIsUnchanged) {
    Recipe r;
    r.slime.Slime_Material = nullptr;
    NullScene view;
    engine::Material previous(Slime_Shaders::surface());
    previous.name = "previous";
    view.renderer->set_shared_material(&previous);
    EXPECT_FALSE(Slime_Material_Setup::ConfigureSlime(r.slime, {}, *view.renderer, Slime_Shape::Ball));
    // AddActivator returns nothing, so the draw below is the proof that it also leaves the
    // renderer alone without a slime type.
    Slime_Material_Setup::AddActivator(r.slime, {}, *view.renderer, Slime_Shape::Ball);
    // Compares addresses, not names: the draw must use the very material that was set before.
    EXPECT_EQ(view.draw().item.material, &previous);
    EXPECT_FALSE(view.renderer->has_private_material());
}

TEST(MaterialConfigure, DrawUsesAPrivateCopyAndReconfiguringReplacesIt) {
    Recipe r;
    NullScene view;
    ASSERT_TRUE(Slime_Material_Setup::ConfigureSlime(r.slime, {}, *view.renderer, Slime_Shape::Ball));
    const auto& first = view.draw();
    EXPECT_EQ(first.item.material->name, "Simple (Instance)");
    expect_color(first.resolved.get_color("_Color"), Color(1, 0, 0, 0), "red, fully poured");
    // The pattern colours follow the main colour for a solid type.
    expect_color(first.resolved.get_color("_Color1"), Color(1, 0, 0, 0), "_Color1");
    // The set-up writes to the renderer's copy. The authored material is shared, so a write to it
    // would change every slime that uses it.
    const engine::Material& shared = *r.slimeType.type.Material_Simple;
    EXPECT_EQ(shared.get_float("_ColorIntensity"), kUntouched) << "the authored material is left alone";
    // The main colour is added to the copy even though the authored material has no such property.
    EXPECT_FALSE(shared.has_property("_Color"));

    // Switching the type on a renderer that already has a copy must choose again from the authored
    // materials, not adjust the old copy.
    r.colorType.type = CT::ColorChanging;
    ASSERT_TRUE(Slime_Material_Setup::ConfigureSlime(r.slime, {}, *view.renderer, Slime_Shape::Ball));
    const auto& second = view.draw();
    EXPECT_EQ(second.item.material->name, "ColorChanging (Instance)");
    expect_color(second.resolved.get_color("_Color"), Color(0, 0, 1, 0), "colour-changing: ends at colour 2");
}

TEST(MaterialConfigure, MainColourFadesInWithThePour) {
    struct Case {
        CT type;
        Slime_Shape shape;
        bool pouring;
        // All three amounts are written for each row, including those its colour type does not
        // use, so reading the wrong one gives a different colour.
        float main, first, second; // poured amounts of Add_Color_Main, Add_Color_1, Add_Color_2
        bool rainbowFirst;
        Color expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Solid fades from white: the grey rainbow at 0.5 gives 1 - 0.5 × 0.5 = 0.75 with weight 0.5.
    // Colour-changing with a rainbow first and both amounts 0.5 starts from that result and goes
    // halfway to blue: red and green 0.375, blue (0.75 + 1) / 2 = 0.875, weight 0.25. An amount of
    // 2 counts as 1 and not-a-number as 0.
    const Case cases[] = {
        {CT::Solid, Slime_Shape::Ball, true, 0.5f, 0, 0, false, Color(1, 0.5f, 0.5f, 0)},
        {CT::Solid, Slime_Shape::Ball, true, 0.5f, 0, 0, true, Color(0.75f, 0.75f, 0.75f, 0.5f)},
        {CT::Solid, Slime_Shape::Mixer, true, 0.0f, 0, 0, false, Color(1, 1, 1, 0)},
        {CT::Solid, Slime_Shape::Mixer, true, 2.0f, 0, 0, false, Color(1, 0, 0, 0)},
        {CT::Solid, Slime_Shape::Ball, true, nan, 0, 0, false, Color(1, 1, 1, 0)},
        // Only the ball and the mixer follow the pour.
        {CT::Solid, Slime_Shape::Flat, true, 0.5f, 0, 0, false, Color(1, 0, 0, 0)},
        {CT::Solid, Slime_Shape::MiniJar, true, 0.0f, 0, 0, true, Color(0.5f, 0.5f, 0.5f, 1)},
        {CT::Solid, Slime_Shape::Ball, false, 0.0f, 0, 0, false, Color(1, 0, 0, 0)},
        // Colour-changing: white to colour 1 by the first amount, then to colour 2 by the second.
        {CT::ColorChanging, Slime_Shape::Ball, true, 0, 0.5f, 0.0f, false, Color(1, 0.5f, 0.5f, 0)},
        {CT::ColorChanging, Slime_Shape::Ball, true, 0, 1.0f, 0.5f, false, Color(0.5f, 0, 0.5f, 0)},
        {CT::ColorChanging, Slime_Shape::Ball, true, 0, 0.5f, 0.5f, true, Color(0.375f, 0.375f, 0.875f, 0.25f)},
        // The pattern types leave the main colour white with no rainbow.
        {CT::TwoColor, Slime_Shape::Ball, true, 0.5f, 0.5f, 0.5f, true, Color(1, 1, 1, 0)},
        {CT::ThreeColor, Slime_Shape::Flat, false, 1, 1, 1, false, Color(1, 1, 1, 0)},
    };
    for (const Case& c : cases) {
        // Recipe, amounts and renderer are new for each row, so no colour or private copy carries
        // over.
        Recipe r;
        Pouring making;
        r.colorType.type = c.type;
        if (c.rainbowFirst) r.slime.Slime_Color1 = r.rainbow.get();
        making.pour.IsAddingIngredients = c.pouring;
        making.colorMain.value = c.main;
        making.color1.value = c.first;
        making.color2.value = c.second;
        NullScene view;
        ASSERT_TRUE(Slime_Material_Setup::ConfigureSlime(r.slime, making.pour, *view.renderer, c.shape));
        const std::string where = "type " + std::to_string(int(c.type)) + " shape " + std::to_string(int(c.shape)) +
                                  " main " + std::to_string(c.main) + " first " + std::to_string(c.first);
        expect_color(view.draw().resolved.get_color("_Color"), c.expected, where);
        // The colour function on its own must agree with what reaches the draw, so both are held
        // to the same expected value.
        expect_color(Slime_Material_Setup::MainColor(r.slime, making.pour, c.shape), c.expected, where);
    }
}

TEST(MaterialConfigure, EffectAmountsFollowTheirIngredients) {
    Recipe r;
    Pouring making;
    VariableFloat gloss, iridescent, glitter, metallic, normalMap, transparency;
    // Six different values, so an ingredient wired to the wrong property shows up as a wrong
    // number.
    gloss.value = 0.1f, iridescent.value = 0.2f, glitter.value = 0.3f, metallic.value = 0.4f;
    normalMap.value = 0.5f, transparency.value = 0.6f;
    Definition_Slime_Material& type = r.type();
    // The type keeps pointers to these locals, so a later change to gloss.value is seen without
    // setting the type up again.
    type.Ingredient_Gloss = &gloss;
    type.Ingredient_Iridescent = &iridescent;
    type.Ingredient_Glitter = &glitter;
    type.Ingredient_Metallic = &metallic;
    type.Ingredient_NormalMap = &normalMap;
    type.Ingredient_Transparency = &transparency; // Ingredient_AdditiveTexture absent: full
    // Neither amount is 1, so the full values expected below show that both are ignored while
    // nothing is being poured.
    making.activator.value = 0.25f;
    making.oozy.value = 0.75f;
    making.pour.IsAddingIngredients = false;

    NullScene view;
    ASSERT_TRUE(Slime_Material_Setup::ConfigureSlime(r.slime, making.pour, *view.renderer, Slime_Shape::Ball));
    const auto& idle = view.draw().resolved;
    // Not pouring: the step amounts read as full; the type's own ingredients are read as they are.
    EXPECT_FLOAT_EQ(idle.get_float("_Activator"), 1.0f);
    EXPECT_FLOAT_EQ(idle.get_float("_ActivatorOozy"), 1.0f);
    EXPECT_FLOAT_EQ(idle.get_float("_ActivatorAdditiveTexture"), 1.0f);
    EXPECT_FLOAT_EQ(idle.get_float("_ActivatorGloss"), 0.1f);
    EXPECT_FLOAT_EQ(idle.get_float("_ActivatorIridescent"), 0.2f);
    EXPECT_FLOAT_EQ(idle.get_float("_ActivatorGlitter"), 0.3f);
    EXPECT_FLOAT_EQ(idle.get_float("_ActivatorMetallic"), 0.4f);
    EXPECT_FLOAT_EQ(idle.get_float("_ActivatorNormalMap"), 0.5f);
    EXPECT_FLOAT_EQ(idle.get_float("_ActivatorTransparency"), 0.6f);
    EXPECT_FLOAT_EQ(idle.get_float("_ColorIntensity"), 1.0f);
    EXPECT_FLOAT_EQ(idle.get_float("_ActivatorClay"), kUntouched) << "not a clay type";

    // Pouring into the ball: the step amounts, and each new value reaches the next draw.
    making.pour.IsAddingIngredients = true;
    ASSERT_TRUE(Slime_Material_Setup::ConfigureSlime(r.slime, making.pour, *view.renderer, Slime_Shape::Ball));
    // Changed after configuring, so the new values can reach the draw only through the
    // AddActivator call.
    making.oozy.value = 0.5f;
    gloss.value = 0.9f;
    Slime_Material_Setup::AddActivator(r.slime, making.pour, *view.renderer, Slime_Shape::Ball);
    const auto& pouring = view.draw();
    // AddActivator refreshes amounts on the material in place; the activator itself was chosen by
    // the ConfigureSlime call before it.
    EXPECT_EQ(pouring.item.material->name, "Activator (Instance)");
    EXPECT_FLOAT_EQ(pouring.resolved.get_float("_Activator"), 0.25f);
    // 0.5 is the value set after configuring; the earlier 0.75 would mean a stale amount was
    // drawn.
    EXPECT_FLOAT_EQ(pouring.resolved.get_float("_ActivatorOozy"), 0.5f);
    EXPECT_FLOAT_EQ(pouring.resolved.get_float("_ActivatorGloss"), 0.9f);
}

TEST(MaterialConfigure, ClayFollowsTheSelectedVessel) {
    using V = Slime_Material_Pour::Vessel;
    struct Case {
        bool hasClay;
        V vessel;
        float expected;
    };
    // The selected vessel decides which amount is read. With no vessel, or a type without clay,
    // nothing is written and the property keeps its starting value.
    const Case cases[] = {
        {true, V::Mixer, 0.2f}, {true, V::Bowl, 0.7f}, {true, V::None, kUntouched}, {false, V::Mixer, kUntouched}};
    for (const Case& c : cases) {
        Recipe r;
        Pouring making;
        r.type().HasClay = c.hasClay;
        // The two vessels hold different amounts, so the result tells which was read.
        making.clayMixer.value = 0.2f;
        making.clayBowl.value = 0.7f;
        making.pour.SelectedMixer = c.vessel;
        // Read directly, whatever the shape and whether pouring.
        making.pour.IsAddingIngredients = false;
        NullScene view;
        // The flat shape with no pour would turn a step amount into 1. Getting 0.2 or 0.7 here
        // shows that clay is not treated that way.
        ASSERT_TRUE(Slime_Material_Setup::ConfigureSlime(r.slime, making.pour, *view.renderer, Slime_Shape::Flat));
        EXPECT_FLOAT_EQ(view.draw().resolved.get_float("_ActivatorClay"), c.expected)
            << "clay " << c.hasClay << " vessel " << int(c.vessel);
    }
}

TEST(MaterialConfigure, PropertiesTheMaterialLacksAreNotAdded) {
    Recipe r;
    engine::Material bare(Slime_Shaders::surface());
    bare.name = "bare";
    // The one effect property this material has; its starting value makes a later write visible.
    bare.set_float("_ActivatorGloss", kUntouched);
    r.type().Material_Simple = &bare;
    NullScene view;
    ASSERT_TRUE(Slime_Material_Setup::ConfigureSlime(r.slime, {}, *view.renderer, Slime_Shape::Ball));
    const auto& d = view.draw().resolved;
    // The type has no gloss ingredient, and an absent ingredient counts as full, hence 1.
    EXPECT_FLOAT_EQ(d.get_float("_ActivatorGloss"), 1.0f);
    for (const char* p : material_test::kEffectProperties) {
        // Converted to a string because comparing two char pointers would compare addresses, not
        // text.
        if (std::string(p) == "_ActivatorGloss") continue;
        EXPECT_FALSE(d.has(p)) << p;
    }
    EXPECT_TRUE(d.has("_Color")) << "the main colour is always set";

    // SetProperty on a renderer whose material lacks the property makes no private copy.
    NullScene other;
    // The renderer starts with the shared material and no copy, so the checks below show which
    // call makes one.
    other.renderer->set_shared_material(&bare);
    Slime_Material_Setup::SetProperty(*other.renderer, "_ActivatorGlitter", 0.5f);
    EXPECT_FALSE(other.renderer->has_private_material());
    // A null ingredient still causes a write, because the property exists: the value becomes 1 on
    // a new private copy and the shared material keeps its own.
    Slime_Material_Setup::SetProperty(*other.renderer, "_ActivatorGloss", nullptr);
    ASSERT_TRUE(other.renderer->has_private_material());
    EXPECT_FLOAT_EQ(other.renderer->material()->get_float("_ActivatorGloss"), 1.0f) << "absent ingredient: full";
    EXPECT_FLOAT_EQ(bare.get_float("_ActivatorGloss"), kUntouched);
}

TEST(MaterialGlow, ColourIntensityOfGlowingSlimes) {
    struct Case {
        bool glows;
        Slime_Shape shape;
        bool pouring;
        float poured; // Add_GlowInTheDark
        float flat;   // the tuning's Flat
        float expected;
    };
    // Full intensity F is 1.5 × 1.5, times Flat for the flat shape, and a pour gives 1 + (F - 1) ×
    // poured. Half poured into the ball that is 1 + 1.25 / 2 = 1.625. MiniSlime stays at 2.25 with
    // Flat at 2, since the factor is for the flat shape. A type that does not glow stays at 1, the
    // neutral value.
    const Case cases[] = {
        {true, Slime_Shape::Ball, true, 0.5f, 1.0f, 1.625f}, // 1 + (1.5 × 1.5 − 1) / 2
        {true, Slime_Shape::Ball, true, 0.0f, 1.0f, 1.0f},
        {true, Slime_Shape::Flat, true, 0.5f, 1.0f, 2.25f}, // the flat shape is never mid-pour
        {true, Slime_Shape::Flat, false, 0.0f, 2.0f, 4.5f},  // 1.5 × 1.5 × 2
        {true, Slime_Shape::MiniSlime, false, 0.0f, 2.0f, 2.25f},
        {false, Slime_Shape::Ball, true, 0.5f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        Recipe r;
        Pouring making;
        r.type().IsGlowInTheDark = c.glows;
        // Set before configuring, because the intensity is worked out during that call and stored
        // on the material.
        r.intensity.Flat = c.flat;
        making.pour.IsAddingIngredients = c.pouring;
        making.glow.value = c.poured;
        NullScene view;
        ASSERT_TRUE(Slime_Material_Setup::ConfigureSlime(r.slime, making.pour, *view.renderer, c.shape));
        EXPECT_NEAR(view.draw().resolved.get_float("_ColorIntensity"), c.expected, 1e-5f)
            << "glows " << c.glows << " shape " << int(c.shape) << " poured " << c.poured << " flat " << c.flat;
    }
}

TEST(MaterialGlow, IntensitiesOfSlimeAndDecorations) {
    Recipe r;
    // One decoration is a real one and the other is named "None", the name that stands for no
    // decoration.
    Definition_Decoration stars, none;
    stars.Name = "Stars";
    none.Name = "None";
    Definition_Decoration_Material glowing, plain;
    glowing.IsGlowInTheDark = true;
    // The groups point at the definitions above, which therefore have to outlive them. Each group
    // differs from the first in one respect, either the decoration or the finish.
    const Slime_Decoration_Group glowingStars(&stars, &glowing, nullptr, 0);
    const Slime_Decoration_Group glowingNone(&none, &glowing, nullptr, 0);
    const Slime_Decoration_Group plainStars(&stars, &plain, nullptr, 0);

    EXPECT_FLOAT_EQ(Slime_Material_Setup::Calculate_GlowIntensity_Slime(r.slime, Slime_Shape::Ball), 1.0f);
    r.type().IsGlowInTheDark = true;
    EXPECT_FLOAT_EQ(Slime_Material_Setup::Calculate_GlowIntensity_Slime(r.slime, Slime_Shape::Ball), 2.25f);
    // Equal to the ball because Flat is still 1 at this point; the factor only shows once it is
    // changed below.
    EXPECT_FLOAT_EQ(Slime_Material_Setup::Calculate_GlowIntensity_Slime(r.slime, Slime_Shape::Flat), 2.25f);

    r.intensity.Glow_Amount = 2.0f;
    r.intensity.Flat = 0.5f;
    r.intensity.Glow_Decorations = 3.0f;
    // Captures the recipe by reference, so a call sees the tuning as it is at that moment,
    // including its removal further down.
    auto deco = [&](const Slime_Decoration_Group& g, Slime_Shape s) {
        return Slime_Material_Setup::Calculate_GlowIntensity_Decorations(r.slime, s, g);
    };
    // Glow_Amount × Glow_Decorations = 2 × 3 = 6; the flat shape below multiplies that by 0.5 and
    // gets 3.
    EXPECT_FLOAT_EQ(deco(glowingStars, Slime_Shape::Ball), 6.0f);
    EXPECT_FLOAT_EQ(deco(glowingStars, Slime_Shape::Flat), 3.0f);
    // A glowing finish does not count when the decoration is "None", and a real decoration with a
    // plain finish does not glow either. Both give the neutral 1.
    EXPECT_FLOAT_EQ(deco(glowingNone, Slime_Shape::Ball), 1.0f);
    EXPECT_FLOAT_EQ(deco(plainStars, Slime_Shape::Ball), 1.0f);

    // Without the registry's tuning the kind's defaults apply.
    r.global.Variables = nullptr;
    // The changed values went away with the tuning, so the answer is the default 1.5 × 1.5 = 2.25,
    // without the 0.5 for flat. Decorations return to the same figure instead of 6.
    EXPECT_FLOAT_EQ(Slime_Material_Setup::Calculate_GlowIntensity_Slime(r.slime, Slime_Shape::Flat), 2.25f);
    EXPECT_FLOAT_EQ(deco(glowingStars, Slime_Shape::Ball), 2.25f);
}

} // namespace

namespace {

TEST(MaterialConfigure, InstalledAnswererConfiguresTheSlimeBody) {
    Recipe r;
    r.type().HasShaveFoam = true;
    Slime_Context context;
    // The answerer is built on the context and then installed in it by address, so it must stay
    // alive while the context is asked for it. From here on the test goes through the interface
    // the context returns.
    const Slime_Recipe_Materials materials(context);
    context.SetMaterial(&materials);
    const Slime_RecipeMaterial& answer = context.Material();
    NullScene view;
    answer.ConfigureSlime(r.slime, *view.renderer, Slime_Shape::Ball);
    const auto& d = view.draw();
    // Having no pour to report, the context must lead to the plain material, not the activator.
    EXPECT_EQ(d.item.material->name, "Simple (Instance)");
    EXPECT_FLOAT_EQ(d.resolved.get_float("_Activator"), 1.0f) << "nothing is being made";
    // The flag comes from the slime type, where it was set at the start of the test.
    EXPECT_TRUE(answer.HasShaveFoam(r.slime));
}

TEST(MaterialConfigure, CatalogueMaterialObjectShowsItsMaterialInGrey) {
    NullScene view;
    engine::Material authored(Slime_Shaders::surface());
    authored.name = "Catalogue";
    authored.set_color("_Color", Color(1, 0, 0));
    // The function builds the prefab's root when an object is made from it; here it adds the
    // renderer that the catalogue material is shown on.
    engine::Prefab withRenderer("Cell", [](engine::SceneObject& root) { root.add_component<engine::MeshRenderer>(); });
    Definition_Material item;
    item.Material = &authored;
    item.Template = &withRenderer;
    auto& parent = view.scene.create_object("List");
    engine::SceneObject& object = item.CreateSceneObject(parent);
    auto* renderer = object.get_component<engine::MeshRenderer>();
    // Fatal, because the checks below read through the renderer, and through the private material
    // tested next.
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->has_private_material());
    EXPECT_EQ(renderer->material()->name, "Catalogue (Instance)");
    // The authored red is replaced by grey on the object's copy, while the line below checks that
    // the authored material is still red.
    EXPECT_EQ(renderer->material()->get_color("_Color"), Color(0.75f, 0.75f, 0.75f, 1.0f));
    EXPECT_EQ(authored.get_color("_Color"), Color(1, 0, 0));

    // Without a renderer the object is just made.
    Definition_Material plain;
    plain.Material = &authored;
    // With no template there is no renderer to colour, so the material is not applied and the call
    // must still return an object.
    EXPECT_EQ(plain.CreateSceneObject(parent).get_component<engine::MeshRenderer>(), nullptr);
}

} // namespace
