// Decoration layouts: slot generation, coverage shares, filling, and their reproducibility.
#include "decoration_fixture.h"

#include "appearance/random_index.h"
#include "appearance/slime_parameters_decoration_positions.h"

#include <algorithm>
#include <cstring>
#include <set>

using namespace decoration_test;

namespace {

// cat comes first because the body is built from its global properties, and d is a reference to
// the component that the body's scene owns.
struct LayoutTest : ::testing::Test {
    Catalogue cat;
    Body body{cat.global};
    Slime_Decorations& d = *body.decorations;
};

TEST_F(LayoutTest, CircularSlotsFollowCoverageWithAMinimumOfThree) {
    Slime_Parameters_Decoration_Positions p;
    p.BaseRadius = std::sqrt(40.0f * 3.61f / 350.0f); // MaxNum 40
    p.RadiusCorrectionFixed = 1.0f;
    p.Position = 0.3f;
    p.Normal = glm::vec3(0, 1, 0);
    struct Case { float coverage; bool jar; int slots; float radius; };
    const float r = p.BaseRadius;
    // The slot count is the coverage times 40: 0.5 gives 20 and 1.0 gives 40, while 0.05 would
    // give 2 and is raised to 3, with the radius expected to be 0.75 of the base. The jar flag
    // lays the disc in the xz plane at height Position instead of in the xy plane at that depth.
    for (Case c : {Case{0.5f, false, 20, r}, Case{1.0f, true, 40, r}, Case{0.05f, false, 3, 0.75f * r}}) {
        d.CreatePositions_Circular(c.coverage, p, c.jar);
        ASSERT_EQ(d.maxCount, c.slots) << c.coverage;
        float outer = 0.0f;
        for (glm::vec3 v : d.SlotMeshData()->Managed.Vertices) {
            EXPECT_FLOAT_EQ(c.jar ? v.y : v.z, 0.3f);
            outer = std::max(outer, glm::length(c.jar ? glm::vec2(v.x, v.z) : glm::vec2(v.x, v.y)));
        }
        EXPECT_NEAR(outer, c.radius, 1e-5f) << c.coverage;
        for (glm::vec3 n : d.SlotMeshData()->Managed.Normals) EXPECT_EQ(n, glm::vec3(0, 1, 0));
    }
}

TEST_F(LayoutTest, GroupsShareTheUsedSlotsByTheirCoverage) {
    Definition_Decoration& beads = cat.type("Beads", {&cat.variation(0.6f), &cat.variation(0.2f)});
    Definition_Decoration& stars = cat.type("Stars", {&cat.variation(0.3f)});
    std::vector<Slime_Decoration_Group> groups{{&beads, nullptr, nullptr, 1}, {nullptr, nullptr, nullptr, 1},
                                               {&stars, nullptr, nullptr, 1}};
    d.CreatePositions_Spherical(1.0f, 100, 1.0f);
    ASSERT_EQ(d.maxCount, 100);
    // A type counts with its largest variation, so the beads give 0.6 and the stars 0.3, and the
    // empty group adds nothing to the sum of 0.9.
    EXPECT_FLOAT_EQ(d.CoverageMaximum(groups, false), 0.6f);
    EXPECT_FLOAT_EQ(d.CoverageProportion(groups, 0), 0.6f / 0.9f);
    EXPECT_EQ(d.CoverageProportion(groups, 1), 0.0f);
    engine::Random::init_state(3);
    const auto lists = d.DistributeItemsEvenlyIntoGroups(groups, 1.0f);
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0].size(), 67u); // ceil(66.7)
    EXPECT_TRUE(lists[1].empty());
    EXPECT_EQ(lists[2].size(), 33u); // what is left
    // The lists hold 67 and 33 slots; 100 distinct values in their union prove that no slot was
    // given out twice.
    std::set<int> all(lists[0].begin(), lists[0].end());
    all.insert(lists[2].begin(), lists[2].end());
    EXPECT_EQ(all.size(), 100u);

    // Small slimes scale each type's coverage by how much of it is poured; forcing full coverage
    // counts every variation as 1.
    groups[0].PercentAdded = 0.25f;
    // The beads drop to 0.6 × 0.25 = 0.15, so the stars' 0.3 is now the largest.
    EXPECT_FLOAT_EQ(d.CoverageMaximum(groups, true), 0.3f);
    cat.global.ForceFullCoverage = true;
    EXPECT_FLOAT_EQ(d.CoverageMaximum(&stars), 1.0f);
    // Both types count as 1, giving 1 / (1 + 1). The poured share of 0.25 plays no part in the
    // proportion; with it the result would be 0.2.
    EXPECT_FLOAT_EQ(d.CoverageProportion(groups, 0), 0.5f);
}

TEST_F(LayoutTest, AddTypeFillsSlotsAndCountsWhatToShow) {
    Definition_Decoration& beads = cat.type("Beads", {&cat.variation(1.0f, glm::vec3(0.0f), 2.0f),
                                                      &cat.variation(1.0f, glm::vec3(1.0f), 3.0f)});
    Definition_Decoration& bare = cat.type("Bare", {});
    Definition_Material_Color& red = cat.color("Red", engine::Color(1, 0, 0, 1));
    Definition_Material_Color& blue = cat.color("Blue", engine::Color(0, 0, 1, 1));
    d.CreatePositions_Spherical(1.0f, 60, 1.0f);
    d.ResetType();
    std::vector<int> first(40), second(20);
    for (int i = 0; i < 40; ++i) first[i] = i;
    for (int i = 0; i < 20; ++i) second[i] = 40 + i;
    std::vector<Definition_Material_Color*> colors{&red, &blue};
    engine::Random::init_state(11);
    d.AddType(&beads, colors, first, 0.5f, 0.25f, false);
    d.AddType(&bare, colors, second, 1.0f, 1.0f, true);

    ASSERT_EQ(d.decorationsShown.size(), 2u);
    EXPECT_EQ(d.decorationsShown[0].NumberToShow, 10);
    // A type without variations counts its slots and fills none.
    EXPECT_EQ(d.decorationsShown[1].NumberToShow, 20);
    EXPECT_EQ(d.typeCount, 60);
    // Only filled slots enter the drawing order, so it has 40 entries although typeCount is 60.
    EXPECT_EQ(d.ordered_Indexes_List.size(), 40u);
    for (int i = 40; i < 60; ++i) EXPECT_FALSE(d.DecorationIsEnabled(i));

    // Variations alternate from a random start; colours are taken in turn; job data per variation.
    const Slime_Decoration_Variation* v0 = d.Slime_Decoration_Indexes[0]->Variation;
    const Definition_Material_Color* c0 = d.Slime_Decoration_Indexes[0]->Color;
    // Slot 0 serves as the reference because the starting pick is random; with two variations and
    // two colours, equal parity must mean an equal pick.
    for (int i = 0; i < 40; ++i) {
        const Slime_Decoration_Index& index = *d.Slime_Decoration_Indexes[i];
        EXPECT_TRUE(d.DecorationIsEnabled(i));
        EXPECT_EQ(index.Variation == v0, i % 2 == 0) << i;
        EXPECT_EQ(index.Color == c0, i % 2 == 0) << i;
        EXPECT_EQ(index.SubMeshesLength, 2);
        // Size 2 gives 2 × 0.1 × 0.5 = 0.1 and size 3 gives 0.15; the 0.5 is the scale passed to
        // AddType.
        EXPECT_FLOAT_EQ(d.JobData(i).DecorationScale, index.Variation->size * 0.1f * 0.5f);
        EXPECT_FLOAT_EQ(d.JobData(i).DepthAdjustment, 0.175f);
        // A variation with zero rotation weights is never rotated.
        if (index.Variation->Rotation == glm::vec3(0.0f)) {
            EXPECT_EQ(d.Rotations(i), glm::quat(1, 0, 0, 0));
        }
    }
}

// Slots, variations, rotations and colours of a layout.
std::uint64_t LayoutHash(const Slime_Decorations& d) {
    // Each byte is xored in and the result multiplied, so the order of the bytes counts as well as
    // their values.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    for (int i = 0; i < d.maxCount; ++i) {
        // Slots without a decoration are skipped before their entry is dereferenced. A filled slot
        // must have a colour, since its name is read below.
        if (!d.DecorationIsEnabled(i)) continue;
        const Slime_Decoration_Index& index = *d.Slime_Decoration_Indexes[i];
        mix(&i, sizeof i);
        // Names and sizes stand in for the pointers, whose values could differ from run to run;
        // the test gives its variations different sizes so that they can be told apart.
        const std::string names = index.Type->Name + "/" + index.Color->Name + "/" +
                                  std::to_string(index.Variation->size);
        mix(names.data(), names.size());
        const glm::quat q = d.Rotations(i);
        mix(&q, sizeof q);
    }
    mix(d.ordered_Indexes_Array.data(), d.ordered_Indexes_Array.size() * sizeof(int));
    return h;
}

TEST_F(LayoutTest, OneSeedGivesOneLayout) {
    Definition_Decoration& beads = cat.type("Beads", {&cat.variation(0.7f, glm::vec3(1), 1.0f),
                                                      &cat.variation(0.5f, glm::vec3(0, 1, 0), 2.0f)});
    Definition_Decoration& stars = cat.type("Stars", {&cat.variation(0.4f, glm::vec3(0, 0, 1), 3.0f)});
    std::vector<Definition_Material_Color*> colors{&cat.color("Red", engine::Color(1, 0, 0, 1)),
                                                   &cat.color("Blue", engine::Color(0, 0, 1, 1)),
                                                   &cat.color("Gold", engine::Color(1, 0.8f, 0, 1))};
    Definition_Slime recipe;
    recipe.Slime_Decoration_Groups = {{&beads, &cat.glossy, &colors, 1234}, {&stars, &cat.clear, &colors, 99}};
    // The generator is reseeded right before the layout, so that earlier draws have no say in it.
    // d itself is reused, so leftovers of the previous layout would show up as a different hash
    // too.
    auto layout = [&](std::int32_t seed) {
        engine::Random::init_state(seed);
        d.ChangeDecorations_MiniSlime(recipe, 7424, 1.0f);
        return LayoutHash(d);
    };
    const std::uint64_t a = layout(recipe.RandomSeed());
    engine::Random::init_state(5); // whatever was drawn before
    engine::Random::next_uint();
    EXPECT_EQ(layout(recipe.RandomSeed()), a);
    EXPECT_NE(layout(recipe.RandomSeed() + 1), a);
    std::printf("layout hash for seed 1234: %016llx\n", static_cast<unsigned long long>(a));
}

} // namespace
