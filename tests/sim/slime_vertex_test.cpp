/*
 * Checks the vertex step through the fixture's Step: strokes go in, and holes, stretches, bumps,
 * depths and mesh positions are read back. A finger pushes hole targets in and its movement pulls
 * stretches; values move towards their targets and relax at rates found from the frame time.
 * LastJob shows the parameters a step ran with, which may differ from the shared sets. Managed
 * vertices are the rest pose, Current the deformed one that is uploaded. Two tests use the
 * component directly, before its mesh is adopted and while a job is running.
 */
#include "engine/core/log.h"
#include "slime_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using SV = Slime_Deformer::StretchVector;

// Compares exactly, since a reset has to put back the very rest values. A failed ASSERT leaves
// this helper, not the calling test.
void ExpectRestPose(const SlimeFixture& f) {
    const MeshData& md = *f.vertex->GetMeshData();
    auto mesh = md.Mesh.lock();
    ASSERT_TRUE(mesh);
    for (int i = 0; i < f.vertex->Count(); ++i) {
        ASSERT_EQ(md.Current.Vertices[i], md.Managed.Vertices[i]) << i;
        ASSERT_EQ(md.Original.Vertices[i], md.Managed.Vertices[i]) << i;
        ASSERT_EQ(mesh->positions()[i], md.Managed.Vertices[i]) << i;
        Hole h = f.vertex->HoleAt(i);
        Stretch s = f.vertex->StretchAt(i);
        ASSERT_EQ(h.Value, glm::vec3(0));
        ASSERT_EQ(h.Target, glm::vec3(0));
        ASSERT_EQ(s.Value, glm::vec3(0));
        ASSERT_EQ(s.Falloff, 0.0f);
        ASSERT_EQ(f.vertex->DepthAt(i), md.Managed.Vertices[i]); // the flat sheet, seen along z
        ASSERT_EQ(f.vertex->BumpAt(i), glm::vec3(0));
    }
}

TEST(SlimeVertex, PressSinksInDragsAndResetRestoresTheRestPose) {
    SlimeFixture f;
    const int under = f.NearestVertex({0.3f, 0.2f, 0.0f});
    const glm::vec3 p = f.vertex->GetMeshData()->Managed.Vertices[under];
    // Start and end are the same point, so this is a pure press; ten frames let the hole's value
    // follow its target.
    for (int k = 0; k < 10; ++k) f.Step({SV(p, p)});
    const Hole h = f.vertex->HoleAt(under);
    EXPECT_GT(h.Value.z, 0.1f); // pushed in along the view
    EXPECT_TRUE(f.vertex->FingerWasTouched(0));
    f.Step({SV(p, p + glm::vec3(0.5f, 0, 0))});
    EXPECT_GT(f.vertex->StretchAt(under).Value.x, 0.0f); // dragged along the stroke
    auto mesh = f.vertex->GetMeshData()->Mesh.lock();
    EXPECT_EQ(mesh->positions()[under], f.vertex->GetMeshData()->Current.Vertices[under]); // uploaded

    auto slowDown = f.vertex->SlowDown_Hole_Relax.Current;
    f.vertex->Reset();
    ExpectRestPose(f);
    EXPECT_EQ(f.vertex->SlowDown_Hole_Relax.Current, slowDown); // untouched by Reset
    EXPECT_GT(f.vertex->TaperAt(0), 0.99f);                     // the taper stays
}

TEST(SlimeVertex, SlowDownsScaleRatesGeometricallyWithoutTouchAndRestoreWithIt) {
    struct Case {
        float factor;
    };
    for (Case c : {Case{0.5f}, Case{1.0f}}) {
        SlimeFixture f;
        f.hole.Values.SlowDown_Relax = c.factor;
        f.stretch.Values.SlowDown_Move = c.factor;
        // A rate is the frame time over the set's time: 1/60 over 1 for the hole's relax, and 1/60
        // over 0.08, about 0.208, for the stretch's move.
        const float baseRelax = 1.0f / 60.0f, baseMove = (1.0f / 60.0f) / 0.08f;
        f.Step({SlimeFixture::Press({0, 0, 0})});
        EXPECT_FLOAT_EQ(f.vertex->LastJob().ParametersHole.Relax.Rate, baseRelax);
        // An untouched frame multiplies the factor in once more: with 0.5 the rates run at 0.5,
        // 0.25, 0.125 and 0.0625 of the base, with 1 they stay.
        for (int n = 1; n <= 4; ++n) {
            f.Step({});
            float expected = std::pow(c.factor, static_cast<float>(n));
            EXPECT_FLOAT_EQ(f.vertex->SlowDown_Hole_Relax.Current, expected) << c.factor << " " << n;
            EXPECT_FLOAT_EQ(f.vertex->LastJob().ParametersHole.Relax.Rate, baseRelax * expected);
            EXPECT_FLOAT_EQ(f.vertex->LastJob().ParametersStretch.Move.Rate, baseMove * expected);
            EXPECT_FLOAT_EQ(f.vertex->LastJob().ParametersHole.Move.Rate, (1.0f / 60.0f) / 0.1f); // factor 1
        }
        // The slow-down goes into the job's own parameters; written into the set, it would
        // compound and reach others that use the set.
        EXPECT_FLOAT_EQ(f.hole.Values.Relax.Rate, baseRelax); // the shared set keeps its rate
        // One touching frame brings the factor back to 1 within the same step, not the next.
        f.Step({SlimeFixture::Press({0, 0, 0})});
        EXPECT_FLOAT_EQ(f.vertex->SlowDown_Hole_Relax.Current, 1.0f);
        EXPECT_FLOAT_EQ(f.vertex->LastJob().ParametersHole.Relax.Rate, baseRelax);
    }
}

TEST(SlimeVertex, ShortTimesGiveRateOneValuesJumpAndTargetsVanish) {
    // A time of 0 can't be divided by, and 1/60 makes the quotient just 1; both must give a rate
    // of 1.
    for (float time : {0.0f, 1.0f / 60.0f}) {
        SlimeFixture f;
        f.hole.Values.Move.Time = time;
        f.hole.Values.Relax.Time = time;
        const glm::vec3 p(0, 0, 0);
        const int under = f.NearestVertex(p);
        f.Step({SV(p, p)});
        f.Step({SV(p, p)});
        EXPECT_EQ(f.vertex->LastJob().ParametersHole.Move.Rate, 1.0f);
        Hole h = f.vertex->HoleAt(under);
        EXPECT_GT(h.Value.z, 0.3f); // the full gaussian depth, reached in one frame
        EXPECT_EQ(h.Target, glm::vec3(0));
        // Relaxing at rate 1 takes the whole target away, so with the finger gone the value lands
        // on zero in a single frame.
        f.Step({});
        EXPECT_EQ(f.vertex->HoleAt(under).Value, glm::vec3(0));
    }
}

TEST(SlimeVertex, BothSwitchesOffFreezeHolesAndStretchesWhileBumpsAnimate) {
    SlimeFixture f;
    Slime_Bump_Data bump;
    bump.Size = {4, 4, 16};
    // k * 7 % 16 runs through 0 to 15 in another order, 0, 7, 14, 5 and so on, so red and green
    // vary differently over the 4 by 4 map.
    for (int k = 0; k < 16; ++k) bump.HeightMap.push_back(engine::Color(k / 15.0f, (k * 7 % 16) / 15.0f, 0.5f, 1));
    bump.Oozy_Directions = {{6.0f, 1.5f}, {-3.0f, 4.5f}};
    bump.Oozy = 0.05f;
    f.vertex->ChangeSlimeMaterial(Slime_Shape::Ball, &bump, true);
    const glm::vec3 p(0.2f, -0.4f, 0);
    for (int k = 0; k < 4; ++k) f.Step({SV(p, p + glm::vec3(0.1f, 0, 0))}, Slime_Shape::Ball);

    // The finger still drags from here on, yet values, targets and falloff must stay exactly
    // equal: a frozen hole doesn't relax either.
    f.globals.Bool_ShouldDeform_Hole = false;
    f.globals.Bool_ShouldDeform_Stretch = false;
    const int n = f.vertex->Count();
    std::vector<Hole> holes(n);
    std::vector<Stretch> stretches(n);
    std::vector<glm::vec3> bumps(n);
    for (int i = 0; i < n; ++i) holes[i] = f.vertex->HoleAt(i), stretches[i] = f.vertex->StretchAt(i);
    for (int k = 0; k < 5; ++k) {
        for (int i = 0; i < n; ++i) bumps[i] = f.vertex->BumpAt(i);
        f.Step({SV(p, p + glm::vec3(0.3f, 0, 0))}, Slime_Shape::Ball);
        int bumpsMoved = 0;
        for (int i = 0; i < n; ++i) {
            Hole h = f.vertex->HoleAt(i);
            Stretch s = f.vertex->StretchAt(i);
            ASSERT_EQ(h.Value, holes[i].Value);
            ASSERT_EQ(h.Target, holes[i].Target);
            ASSERT_EQ(s.Value, stretches[i].Value);
            ASSERT_EQ(s.Target, stretches[i].Target);
            ASSERT_EQ(s.Falloff, stretches[i].Falloff);
            bumpsMoved += f.vertex->BumpAt(i) != bumps[i];
        }
        EXPECT_GT(bumpsMoved, n / 10) << k;
    }

    // Clay deforms whatever the switches say, with the clay sets.
    f.Step({SV(p, p + glm::vec3(0.3f, 0, 0))}, Slime_Shape::Clay);
    EXPECT_EQ(f.vertex->LastJob().ParametersHole.Width, f.clayHole.Values.Width);
    EXPECT_TRUE(f.vertex->LastJob().ShouldDeform_Hole);
    int changed = 0;
    for (int i = 0; i < n; ++i) changed += f.vertex->StretchAt(i).Value != stretches[i].Value;
    EXPECT_GT(changed, 0);
}

TEST(SlimeVertex, AFingerNeverRaisesTheDepthOfAHoleTarget) {
    SlimeFixture f;
    // A view tilted in y, so that depth has a y part beside z: about 0.447 against 0.894.
    const glm::vec3 fwd = glm::normalize(glm::vec3(0, 0.5f, 1));
    const glm::vec3 p(0, 0, 0);
    f.hole.Values.Depth = 2.0f;
    for (int k = 0; k < 6; ++k) f.Step({SV(p, p)}, Slime_Shape::MiniSlime, fwd);
    // A shallower profile pulls the targets back towards it: x and y follow, z must not rise.
    f.hole.Values.Depth = 0.2f;
    const int n = f.vertex->Count();
    // The steps above have set this rate. It comes from the time and not from Depth, so it holds
    // for the next step too.
    const float r = f.hole.Values.Relax.Rate;
    std::vector<Hole> before(n);
    for (int i = 0; i < n; ++i) before[i] = f.vertex->HoleAt(i);
    f.Step({SV(p, p)}, Slime_Shape::MiniSlime, fwd);
    int yPulled = 0;
    for (int i = 0; i < n; ++i) {
        Hole h = f.vertex->HoleAt(i);
        // The target's z if it did nothing but relax by r. Falling below that would mean the
        // finger raised it; the factor 1 - 1e-6 leaves room for rounding.
        float relaxedOnly = before[i].Target.z - r * before[i].Target.z;
        ASSERT_GE(h.Target.z, relaxedOnly * (1 - 1e-6f)) << i;
        yPulled += h.Target.y < before[i].Target.y - r * before[i].Target.y - 1e-6f;
    }
    // Guards against an empty pass: with no y pulled back, the shallower profile would not have
    // acted on the targets.
    EXPECT_GT(yPulled, 0);
}

TEST(SlimeVertex, StrokesBeyondTheTenthSlotAreIgnored) {
    std::vector<SV> ten;
    for (int k = 0; k < 10; ++k) {
        glm::vec3 p(-2.0f + 0.4f * k, 0.3f * k - 1.5f, 0);
        ten.emplace_back(p, p + glm::vec3(0.05f, 0.02f, 0));
    }
    std::vector<SV> eleven = ten;
    // Ten times as long as the other strokes, so it would leave a clear mark if it were used.
    eleven.emplace_back(glm::vec3(1, 1, 0), glm::vec3(1.5f, 1.2f, 0));
    SlimeFixture a, b;
    for (int k = 0; k < 3; ++k) {
        a.Step(ten);
        b.Step(eleven);
    }
    EXPECT_EQ(b.vertex->MaxFingers(), 10);
    for (int i = 0; i < a.vertex->Count(); ++i)
        ASSERT_EQ(a.vertex->GetMeshData()->Current.Vertices[i], b.vertex->GetMeshData()->Current.Vertices[i]);
}

TEST(SlimeVertex, FingerWasTouchedExactlyWhenADepthLiesWithinATenth) {
    SlimeFixture f;
    f.Step({SlimeFixture::Press({0, 0, 0})});
    const int n = f.vertex->Count();
    const glm::vec3 v0 = f.vertex->DepthAt(f.NearestVertex({0.7f, 0.7f, 0}));
    // Fingers on a vertex, just inside and just outside a tenth of it, and off the sheet.
    std::vector<SV> strokes = {SlimeFixture::Press(v0), SlimeFixture::Press(v0 + glm::vec3(0.0999f, 0, 0)),
                               SlimeFixture::Press(v0 + glm::vec3(0, 0, 0.1001f)),
                               SlimeFixture::Press({40, 40, 0})};
    // Copied before the step, because the fingers are tested against the depths as they stood when
    // it began.
    std::vector<glm::vec3> depth(n);
    for (int i = 0; i < n; ++i) depth[i] = f.vertex->DepthAt(i);
    f.Step(strokes);
    for (int j = 0; j < static_cast<int>(strokes.size()); ++j) {
        bool expected = false;
        // Searches the whole sheet and not just v0: the finger 0.1001 from v0 may still be within
        // a tenth of a neighbour.
        for (int i = 0; i < n; ++i) expected = expected || glm::distance(strokes[j].To, depth[i]) < 0.1f;
        EXPECT_EQ(f.vertex->FingerWasTouched(j), expected) << j;
    }
    EXPECT_TRUE(f.vertex->FingerWasTouched(0));
    EXPECT_FALSE(f.vertex->FingerWasTouched(3));
    EXPECT_FALSE(f.vertex->FingerWasTouched(4)); // no stroke in that slot
}

TEST(SlimeVertex, MorphStopsShortOfTheTargetAndClearsTheDeformation) {
    SlimeFixture f;
    f.Step({SV({0, 0, 0}, {0.2f, 0, 0})});
    const auto& rest = f.vertex->GetMeshData()->Managed.Vertices;
    std::vector<glm::vec3> target(rest.size());
    for (std::size_t i = 0; i < rest.size(); ++i) target[i] = rest[i] * 0.5f + glm::vec3(0, 0, 2);
    for (float amount : {1.0f, 3.0f, 0.25f}) {
        f.vertex->Morph(amount, target);
        // The amount is capped, so 1 and 3 both give 0.999 and take a vertex from z 0 to 1.998,
        // while 0.25 takes it to 0.5. Morph measures from the rest pose, so the third call moves
        // back and doesn't build on the second.
        float a = std::min(amount, 0.999f);
        const MeshData& md = *f.vertex->GetMeshData();
        for (std::size_t i = 0; i < rest.size(); ++i) {
            glm::vec3 expected = rest[i] + a * (target[i] - rest[i]);
            ASSERT_NEAR(md.Current.Vertices[i].z, expected.z, 1e-6f);
            ASSERT_NEAR(md.Original.Vertices[i].x, expected.x, 1e-6f);
            ASSERT_NE(md.Current.Vertices[i], target[i]);
            ASSERT_EQ(f.vertex->HoleAt(static_cast<int>(i)).Value, glm::vec3(0));
        }
    }
    engine::LogCapture log;
    target.pop_back();
    f.vertex->Morph(1.0f, target); // too short: reported, nothing moves
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST(SlimeVertex, NothingHappensBeforeTheMeshIsAdopted) {
    engine::Scene scene;
    scene.make_current();
    Slime_Vertex& v = scene.create_object("Slime").add_component<Slime_Vertex>();
    const std::vector<glm::vec3> target(4, glm::vec3(1.0f));
    const std::vector<SV> strokes = {SlimeFixture::Press({0, 0, 0})};
    // The component exists but has no vertex data. These calls must return without scheduling a
    // job, and the frame after them must run through.
    v.Reset();
    v.Morph(1.0f, target);
    v.Calculate_Stretch_Taper(-1, 1, 1, -1);
    v.CreateSlimeVertexJob(strokes, {0, 0, 1}, Slime_Shape::Ball);
    scene.run_frame(1.0f / 60.0f);
    EXPECT_FALSE(v.initialized);
    EXPECT_EQ(v.GetMeshData(), nullptr);
    EXPECT_FALSE(v.JobRunning());
}

TEST(SlimeVertex, BallJobIsLeftRunningAndFinishedBeforeTheFrameRenders) {
    SlimeFixture f;
    bool runningAfterSchedule = false;
    int uploads = 0;
    // The sounds callback serves as an upload counter here: one step must give exactly one upload.
    f.deformer->sounds = [&](const auto&, const auto*) { ++uploads; };
    std::vector<SV> strokes = {SlimeFixture::Press({0, 0, 0})};
    int id = f.scene.add_hook(engine::Scene::Hook::AfterUpdate, [&] {
        f.vertex->CreateSlimeVertexJob(strokes, {0, 0, 1}, Slime_Shape::Ball);
        // Has to be read inside the hook, since the job is finished by the time run_frame returns.
        runningAfterSchedule = f.vertex->JobRunning();
    });
    f.scene.run_frame(1.0f / 60.0f);
    f.scene.remove_hook(id);
    EXPECT_TRUE(runningAfterSchedule);
    EXPECT_FALSE(f.vertex->JobRunning());
    EXPECT_EQ(uploads, 1);
}

} // namespace
