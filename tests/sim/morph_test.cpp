// The morph manager's states, the closest-vertex search and the self-contained mesh morph.
#include "appearance/vector_math.h"
#include "core/game_event.h"
#include "core/game_event_listener.h"
#include "core/game_state.h"
#include "core/global_game_states.h"
#include "core/global_properties.h"
#include "engine/jobs/jobs.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/shader_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "sim/slime_ball_mesh.h"
#include "sim/slime_vertex_morph.h"
#include "sim/slime_morpher_targetpositions.h"
#include "sim/slimemanager_morpher.h"

#include <gtest/gtest.h>

namespace {

// With the flag set, the vertex and the targets are compared as unit directions; without it, as
// points. Either way the target comes back at its own length, not normalised.
TEST(ClosestVertex, ComparesDirectionsAndTakesTheFirstOnTies) {
    const std::vector<glm::vec3> targets{{0, 0, 2}, {3, 0, 0}, {0, 0, 5}, {6, 0, 0}};
    // (3, 0, 0) and (6, 0, 0) normalise to the same point: the earlier wins.
    EXPECT_EQ(VectorMath::Closest_Vertex({1, 0, 0}, targets, true), glm::vec3(3, 0, 0));
    // (0, 0, 0.9), (0, 0, 2) and (0, 0, 5) all normalise to (0, 0, 1), so this is a tie as well
    // and the earlier target wins.
    EXPECT_EQ(VectorMath::Closest_Vertex({0, 0, 0.9f}, targets, true), glm::vec3(0, 0, 2));
    // Plain distances.
    EXPECT_EQ(VectorMath::Closest_Vertex({0, 0, 4}, targets, false), glm::vec3(0, 0, 5));
    // With no targets the vertex itself comes back, not normalised even though the flag is set.
    EXPECT_EQ(VectorMath::Closest_Vertex({1, 1, 1}, {}, true), glm::vec3(1, 1, 1));
}

// A morpher with no sheet. Three morph states hang on a Global_Properties and a listener counts
// the idle event, so both effects of a stop can be seen: the amount falling to zero and the event
// being raised.
struct MorphStates : ::testing::Test {
    engine::Scene scene;
    Global_Properties global;
    Global_GameStates states;
    GameState ship, putIn, open;
    GameEvent idle;
    int idles = 0;
    SlimeManager_Morpher* morpher = nullptr;

    void SetUp() override {
        states.Game_Orders_Ship = &ship, states.Game_Gift_PutIn = &putIn, states.Game_Gift_Open = &open;
        global.GameStates = &states;
        auto& o = scene.create_object("Morpher");
        morpher = &o.add_component<SlimeManager_Morpher>(&global);
        morpher->idle = &idle;
        GameEvent_Listener::Create(o, &idle, [this] { ++idles; });
    }
};

TEST_F(MorphStates, OnlyLeavingTheLastMorphStateStops) {
    ship.Enter();
    open.Enter();
    // Two states are active at this point. Leaving open keeps the 0.6, because ship still holds
    // the morph; leaving ship then clears the amount and raises idle once.
    morpher->DeformAmount = 0.6f;
    open.Exit();
    EXPECT_EQ(morpher->DeformAmount, 0.6f);
    EXPECT_EQ(idles, 0);
    ship.Exit();
    EXPECT_EQ(morpher->DeformAmount, 0.0f);
    EXPECT_EQ(idles, 1);
    // A manager exits states that are not active: nothing was morphing, nothing stops.
    open.Exit();
    EXPECT_EQ(idles, 1);
    // This amount is set while no state is active. Entering putIn starts a new morph from zero, so
    // the leftover 0.3 must not carry over.
    morpher->DeformAmount = 0.3f;
    putIn.Enter();
    EXPECT_EQ(morpher->DeformAmount, 0.0f);
}

TEST(MorphTargets, MadeOncePerSheetSizeAndTheSameOnEveryWorkerCount) {
    std::vector<glm::vec3> small, large;
    // The sets differ in size, 40 and 300 points, because the size alone decides whether existing
    // targets are kept.
    for (int k = 0; k < 40; ++k) small.emplace_back(0.1f * k - 2.0f, 0.07f * k - 1.5f, 0.0f);
    for (int k = 0; k < 300; ++k) large.emplace_back(0.02f * k - 3.0f, 0.03f * (k % 17) - 0.2f, 0.0f);
    Slime_Morpher_TargetPositions targets;
    targets.Radius = 1.5f;
    // Nothing has been made yet, so no sheet fits.
    EXPECT_FALSE(targets.Fits(small.size()));
    EXPECT_TRUE(targets.Create(small, 8));
    EXPECT_FALSE(targets.Create(small, 8)); // same size: kept
    EXPECT_TRUE(targets.Create(large, 8));  // another size: made again
    EXPECT_EQ(targets.Creations(), 2);
    ASSERT_EQ(targets.TargetPositions.size(), large.size());
    // Exact equality is meant: the stored targets must be the very values that a direct call gives
    // for the same sheet and radius.
    EXPECT_EQ(targets.TargetPositions, Slime_BallMesh::Targets(large, 1.5f));
    // Both the worker count and the second argument differ from the run above, 7 in place of 8,
    // and 300 divides evenly by neither. The comparison is exact, so a target that depended on how
    // the work was split would show.
    engine::Jobs::configure(engine::Jobs::Mode::Parallel, 4);
    Slime_Morpher_TargetPositions parallel;
    parallel.Radius = 1.5f;
    parallel.Create(large, 7);
    // The job mode is static and would outlast this test, so it goes back to inline.
    engine::Jobs::configure(engine::Jobs::Mode::Inline);
    EXPECT_EQ(parallel.TargetPositions, targets.TargetPositions);
}

// The vertices follow morphAmount beyond 0 and 1, while the object's position and its transparency
// stop at the ends of that range.
TEST(VertexMorph, AmountMovesVerticesRawAndClampsPositionAndFade) {
    engine::Scene scene;
    engine::Mesh from, to;
    const std::vector<glm::vec3> a{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, b{{2, 0, 0}, {0, 3, 0}, {0, 0, 4}};
    from.set_positions(a);
    to.set_positions(b);
    auto& origin = scene.create_object("Original");
    auto& filter = origin.add_component<engine::MeshFilter>();
    filter.set_shared_mesh(&from);
    auto& renderer = origin.add_component<engine::MeshRenderer>();
    engine::Material material(engine::ShaderRegistry::find("Plumbix/Slime_Surface"));
    renderer.set_shared_material(&material);
    auto& other = scene.create_object("Target");
    other.transform().local_position = glm::vec3(0, 2, 0);
    auto& targetFilter = other.add_component<engine::MeshFilter>();
    targetFilter.set_shared_mesh(&to);
    auto& morph = origin.add_component<Slime_Vertex_Morph>();
    morph.original = &filter, morph.target = &targetFilter, morph.meshRenderer = &renderer;
    morph.finishAlpha = 0.2f;
    // This call takes finishPosition from the target object's transform, so the target has to be
    // in place before it.
    morph.CreateTargetPositions();
    EXPECT_EQ(morph.finishPosition, glm::vec3(0, 2, 0));
    struct Case { float amount; float vertexScale; float positionY; float alpha; };
    // Vertex 0 runs from x = 1 to x = 2, the position from y = 0 to 2 and the alpha from 1 to 0.2.
    // Amount 0.5 gives 1.5, 1 and 0.6. Amount 1.5 carries the vertex on to 2.5 but holds the
    // others at 2 and 0.2; -0.5 takes the vertex back to 0.5 and holds them at 0 and 1.
    for (Case c : {Case{0.5f, 1.5f, 1.0f, 0.6f}, Case{1.5f, 2.5f, 2.0f, 0.2f}, Case{-0.5f, 0.5f, 0.0f, 1.0f}}) {
        morph.morphAmount = c.amount;
        morph.Morph();
        EXPECT_FLOAT_EQ(morph.CurrentVertex(0).x, c.vertexScale) << c.amount;
        EXPECT_FLOAT_EQ(origin.transform().local_position.y, c.positionY) << c.amount;
        EXPECT_FLOAT_EQ(renderer.material()->get_float("_Transparency"), c.alpha) << c.amount;
    }
}

} // namespace

namespace {

// The baked ball targets: on the sphere, the sheet's centre in front, its corners at the back, and
// one point per vertex.
TEST(BallTargets, WrapTheSheetAroundTheBallFromTheFront) {
    // The sheet has 7 × 11 = 77 points, row by row from the lower left, so point (i, j) is at
    // index j × 7 + i.
    std::vector<glm::vec3> sheet;
    for (int j = 0; j <= 10; ++j)
        for (int i = 0; i <= 6; ++i) sheet.emplace_back(-3.0f + i, -5.0f + j, 0.0f);
    const std::vector<glm::vec3> t = Slime_BallMesh::Targets(sheet, 2.0f);
    ASSERT_EQ(t.size(), sheet.size());
    for (const glm::vec3& p : t) EXPECT_NEAR(glm::length(p), 2.0f, 1e-5f);
    // Index 5 × 7 + 3 = 38 is the sheet's middle, (0, 0, 0), and index 0 is its corner (-3, -5,
    // 0). Negative z is the front.
    const glm::vec3 centre = t[5 * 7 + 3], corner = t[0];
    EXPECT_NEAR(centre.z, -2.0f, 1e-5f);
    EXPECT_GT(corner.z, 1.9f);
    // Every pair is compared, since two vertices on one target would fold their cells flat when
    // the sheet is fully morphed.
    for (std::size_t a = 0; a < t.size(); ++a)
        for (std::size_t b = a + 1; b < t.size(); ++b) EXPECT_GT(glm::distance(t[a], t[b]), 1e-3f) << a << " " << b;
    const auto ball = Slime_BallMesh::Create(1.5f, 8, 12);
    for (const glm::vec3& p : ball->positions()) EXPECT_NEAR(glm::length(p), 1.5f, 1e-5f);
}

} // namespace

#include "core/global_game_states.h"
#include "engine/core/log.h"
#include "slime_scene_fixture.h"

namespace {

// The live Ball slime on the authored registry, morphed frame by frame while an order ships.
struct BallMorph : ::testing::Test {
    SlimeSceneFixture f{24, Slime_Shape::Ball};
    SlimeManager_Morpher* morpher = nullptr;
    int idles = 0;

    void SetUp() override {
        // The listener is added before the mesh event and the recipe, so an idle raised during
        // set-up would be counted too and break the tests that expect zero.
        morpher = f.rig.morpher;
        GameEvent_Listener::Create(f.scene.create_object("Idles"), f.global->GameEvents->Animation.Idle,
                                   [this] { ++idles; });
        f.RaiseMeshCreate();
        f.ShowRecipe(f.recipe);
    }
    const MeshData& Sheet() const { return *f.vertex->GetMeshData(); }
    // One slime update without any finger, so no press can move the sheet and hide what the morph
    // does.
    void Frame() {
        const Slime::InputPoints none;
        f.slime->UpdateSlime(&none, nullptr);
    }
    // The largest distance between a vertex and the target of the same index. It reads one target
    // per vertex, so the target set must be at least as long as the sheet.
    float FurthestFromTargets() const {
        float d = 0.0f;
        for (int i = 0; i < Sheet().VertexCount(); ++i)
            d = std::max(d, glm::distance(Sheet().Current.Vertices[i], morpher->TargetPositions()[i]));
        return d;
    }
    // The largest distance from the managed rest pose. It is zero only if every vertex is back
    // exactly where it started.
    float FurthestFromRest() const {
        float d = 0.0f;
        for (int i = 0; i < Sheet().VertexCount(); ++i)
            d = std::max(d, glm::distance(Sheet().Current.Vertices[i], Sheet().Managed.Vertices[i]));
        return d;
    }
};

TEST_F(BallMorph, OnlyTheBallTakesTheSharedMorpherWithTargetsForItsSheet) {
    ASSERT_NE(morpher, nullptr);
    EXPECT_EQ(f.slime->morpher, morpher);
    EXPECT_EQ(morpher->deformer, f.deformer);
    EXPECT_EQ(morpher->TargetPositions().size(), static_cast<std::size_t>(Sheet().VertexCount()));
    // A second rig of another shape shows that the morpher comes with the ball and isn't given to
    // each slime.
    SlimeSceneFixture flat{24, Slime_Shape::Flat};
    EXPECT_EQ(flat.slime->morpher, nullptr);
}

TEST_F(BallMorph, RollsIntoTheBallStoppingShortAndSpringsBackWhenTheStateIsLeft) {
    GameState* ship = f.global->GameStates->Game_Orders_Ship;
    ship->Enter();
    float lastDistance = FurthestFromTargets();
    // The amount climbs from 0.1 to 1.0, and the worst vertex must come strictly closer at each
    // step, so a frame that ignored the new amount would fail.
    for (int k = 1; k <= 10; ++k) {
        morpher->DeformAmount = 0.1f * static_cast<float>(k);
        Frame();
        const float d = FurthestFromTargets();
        EXPECT_LT(d, lastDistance) << k;
        lastDistance = d;
    }
    // Amount 1 stops at 0.999 of the way: close to the ball, never on it.
    float largestGap = 0.0f;
    for (int i = 0; i < Sheet().VertexCount(); ++i)
        largestGap = std::max(largestGap, glm::distance(Sheet().Managed.Vertices[i], morpher->TargetPositions()[i]));
    // What remains at amount 1 is a thousandth of the whole way, give or take a tenth of that: for
    // a largest gap of 5 units, 0.005 ± 0.0005.
    EXPECT_NEAR(FurthestFromTargets(), 0.001f * largestGap, 1e-4f * largestGap);
    EXPECT_GT(FurthestFromTargets(), 0.0f);
    EXPECT_FLOAT_EQ(f.slime->globals.Float_Vertex_Offset_Amount, 0.0f);
    EXPECT_EQ(idles, 0);

    ship->Exit();
    EXPECT_EQ(idles, 1);
    EXPECT_EQ(morpher->DeformAmount, 0.0f);
    // No frame has run since Exit, so leaving the state must itself put the sheet back at rest.
    EXPECT_EQ(FurthestFromRest(), 0.0f);
    // A further frame must neither morph the sheet again nor raise a second idle.
    Frame();
    EXPECT_EQ(FurthestFromRest(), 0.0f);
    EXPECT_EQ(idles, 1);
}

TEST_F(BallMorph, TargetsOfAnotherSheetSizeAreNeverReadPast) {
    // Targets made for a larger sheet: only the sheet's own count is read.
    Slime_Morpher_TargetPositions other;
    std::vector<glm::vec3> larger(Sheet().Managed.Vertices);
    larger.resize(larger.size() + 50, glm::vec3(1.0f));
    other.Create(larger);
    morpher->targetPositions = &other;
    // ForceMorph makes the sheet morph although no game state is active.
    f.global->ForceMorph = true;
    morpher->DeformAmount = 1.0f;
    Frame();
    EXPECT_GT(FurthestFromRest(), 0.0f);
    // A smaller set is refused with an error and the sheet left at rest.
    Slime_Morpher_TargetPositions smaller;
    // Ten targets are fewer than the sheet's vertices, so the morph can't give every vertex a
    // target.
    smaller.Create(std::span(Sheet().Managed.Vertices).first(10));
    morpher->targetPositions = &smaller;
    engine::LogCapture log;
    Frame();
    // Cleared ahead of ASSERT_FALSE, which leaves the test at once when it fails.
    f.global->ForceMorph = false;
    // The frame with the larger set had moved the sheet, so a refusal has to restore the rest pose
    // and not merely skip the morph. FurthestFromTargets is no use here, as it would index beyond
    // the ten targets.
    EXPECT_EQ(FurthestFromRest(), 0.0f);
    ASSERT_FALSE(log.errors().empty());
    EXPECT_NE(log.errors().front().find("MORPH TARGET TOO SHORT"), std::string::npos);
}

} // namespace
