/*
 * Covers how the deformation parameters are timed, chosen and felt. Update_Rate turns the move and
 * relax times into a rate for each frame, and Shared picks a hole or stretch set by clay flag,
 * making step and active game state. The last test runs the authored sets through a whole
 * SlimeFixture and measures how deep a press gets over time.
 */
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "sim/shared.h"
#include "core/game_state.h"
#include "appearance/slime_context.h"
#include "appearance/slime_making_steps.h"
#include "slime_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(Parameters, UpdateRateCoversShortTimesInOneFrame) {
    struct Case {
        float time, dt, rate;
    };
    // The rate is dt / time, held at 1: 0.25 / 0.5 gives 0.5, while 1/60 s against 0.01 s would
    // give 1.67 and is cut to 1. A zero time gives 1 even when dt is zero too, where the division
    // would be 0 / 0.
    const Case cases[] = {{0.0f, 1 / 60.0f, 1.0f},  {1 / 60.0f, 1 / 60.0f, 1.0f}, {0.01f, 1 / 60.0f, 1.0f},
                          {1.0f, 0.02f, 0.02f},      {0.5f, 0.25f, 0.5f},          {0.0f, 0.0f, 1.0f},
                          {1.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        Slime_Parameters_Gaussian_Values v;
        v.Move.Time = c.time;
        v.Relax.Time = c.time * 2;
        v.Update_Rate(c.dt);
        EXPECT_FLOAT_EQ(v.Move.Rate, c.rate) << c.time << " " << c.dt;
        EXPECT_FALSE(std::isnan(v.Relax.Rate));
    }
}

TEST(Parameters, AuthoredSetsLoadAndWireIntoShared) {
    engine::AssetDatabase db;
    engine::LogCapture log;
    EXPECT_EQ(db.load_folder("assets/sim"), 0) << (log.lines().empty() ? "" : log.lines()[0].text);
    auto* hole = db.get<Slime_Parameters_Gaussian>("Hole_Normal");
    ASSERT_TRUE(hole);
    EXPECT_FLOAT_EQ(hole->Values.Move.Time, 0.1f);
    EXPECT_FLOAT_EQ(hole->Values.Relax.Time, 1.0f);

    engine::Scene scene;
    Shared& shared = scene.create_object("Shared").add_component<Shared>();
    shared.UseAuthoredParameters(db);
    EXPECT_TRUE(log.errors().empty());
    EXPECT_EQ(&shared.Hole(false), hole);
    EXPECT_EQ(&shared.Hole(true), db.get<Slime_Parameters_Gaussian>("Hole_Clay"));
    struct ClayBowl : Slime_MakingSteps {
        bool IsActive(Step s) const override { return s == Step::Add_Clay_Bowl; }
    } clayBowl;
    // With the clay bowl step active, an unflagged stretch takes the clay slime set, and the clay
    // flag overrules even that.
    Slime_Context context(nullptr, &clayBowl);
    shared.context = &context;
    EXPECT_EQ(&shared.Stretch(false), db.get<Slime_Parameters_Gaussian>("Stretch_ClaySlime"));
    EXPECT_EQ(&shared.Stretch(true), db.get<Slime_Parameters_Gaussian>("Stretch_Clay")); // clay wins
    shared.context = &Slime_Context::Idle();
    shared.Update_Rate(1 / 60.0f);
    // One Update_Rate call reaches the normal and the clay sets alike: 0.0167 / 0.1 is about
    // 0.167, and 0.0167 / 30 about 0.00056.
    EXPECT_FLOAT_EQ(hole->Values.Move.Rate, (1 / 60.0f) / 0.1f);
    EXPECT_FLOAT_EQ(db.get<Slime_Parameters_Gaussian>("Stretch_Clay")->Values.Relax.Rate, (1 / 60.0f) / 30.0f);
}

TEST(Parameters, GameStateSelection) {
    engine::Scene scene;
    Shared& shared = scene.create_object("Shared").add_component<Shared>();
    Slime_Parameters_Gaussian a, b, c;
    GameState slow, normal, fast;
    slow.Name = "Slow", normal.Name = "Normal", fast.Name = "Fast";
    EXPECT_EQ(shared.GameStateParameters_Active(), nullptr);
    EXPECT_FLOAT_EQ(shared.Hole(false).Values.Width, Slime_Parameters_Gaussian_Values{}.Width); // fallback
    // Each entry uses one set for both hole and stretch, so the address of the returned set tells
    // which entry was picked.
    shared.gameStateParameters = {{&slow, &a, &a}, {&normal, &b, &b}, {&fast, &c, &c}};
    EXPECT_EQ(shared.GameStateParameters_ForName("Nope"), &shared.gameStateParameters[2]); // the last one
    EXPECT_EQ(shared.GameStateParameters_ForName("Slow"), &shared.gameStateParameters[0]);
    EXPECT_EQ(shared.GameStateParameters_Active(), &shared.gameStateParameters[1]); // "Normal"
    // Two states are active together; slow wins because its entry comes first in the list.
    fast.active = slow.active = true;
    EXPECT_EQ(&shared.Hole(false), &a); // the first active entry
    normal.Name = "Other";
    fast.active = slow.active = false;
    EXPECT_EQ(&shared.Stretch(false), &c); // no active state, no "Normal": the last entry
}

// The authored sets feel like a soft slime: a held press sinks in over about a tenth of a second
// and springs back over about a second.
TEST(Parameters, AuthoredSlimeSinksInQuicklyAndSpringsBackSlowly) {
    engine::AssetDatabase db;
    ASSERT_EQ(db.load_folder("assets/sim"), 0);
    SlimeFixture f(40);
    f.shared->UseAuthoredParameters(db);
    const glm::vec3 p(0.2f, 0.1f, 0);
    // The vertex is chosen once from the rest pose, so all readings follow the same one however
    // the sheet deforms.
    const int under = f.NearestVertex(p);
    const std::vector<Slime_Deformer::StretchVector> press = {SlimeFixture::Press(p)};
    for (int k = 0; k < 6; ++k) f.Step(press); // 0.1 s
    const float early = f.vertex->HoleAt(under).Value.z;
    // With the 6 frames before, this makes 60, a full second of pressing.
    for (int k = 0; k < 54; ++k) f.Step(press);
    const float held = f.vertex->HoleAt(under).Value.z;
    // The other checks are fractions of this depth, so it must be clearly above zero for them to
    // mean anything.
    EXPECT_GT(held, 0.2f);
    EXPECT_GT(early, 0.55f * held);
    for (int k = 0; k < 12; ++k) f.Step({}); // 0.2 s after lifting: still mostly in
    EXPECT_GT(f.vertex->HoleAt(under).Value.z, 0.6f * held);
    for (int k = 0; k < 48; ++k) f.Step({}); // 1 s
    EXPECT_LT(f.vertex->HoleAt(under).Value.z, 0.6f * held);
    // Times are counted from the lift: 12 + 48 + 120 = 180 frames, or 3 s.
    for (int k = 0; k < 120; ++k) f.Step({}); // 3 s
    EXPECT_LT(f.vertex->HoleAt(under).Value.z, 0.25f * held);
}

} // namespace
