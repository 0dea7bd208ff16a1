/*
 * Checks the Slime as a whole, and the components around it, through the recipe variable, game
 * events, making steps and finger points. A typical test builds the fixture, raises the mesh
 * event, shows a recipe and reads the sheet's mesh, material or scale. The Slime needs both a
 * built mesh and a recipe before UpdateSlime moves anything. The helpers up front record calls or
 * return set answers, and scopes hand some of them to the context and take them away again.
 * Further tests cover the scaler, the speed states with their parameter sets, the shapes and the
 * authored assets.
 */
#include "sim/slime_vertex_colors.h"
#include "appearance/definition_material_color.h"
#include "appearance/definition_slime_color_type.h"
#include "core/game_state.h"
#include "core/game_state_manager.h"
#include "core/variable_values.h"
#include "engine/core/random.h"
#include "sim/global_shapes.h"
#include "sim/slime_parameters_changer.h"
#include "sim/slime_scaler.h"
#include "sim/slime_spring_tension.h"
#include "input/recording_settings.h"
#include "sim/slime_decorations_link.h"
#include "appearance/slime_making_steps.h"
#include "appearance/slime_recipe_material.h"
#include "slime_scene_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Points = std::vector<MyInputPoint>;

// A single touch in world space. With at equal to from it presses in place; with the two apart it
// also drags.
Points Finger(glm::vec2 at, glm::vec2 from) {
    Points p(1);
    p[0].W.SetCurrent(at);
    p[0].W.SetLast(from);
    return p;
}

// Decorations that draw from the shared generator when laid out, and note what they were given.
class RecordingDecorations : public Slime_DecorationsLink {
public:
    std::vector<std::vector<int>> layouts;
    int mixerLayouts = 0;
    int updates = 0;
    bool lastPushIn = false, lastFrontOnly = false;
    float lastPercent = -1.0f;

    void ChangeDecorations_Mixer(Definition_Slime&, Definition_Mixer*) override { ++mixerLayouts; }
    void ChangeDecorations_Slime(Definition_Slime&, const Mesh_Data& mesh, Slime_Shape, Slime_Vertex*,
                                 Definition_Mixer*) override {
        std::vector<int> draws;
        // Eight draws make the layout a fingerprint of the generator: two layouts match when both
        // started from the same state. The vertex count goes last, so back() tells whether a built
        // sheet was passed.
        for (int k = 0; k < 8; ++k) draws.push_back(engine::Random::range(0, 1 << 30));
        draws.push_back(mesh.VertexCount);
        layouts.push_back(draws);
    }
    void UpdateDecorations(engine::SceneObject*, engine::Camera*, bool pushIn, float percentToShow, bool frontOnly,
                           const Slime_Deformer::Morpher*) override {
        ++updates;
        lastPushIn = pushIn, lastFrontOnly = frontOnly, lastPercent = percentToShow;
    }

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

// Reports the steps listed in active, with the same value for whichever step is asked about, so a
// test can change the answers between two calls.
struct Making : Slime_MakingSteps {
    bool adding = false;
    std::vector<Step> active;
    float value = 1.0f;
    bool IsAddingIngredients() const override { return adding; }
    bool IsActive(Step s) const override { return std::find(active.begin(), active.end(), s) != active.end(); }
    float IngredientValue(Step) const override { return value; }
};

// The fixture's context answers with m while the scope lives.
struct MakingScope {
    Slime_Context& context;
    // The context is given a bare pointer, so declare the scope after both the fixture and m. Its
    // end sets null and doesn't bring back an earlier value, so two of these scopes must not nest.
    MakingScope(Slime_Context& c, const Slime_MakingSteps* m) : context(c) { context.SetMaking(m); }
    ~MakingScope() { context.SetMaking(nullptr); }
};

// A recipe material that notes activator pours and answers the shaving-foam question as told.
struct NotingMaterial : Slime_RecipeMaterial {
    mutable int activatorPours = 0;
    bool foam = false;
    void AddActivator(Definition_Slime&, engine::MeshRenderer&, Slime_Shape) const override { ++activatorPours; }
    bool HasShaveFoam(const Definition_Slime&) const override { return foam; }
};

struct MaterialScope {
    Slime_Context& context;
    MaterialScope(Slime_Context& c, const Slime_RecipeMaterial* m) : context(c) { context.SetMaterial(m); }
    ~MaterialScope() { context.SetMaterial(nullptr); }
};

// The mesh event sets canCreateMesh even while the object is inactive, but the build waits for the
// next enable. Later events and enables must leave the mesh and its data in place; a rebuild would
// show as a different address in the comparisons at the end.
TEST(Slime, MeshIsBuiltOnceAndOnlyWhileItsObjectIsActive) {
    SlimeSceneFixture f;
    f.ShowRecipe(f.recipe);
    EXPECT_FALSE(f.slime->initialized);
    EXPECT_FALSE(f.slime->ShouldUpdate());

    f.slimeRoot->set_active(false);
    f.RaiseMeshCreate();
    EXPECT_TRUE(f.slime->canCreateMesh);
    EXPECT_FALSE(f.slime->initialized); // heard while inactive: not yet
    EXPECT_EQ(f.SheetMesh(), nullptr);

    f.slimeRoot->set_active(true); // the first enable builds it
    EXPECT_TRUE(f.slime->initialized);
    const engine::Mesh* mesh = f.SheetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->vertex_count(), 0u);
    const MeshData* data = f.vertex->GetMeshData();
    EXPECT_TRUE(f.slime->ShouldUpdate());

    f.RaiseMeshCreate(); // a second request changes nothing
    f.slimeRoot->set_active(false);
    f.slimeRoot->set_active(true);
    EXPECT_EQ(f.SheetMesh(), mesh);
    EXPECT_EQ(f.vertex->GetMeshData(), data);
}

// Added before the components it drives, the Slime gets them from Link and builds and deforms the
// sheet as in the builder's order.
TEST(Slime, WorksWithItsComponentsAddedAfterIt) {
    SlimeSceneFixture f(24, Slime_Shape::Flat, false);
    f.slimeRoot->set_active(false); // the builder's rig stays out of the way
    auto& root = f.scene.create_object("Slime_Reversed");
    auto& sheet = f.scene.create_object("SlimeObject", &root);
    auto& procedural = sheet.add_component<Slime_ProceduralMesh>();
    procedural.MaxGridSize = 24;
    procedural.cameras = f.cameras;
    procedural.CenterWorld = f.centerWorld;
    sheet.add_component<engine::MeshRenderer>().set_shared_material(&f.material);
    auto& slime = root.add_component<Slime>(f.global, Slime_Shape::Flat, &sheet, nullptr, &f.context);
    auto& deformer = root.add_component<Slime_Deformer>();
    deformer.cameras = f.cameras;
    auto& vertex = root.add_component<Slime_Vertex>();
    vertex.shared = f.shared;
    // Link hands over the vertex step, the deformer and the decorations (none here) and points
    // both components' global at the Slime's own globals. It has to come before the mesh event,
    // which builds the sheet through them.
    slime.Link({&vertex, &deformer, nullptr});
    EXPECT_EQ(vertex.global, &slime.globals);
    EXPECT_EQ(deformer.global, &slime.globals);

    f.RaiseMeshCreate();
    f.ShowRecipe(f.recipe);
    ASSERT_TRUE(slime.ShouldUpdate());
    ASSERT_NE(vertex.GetMeshData(), nullptr);
    const auto* filter = sheet.get_component<engine::MeshFilter>();
    ASSERT_TRUE(filter && filter->shared_mesh());
    const std::vector<glm::vec3> rest = filter->shared_mesh()->positions();
    const Points press = Finger({0.3f, 0.2f}, {0.0f, 0.0f});
    for (int k = 0; k < 5; ++k) {
        // The step runs inside the frame, in the AfterUpdate hook. The hook captures locals by
        // reference, so it is removed straight after the frame.
        int id = f.scene.add_hook(engine::Scene::Hook::AfterUpdate, [&] { slime.UpdateSlime(&press, nullptr); });
        f.scene.run_frame(1.0f / 60.0f);
        f.scene.remove_hook(id);
    }
    EXPECT_NE(filter->shared_mesh()->positions(), rest);
}

// A pour needs a mesh and a recipe. The first raise has a recipe and no mesh, the second a mesh
// and no recipe, and the count stays 0; the third has both and counts 1.
TEST(Slime, ActivatorPoursReachTheMaterialOnlyWhileTheSlimeIsSimulated) {
    SlimeSceneFixture f(24, Slime_Shape::Flat, false);
    GameEvent& activator = f.db.add<GameEvent>("Ingredient_Activator_Test");
    struct Steps : Slime_MakingSteps {
        GameEvent* ingredient = nullptr;
        std::vector<GameEvent*> ActivatorIngredients() const override { return {ingredient}; }
    } steps;
    steps.ingredient = &activator;
    NotingMaterial material;
    // The context has its steps and material before the Slime is added, so the Slime can find the
    // ingredient event from the start. Locals die in reverse order, so both scopes clear the
    // context before steps and material go.
    MakingScope making(f.context, &steps);
    MaterialScope materialScope(f.context, &material);
    f.AddSlime(Slime_Shape::Flat);

    f.ShowRecipe(f.recipe);
    activator.Raise(); // no mesh yet
    f.RaiseMeshCreate();
    f.ShowRecipe(nullptr);
    activator.Raise(); // no recipe
    EXPECT_EQ(material.activatorPours, 0);
    f.ShowRecipe(f.recipe);
    activator.Raise();
    EXPECT_EQ(material.activatorPours, 1);
}

TEST(Slime, RecipeShowsTheSheetAndConfiguresAFreshMaterialCopy) {
    SlimeSceneFixture f;
    // White differs from the recipe's 0.2, 0.4, 0.9, so a write to the shared material instead of
    // the copy would show below.
    f.material.set_color("_Color", engine::Color(1, 1, 1));
    f.RaiseMeshCreate();
    EXPECT_FALSE(f.slimeObject->active_self()); // no recipe: hidden
    EXPECT_FALSE(f.slime->ShouldUpdate());

    f.ShowRecipe(f.recipe);
    EXPECT_TRUE(f.slimeObject->active_self());
    ASSERT_TRUE(f.renderer->has_private_material());
    EXPECT_EQ(f.renderer->shared_material()->get_color("_Color"), f.color->Color);
    EXPECT_EQ(f.material.get_color("_Color"), engine::Color(1, 1, 1)); // the authored material is untouched

    // An edit of the recipe itself reaches the view through the recipe's own notification.
    auto& pink = f.db.add<Definition_Material_Color>("Color_Pink");
    pink.Color = engine::Color(1.0f, 0.4f, 0.7f);
    f.recipe->Change_Color1(&pink);
    EXPECT_EQ(f.renderer->shared_material()->get_color("_Color"), pink.Color);
    EXPECT_EQ(f.material.get_color("_Color"), engine::Color(1, 1, 1));

    // Taking the recipe away hides the sheet although its mesh has been built, and ShouldUpdate
    // turns false for lack of a recipe.
    f.ShowRecipe(nullptr);
    EXPECT_FALSE(f.slimeObject->active_self());
    EXPECT_FALSE(f.slime->ShouldUpdate());
}

// The offset is refreshed when a recipe is shown, so the same recipe is shown again after the
// answer changes: 0 while adding is true, 1 once it is false.
TEST(Slime, VertexOffsetAmountIsZeroOnlyWhileIngredientsAreAdded) {
    SlimeSceneFixture f;
    VariableFloat& offset = *f.global->Variables->Float_Vertex_Offset_Amount;
    f.RaiseMeshCreate();
    Making making;
    MakingScope scope(f.context, &making);
    making.adding = true;
    f.ShowRecipe(f.recipe);
    EXPECT_EQ(offset.Value(), 0.0f);
    making.adding = false;
    f.ShowRecipe(f.recipe);
    EXPECT_EQ(offset.Value(), 1.0f);
}

TEST(Slime, DecorationLayoutRepeatsForTheRecipeAndLeavesTheSharedGeneratorAlone) {
    SlimeSceneFixture f(24, Slime_Shape::Flat, false);
    auto& decorations = f.slimeRoot->add_component<RecordingDecorations>();
    f.AddSlime(Slime_Shape::Flat, &decorations);
    f.RaiseMeshCreate();

    // Takes the five numbers that seed 77 gives undisturbed, then seeds again and shows the recipe
    // twice. The recorder draws sixteen numbers in between, so after matches expected only if the
    // Slime puts the generator's state back.
    engine::Random::init_state(77);
    std::vector<int> expected;
    for (int k = 0; k < 5; ++k) expected.push_back(engine::Random::range(0, 1000000));

    engine::Random::init_state(77);
    f.ShowRecipe(f.recipe);
    // Showing the same recipe lays it out again and must give equal draws, because a layout starts
    // from the group's RandomSeed and not from where the generator stands.
    f.ShowRecipe(f.recipe);
    std::vector<int> after;
    for (int k = 0; k < 5; ++k) after.push_back(engine::Random::range(0, 1000000));
    EXPECT_EQ(after, expected);

    ASSERT_EQ(decorations.layouts.size(), 2u);
    EXPECT_EQ(decorations.layouts[0], decorations.layouts[1]);
    EXPECT_GT(decorations.layouts[0].back(), 0); // laid out over the built sheet

    f.recipe->Slime_Decoration_Groups[0].RandomSeed = 4321;
    f.ShowRecipe(f.recipe);
    ASSERT_EQ(decorations.layouts.size(), 3u);
    EXPECT_NE(decorations.layouts[2], decorations.layouts[0]);

    // Every simulated frame updates them; a flat slime is not pushed in and shows its front only.
    const Points none;
    f.slime->UpdateSlime(&none, nullptr);
    EXPECT_EQ(decorations.updates, 1);
    EXPECT_FALSE(decorations.lastPushIn);
    EXPECT_TRUE(decorations.lastFrontOnly);
    EXPECT_EQ(decorations.lastPercent, 1.0f);
}

// The mixer shape goes to ChangeDecorations_Mixer and leaves the list of sheet layouts empty. Its
// update flags are the flat case turned round: pushed in, and not front only.
TEST(Slime, MixerLaysOutMixerDecorationsAndPushesIn) {
    SlimeSceneFixture f(24, Slime_Shape::Mixer, false);
    auto& decorations = f.slimeRoot->add_component<RecordingDecorations>();
    f.AddSlime(Slime_Shape::Mixer, &decorations);
    f.RaiseMeshCreate();
    f.ShowRecipe(f.recipe);
    EXPECT_EQ(decorations.mixerLayouts, 1);
    EXPECT_TRUE(decorations.layouts.empty());
    const Points none;
    f.slime->UpdateSlime(&none, nullptr);
    EXPECT_TRUE(decorations.lastPushIn);
    EXPECT_FALSE(decorations.lastFrontOnly);
}

TEST(Slime, UpdateDeformsOnlyWhenItShouldAndResetShapeRestoresTheRestPose) {
    SlimeSceneFixture f;
    const Points press = Finger({0.3f, 0.2f}, {0.3f, 0.2f});
    // Builds the mesh first, because there are no rest vertices to search before that, then finds
    // the one nearest to the finger by a linear search. No vertex need lie exactly at 0.3, 0.2.
    const int under = [&] {
        f.RaiseMeshCreate();
        const auto& rest = f.vertex->GetMeshData()->Managed.Vertices;
        int best = 0;
        for (int i = 1; i < static_cast<int>(rest.size()); ++i)
            if (glm::distance(rest[i], glm::vec3(0.3f, 0.2f, 0)) < glm::distance(rest[best], glm::vec3(0.3f, 0.2f, 0)))
                best = i;
        return best;
    }();
    auto step = [&](const Points& p) {
        int id = f.scene.add_hook(engine::Scene::Hook::AfterUpdate, [&] { f.slime->UpdateSlime(&p, nullptr); });
        f.scene.run_frame(1.0f / 60.0f);
        f.scene.remove_hook(id);
    };
    step(press); // no recipe: nothing moves
    EXPECT_EQ(f.vertex->HoleAt(under).Value, glm::vec3(0));

    f.ShowRecipe(f.recipe);
    for (int k = 0; k < 10; ++k) step(press);
    EXPECT_GT(f.vertex->HoleAt(under).Value.z, 0.05f);
    const glm::vec3 rest = f.vertex->GetMeshData()->Managed.Vertices[under];
    EXPECT_NE(f.SheetMesh()->positions()[under], rest);

    // The reset acts inside Raise: hole and mesh are back at rest with no frame run in between.
    f.global->GameEvents->Slime.ResetShape->Raise();
    EXPECT_EQ(f.vertex->HoleAt(under).Value, glm::vec3(0));
    EXPECT_EQ(f.SheetMesh()->positions()[under], rest);
}

TEST(SlimeScaler, FollowsThePourAndNeverScalesToZero) {
    using Step = Slime_MakingSteps::Step;
    // The expected scale is 0.0001 + 0.9999 * poured, with poured held between 0 and 1. Glue alone
    // fills the whole range; when the material has foam to come it fills the first three quarters,
    // so 0.8 gives 0.6. The foam step covers the last quarter, 0.75 + 0.25 * value, so 0.5 gives
    // 0.875. An active foam step wins over a glue step, whatever HasShaveFoam answers.
    struct Case {
        std::vector<Step> active;
        float value;
        float scale;
        bool foam = false; // the recipe's material has shaving foam
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {{}, 0.0f, 1.0f},                                            // nothing being made: full size
        {{Step::Add_Glue_Clear}, 0.0f, 0.0001f},                      // an empty pour
        {{Step::Add_Glue_Clear}, 0.5f, 0.0001f + 0.9999f * 0.5f},     // half poured
        {{Step::Add_Glue_Clear}, 2.0f, 1.0f},                         // clamped
        {{Step::Add_Glue_Clear}, -1.0f, 0.0001f},                     // clamped
        {{Step::Add_Glue_Clear}, nan, 0.0001f},                       // not a number: nothing poured
        {{Step::Add_Glue_School}, 0.8f, 0.0001f + 0.9999f * 0.8f},
        {{Step::Add_Glue_School}, 0.8f, 0.0001f + 0.9999f * 0.6f, true}, // foam to come: three quarters
        {{Step::Add_Glue_Clear, Step::Add_ShaveFoam}, 0.0f, 0.0001f + 0.9999f * 0.75f}, // foam starts at 0.75
        {{Step::Add_Glue_School, Step::Add_ShaveFoam}, 0.5f, 0.0001f + 0.9999f * 0.875f, true},
        {{Step::Add_ShaveFoam}, 1.0f, 1.0f},
    };
    SlimeSceneFixture f;
    f.ShowRecipe(f.recipe);
    Making making;
    MakingScope scope(f.context, &making);
    NotingMaterial material;
    MaterialScope materialScope(f.context, &material);
    // Sits on the root but scales the sheet object it is given. The loop calls UpdateScale
    // directly, so no frame has to run between cases.
    auto& scaler = f.slimeRoot->add_component<Slime_Scaler>(f.global, f.slimeObject, nullptr, &f.context);
    for (const Case& c : cases) {
        making.active = c.active;
        making.value = c.value;
        material.foam = c.foam;
        scaler.UpdateScale();
        EXPECT_FLOAT_EQ(f.slimeObject->transform().local_scale.x, c.scale) << c.value;
        EXPECT_FLOAT_EQ(f.slimeObject->transform().local_scale.z, c.scale) << c.value;
        EXPECT_GE(scaler.scale.y, Slime_Scaler::MinimumScale);
    }
}

TEST(SpringTensionAndPanel, RetuneTheSetsInForce) {
    SlimeSceneFixture f;
    // The writes below change the loaded sets themselves. The fixture has a registry of its own,
    // so nothing carries over into other tests.
    GameState* slow = f.db.get<GameState>("Slime_Speed_Slow");
    GameState* normal = f.db.get<GameState>("Slime_Speed_Normal");
    GameState* fast = f.db.get<GameState>("Slime_Speed_Fast");
    ASSERT_TRUE(slow && normal && fast);
    f.scene.create_object("Speed").add_component<GameState_Manager>(std::vector<GameState*>{slow, normal, fast},
                                                                     normal);
    // An entry names a speed state, the Relax.Time for its hole set and the one for its stretch
    // set. Two entries share fast to show which of them lasts.
    auto& tension = f.scene.create_object("Tension").add_component<Slime_Spring_Tension>(
        std::vector<Slime_Spring_Tension::SpringTension>{{fast, 0.3f, 0.35f}, {fast, 0.2f, 0.25f}, {slow, 4, 5}});
    (void)tension;
    fast->Enter();
    // The later active entry wins, written into the fast sets now in force.
    EXPECT_FLOAT_EQ(f.db.get<Slime_Parameters_Gaussian>("Hole_Fast")->Values.Relax.Time, 0.2f);
    EXPECT_FLOAT_EQ(f.db.get<Slime_Parameters_Gaussian>("Stretch_Fast")->Values.Relax.Time, 0.25f);
    // The slow entry holds 4, but slow has not been entered, so its set keeps the authored 2.5.
    EXPECT_FLOAT_EQ(f.db.get<Slime_Parameters_Gaussian>("Hole_Slow")->Values.Relax.Time, 2.5f);
    // Entries also apply when a tension component starts.
    f.scene.create_object("Tension_Late").add_component<Slime_Spring_Tension>(
        std::vector<Slime_Spring_Tension::SpringTension>{{fast, 0.7f, 0.75f}});
    // The late component starts with this frame. Since fast is already active, it writes 0.7 and
    // 0.75 without another Enter.
    f.scene.run_frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(f.db.get<Slime_Parameters_Gaussian>("Hole_Fast")->Values.Relax.Time, 0.7f);
    EXPECT_FLOAT_EQ(f.db.get<Slime_Parameters_Gaussian>("Stretch_Fast")->Values.Relax.Time, 0.75f);

    // A group is a label text, the event that raises Move.Time and the event that lowers it.
    Slime_Parameters_Changer::Parameters_Group hole{"", &f.db.add<GameEvent>("HoleUp"), &f.db.add<GameEvent>("HoleDown")};
    Slime_Parameters_Changer::Parameters_Group stretch{"", &f.db.add<GameEvent>("StretchUp"),
                                                       &f.db.add<GameEvent>("StretchDown")};
    auto& panel = f.scene.create_object("Panel").add_component<Slime_Parameters_Changer>(hole, stretch, fast);
    panel.increment = 0.03f;
    // The labels show the sets in force whenever the frozen state's manager completes a change,
    // whichever state it enters.
    f.db.get<Slime_Parameters_Gaussian>("Hole_Slow")->Values.Move.Time = 0.0625f;
    f.db.get<Slime_Parameters_Gaussian>("Stretch_Slow")->Values.Move.Time = 0.0014f;
    EXPECT_EQ(panel.hole.Text, "");
    slow->Enter();
    // Rounding half to even would print 0.062 here.
    EXPECT_EQ(panel.hole.Text, "0.063"); // exactly 0.0625: half away from zero
    EXPECT_EQ(panel.stretch.Text, "0.001");
    fast->Enter();
    // A reference into the fast set, so it follows the button presses: 0.05 + 0.03 gives 0.08,
    // then four decreases give 0.05, 0.02, 0 and 0.
    float& move = f.db.get<Slime_Parameters_Gaussian>("Hole_Fast")->Values.Move.Time; // 0.05
    hole.Increase->Raise();
    EXPECT_FLOAT_EQ(move, 0.08f);
    EXPECT_EQ(panel.hole.Text, "0.080");
    for (int k = 0; k < 4; ++k) hole.Decrease->Raise();
    EXPECT_EQ(move, 0.0f); // never negative
    EXPECT_EQ(panel.hole.Text, "0.000");
    // The stretch label still shows the fast set's value from the state change; the hole buttons
    // don't touch it.
    EXPECT_EQ(panel.stretch.Text, "0.040");
}

TEST(GlobalShapes, VideoNamesAndActivation) {
    SlimeSceneFixture f;
    Global_Shapes* shapes = f.global->Shapes;
    ASSERT_TRUE(shapes && shapes->Ball && shapes->Flat);
    std::vector<GameState*> states;
    // One manager gets the states of all the shapes, so entering one leaves the one before; that
    // is why Star ends Flat below.
    for (const auto& s : shapes->Shapes) states.push_back(s.GameState);
    f.scene.create_object("Shapes").add_component<GameState_Manager>(states, shapes->Ball);

    EXPECT_EQ(shapes->Video_StringForActiveShape(), "Ball"); // none active: the first entry
    EXPECT_FALSE(shapes->CurrentShapeIsFlat());
    shapes->Video_ActivateShape("Flat");
    EXPECT_TRUE(shapes->CurrentShapeIsFlat());
    EXPECT_EQ(shapes->Video_StringForActiveShape(), "Flat");
    // A name that matches no shape is ignored and the active shape stays, so Flat is still current
    // afterwards.
    shapes->Video_ActivateShape("flat"); // exact names only
    EXPECT_TRUE(shapes->CurrentShapeIsFlat());
    shapes->Video_ActivateShape("Star");
    EXPECT_FALSE(shapes->CurrentShapeIsFlat());
    EXPECT_EQ(shapes->Video_StringForActiveShape(), "Star");
}

} // namespace

namespace {

// The speed states, their sets, the clay sets, the shapes and the recorder settings read cleanly
// with the registry, and the one named "Normal" is what is in force when no speed state is.
TEST(AuthoredSlimeAssets, LoadWithTheRegistryAndSelectNormal) {
    engine::AssetDatabase db;
    // Captures from before the load, so that an error logged while loading becomes a test failure
    // that shows its text.
    engine::LogCapture log;
    EXPECT_EQ(db.load_files(SlimeSceneFixture::AssetFiles()), 0);
    for (const auto& line : log.errors()) ADD_FAILURE() << line;
    engine::Scene scene;
    Shared& shared = scene.create_object("Shared").add_component<Shared>();
    shared.UseAuthoredParameters(db);
    ASSERT_EQ(shared.gameStateParameters.size(), 3u);
    EXPECT_EQ(shared.gameStateParameters.back().GameState->Name, "Normal");
    // Addresses are compared, so Shared must hand out the registry's own set and not a copy; a
    // change to the set then reaches those who use it.
    EXPECT_EQ(&shared.Hole(false), db.get<Slime_Parameters_Gaussian>("Hole_Normal"));
    EXPECT_EQ(shared.GameStateParameters_ForName("Fast")->Hole, db.get<Slime_Parameters_Gaussian>("Hole_Fast"));
    const Global_Properties* global = db.get<Global_Properties>("Global_Properties");
    ASSERT_TRUE(global && global->Shapes && global->Variables && global->Variables->RecordingSettings);
    EXPECT_EQ(global->Variables->RecordingSettings->MaxFrames(), 600);
}


TEST(Slime, VertexColoursFollowTheRecipeColourTypeEveryUpload) {
    SlimeSceneFixture f;
    auto* twoColor = f.db.get<Definition_Slime_Color_Type>("ColorType_TwoColor");
    auto* solid = f.db.get<Definition_Slime_Color_Type>("ColorType_Solid");
    ASSERT_TRUE(twoColor && solid);
    f.recipe->Slime_Color1 = f.db.get<Definition_Material_Color>("Red");
    f.recipe->Slime_Color2 = f.db.get<Definition_Material_Color>("Cyan");
    f.recipe->Slime_Color_Type = twoColor;
    f.RaiseMeshCreate();
    f.ShowRecipe(f.recipe);
    const Points press = Finger({0.1f, 0.1f}, {0.0f, 0.0f});
    int id = f.scene.add_hook(engine::Scene::Hook::AfterUpdate, [&] { f.slime->UpdateSlime(&press, nullptr); });
    for (int k = 0; k < 3; ++k) f.scene.run_frame(1.0f / 60.0f);
    f.scene.remove_hook(id);

    // The sheet carries the colours the recipe's type gives for this frame's holes and stretches.
    const auto& colors = f.SheetMesh()->colors();
    ASSERT_EQ(colors.size(), f.vertex->GetMeshData()->Managed.Vertices.size());
    std::vector<engine::Color> expected(colors.size());
    ASSERT_TRUE(Slime_Vertex_Colors::WriteVertexColors(f.recipe->ColorValues(), *twoColor, Slime_Shape::Flat,
                                                          f.vertex->GetMeshData()->Managed.Vertices, false,
                                                          f.vertex->ArrayHoles, f.vertex->ArrayStretches, expected));
    EXPECT_EQ(colors, expected);
    // Two all-white arrays would be equal as well, so at least one vertex must differ from white.
    EXPECT_TRUE(std::any_of(colors.begin(), colors.end(), [](const engine::Color& c) { return c != engine::Color::white(); }));

    // A solid type goes back to plain white vertices.
    f.recipe->Change_Color_Type(solid);
    // This frame runs without the UpdateSlime hook, which was removed above, so the change of type
    // has to reach the mesh without a new step.
    f.scene.run_frame(1.0f / 60.0f);
    for (const auto& c : f.SheetMesh()->colors()) EXPECT_EQ(c, engine::Color::white());
}

} // namespace
