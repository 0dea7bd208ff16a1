// The small previews' decorations: a catalogue slime's recipe, a decoration type and a slime in a
// small jar, laid out once per set-up, the same every time, and drawn round the preview object.
#include "appearance/slime_decoration_group.h"
#include "appearance/slime_parameters_decoration_positions.h"
#include "decoration_fixture.h"
#include "sim/slime_decorations_mini.h"

#include <gtest/gtest.h>

namespace {

using namespace decoration_test;

struct MiniTest : ::testing::Test {
    Catalogue cat;
    Slime_Parameters_Decoration_Positions slimePositions, jarPositions;
    Definition_Slime recipe;
    Body body{cat.global};
    engine::SceneObject* parent = nullptr;
    Slime_Decorations_Mini* mini = nullptr;

    void SetUp() override {
        slimePositions.BaseRadius = std::sqrt(60.0f * 3.61f / 350.0f); // MaxNum 60 at scale 1
        jarPositions.BaseRadius = slimePositions.BaseRadius;
        jarPositions.RadiusCorrectionFixed = 1.0f;
        jarPositions.Normal = glm::vec3(0, 1, 0);
        cat.global.Decoration_Positions_MiniSlime = &slimePositions;
        cat.global.Decoration_Positions_MiniJar = &jarPositions;
        Definition_Decoration& beads = cat.type("Beads", {&cat.variation(0.6f)});
        beads.defaultMaterial = &cat.glossy;
        recipe.global = &cat.global;
        recipe.Slime_Decoration_Groups.emplace_back(&beads, &cat.glossy, nullptr, 77);
        parent = &body.scene.create_object("Cell");
        parent->transform().local_position = glm::vec3(3, 1, 0);
        mini = &Slime_Decorations_Mini::Create(*parent, &cat.global, glm::vec3(0), glm::vec3(1));
        mini->camera = body.camera;
        mini->slimeDecorations->shared = body.shared;
    }
    // One frame: the preview places and draws after the updates.
    std::vector<glm::mat4> Frame() {
        body.scene.run_frame(1.0f / 60.0f);
        engine::Graphics::render(body.scene);
        std::vector<glm::mat4> models;
        for (const auto& part : decoration_test::Parts(body.device.draws()))
            models.push_back(part.model);
        return models;
    }
};

TEST_F(MiniTest, ASlimeIsLaidOutOnceTheSameEveryTimeAndDrawnRoundThePreview) {
    const engine::Random::State before = engine::Random::state();
    mini->SetupAsSlime(&recipe);
    EXPECT_EQ(engine::Random::state(), before); // the layout's seed leaves the generator as it was
    const std::vector<glm::mat4> first = Frame();
    ASSERT_FALSE(first.empty());
    for (const glm::mat4& m : first)
        EXPECT_NEAR(glm::distance(glm::vec3(m[3]), glm::vec3(3, 1, 0)), Slime_Decorations_Mini::Radius,
                    0.05f);
    EXPECT_EQ(Frame(), first); // not laid out again: the same slots and matrices
    mini->SetupAsSlime(&recipe);
    EXPECT_EQ(Frame(), first);
    // Every frame while the positions' Debug is set, with the same result.
    slimePositions.Debug = true;
    EXPECT_EQ(Frame(), first);
    mini->Clear();
    EXPECT_TRUE(Frame().empty());
}

TEST_F(MiniTest, ATypeAndAJarSlimeHaveLayoutsOfTheirOwn) {
    mini->SetupAsDecoration(*recipe.Slime_Decoration_Groups[0].Type);
    const std::vector<glm::mat4> type = Frame();
    EXPECT_FALSE(type.empty());
    mini->SetupAsJar(&recipe);
    const std::vector<glm::mat4> jar = Frame();
    ASSERT_FALSE(jar.empty());
    for (const glm::mat4& m : jar)
        EXPECT_NEAR(m[3].y, 1.0f, 1e-4f); // the jar's flat circle
    EXPECT_NE(jar, type);
    mini->SetupAsSlime(nullptr);
    EXPECT_TRUE(Frame().empty());
}

} // namespace
