// Decoration point sets, random choices and slot counts of a body.
#include "appearance/random_index.h"
#include "appearance/slime_parameters_decoration_positions.h"
#include "appearance/vector_math.h"
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

TEST(DecorationPointSets, CircleAndSphereEdgeCases) {
    // A lone point sits at the centre whatever the radius, so code that expects points on the rim
    // must allow for a count of 1.
    EXPECT_EQ(VectorMath::PointsOnCircle(1, 2.0f), std::vector<glm::vec2>{glm::vec2(0.0f)});
    // round(2√2) = 3 rim points > n - 1: both points on the rim.
    for (glm::vec2 p : VectorMath::PointsOnCircle(2, 2.0f)) EXPECT_NEAR(glm::length(p), 2.0f, 1e-5f);
    // A larger disc: the outer round(2√n) points on the rim, the others inside.
    const auto disc = VectorMath::PointsOnCircle(100, 1.0f);
    ASSERT_EQ(disc.size(), 100u);
    for (int k = 0; k < 100; ++k) {
        // round(2√100) = 20 points belong to the rim and they come last, so indices 80 to 99 are
        // on it.
        if (k >= 80) {
            EXPECT_NEAR(glm::length(disc[k]), 1.0f, 1e-5f) << k;
        } else {
            EXPECT_LT(glm::length(disc[k]), 1.0f) << k;
        }
    }
    for (glm::vec3 p : VectorMath::PointsOnCircle_XZ(5, 1.0f, 0.25f)) EXPECT_EQ(p.y, 0.25f);
    for (glm::vec3 p : VectorMath::PointsOnCircle_XY(5, 1.0f, -0.5f)) EXPECT_EQ(p.z, -0.5f);

    EXPECT_EQ(VectorMath::PointsOnSphere(1, 3.0f), std::vector<glm::vec3>{glm::vec3(0.0f)});
    const auto two = VectorMath::PointsOnSphere(2, 1.0f);
    ASSERT_EQ(two.size(), 2u);
    // The heights are the middles of the lower and upper halves of the range -1 to 1.
    EXPECT_FLOAT_EQ(two[0].y, -0.5f);
    EXPECT_FLOAT_EQ(two[1].y, 0.5f);
    for (glm::vec3 p : VectorMath::PointsOnSphere(50, 2.0f)) EXPECT_NEAR(glm::length(p), 2.0f, 1e-5f);
}

TEST(DecorationRandomIndex, SelectionSamplingKeepsOrderAndCount) {
    // A fixed seed makes the draws repeatable, so the frequency check below does not depend on the
    // run.
    engine::Random::init_state(7);
    const std::vector<int> input{4, 9, 13, 21, 22, 30, 41, 57};
    for (int count : {0, 1, 3, 8, 12}) {
        const std::vector<int> out = RandomIndex::GetRandomlyDistributedItems_Count(input, count);
        // Asking for more than there is gives the whole list: 12 yields 8 items, and 0 yields
        // none.
        EXPECT_EQ(out.size(), static_cast<std::size_t>(std::min(count, 8))) << count;
        // The input is ascending, so a sorted output shows that the picked items kept their order.
        EXPECT_TRUE(std::is_sorted(out.begin(), out.end())) << count;
        for (int v : out) EXPECT_NE(std::find(input.begin(), input.end(), v), input.end());
    }
    // Every item is taken about equally often.
    std::vector<int> hits(8, 0);
    // 4000 runs of 2 picks spread over 8 items give 1000 hits per item. The tolerance of 150 is
    // over five standard deviations (about 27).
    for (int run = 0; run < 4000; ++run)
        for (int v : RandomIndex::GetRandomlyDistributedItems_Count(input, 2))
            ++hits[static_cast<std::size_t>(std::find(input.begin(), input.end(), v) - input.begin())];
    for (int h : hits) EXPECT_NEAR(h, 1000, 150);
    // floor(size × percent), at least min.
    EXPECT_EQ(RandomIndex::GetRandomlyDistributedItems_Percent(input, 0.3f, 0).size(), 2u);
    // floor(8 × 0.3) = 2 stands in the line above, while 0 percent is raised from 0 to the minimum
    // of 3.
    EXPECT_EQ(RandomIndex::GetRandomlyDistributedItems_Percent(input, 0.0f, 3).size(), 3u);
    for (int k = 0; k < 200; ++k) {
        const glm::vec3 r = RandomIndex::RandomRotation();
        for (int a = 0; a < 3; ++a) {
            EXPECT_GE(r[a], -360.0f);
            EXPECT_LT(r[a], 360.0f);
            // Angles are whole degrees, so the largest possible one is 359.
            EXPECT_EQ(r[a], std::floor(r[a]));
        }
    }
}

TEST(DecorationPositions, MaxNumRoundsToEvenAndScalesWithTheBody) {
    Slime_Parameters_Decoration_Positions p;
    p.BaseRadius = 1.9f;
    EXPECT_EQ(p.MaxNumForScale(1.0f), 350);
    EXPECT_EQ(p.CalculatedMaxNum, 350);
    // The count grows with the square of the scale: 350 × 2² = 1400.
    EXPECT_EQ(p.MaxNumForScale(2.0f), 1400);
    p.RadiusCorrectionScaled = 0.5f;
    p.RadiusCorrectionFixed = 0.1f;
    EXPECT_FLOAT_EQ(p.RadiusForScale(2.0f), 0.25f + 0.19f);
}

} // namespace
