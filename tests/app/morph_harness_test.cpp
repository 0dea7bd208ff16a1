// The diagnostics' morphing harness in the shell, driven frame by frame: the shipping clip rolls the
// play slime's sheet into its ball and pushes the decorations on its front in, and the sheet is back
// at rest once the clip has ended.
#include "app/slime_scene.h"
#include "engine/assets/asset_database.h"
#include "engine/io/storage.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/diagnostics_morphharness.h"
#include "sim/slime.h"
#include "sim/slime_decorations.h"
#include "sim/slimemanager_morpher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct MorphHarness : ::testing::Test {
    fs::path folder = fs::temp_directory_path() / ("plumbix_morph_" + std::to_string(::getpid()));
    engine::AssetDatabase assets;
    engine::Scene scene;
    std::unique_ptr<SlimeScene> shell;
    SlimeManager_Morpher* morpher = nullptr;

    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::Storage::set_persistent_data_path(folder);
        assets.load_folder(engine::AssetDatabase::default_assets_folder());
        shell = std::make_unique<SlimeScene>(scene, assets, [](const std::string&) {});
        ASSERT_TRUE(shell->ready());
        shell->open_play();
        Frames(30);
        morpher = scene.find_component<SlimeManager_Morpher>(true);
        ASSERT_NE(morpher, nullptr);
        ASSERT_NE(shell->morph_harness(), nullptr);
    }
    void TearDown() override {
        shell.reset();
        engine::Storage::set_persistent_data_path({});
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    void Frames(int n) {
        for (int f = 0; f < n; ++f)
            scene.run_frame(1.0f / 60.0f);
    }
    std::vector<glm::vec3> Sheet() const { return shell->sheet_mesh()->positions(); }
    // The largest distance of a sheet vertex from its ball target.
    float FromBall() const {
        const auto sheet = Sheet();
        const auto targets = morpher->TargetPositions();
        EXPECT_EQ(sheet.size(), targets.size());
        float d = 0.0f;
        for (std::size_t i = 0; i < sheet.size() && i < targets.size(); ++i)
            d = std::max(d, glm::distance(sheet[i], targets[i]));
        return d;
    }
};

TEST_F(MorphHarness, TheShippingClipRollsTheSheetIntoTheBallAndItComesBack) {
    const std::vector<glm::vec3> rest = Sheet();
    const float flat = FromBall();
    ASSERT_GT(flat, 1.0f);
    Diagnostics_MorphHarness& harness = *shell->morph_harness();
    harness.Play();
    ASSERT_TRUE(harness.Playing());
    // Rolling up: every frame closer to the ball.
    float last = flat;
    for (int f = 0; f < 30; ++f) {
        Frames(1);
        const float d = FromBall();
        EXPECT_LE(d, last + 1e-5f) << f;
        last = d;
    }
    EXPECT_LT(last, 0.01f * flat);
    EXPECT_GT(morpher->DeformAmount, 0.99f);
    // The decorations on the ball's front are pushed in under its surface.
    const Slime_Decorations& decorations = *scene.find_component<Slime_Decorations>(true);
    const glm::vec3 centre = scene.find_component<Slime>(true)->SlimeObject()->transform().position();
    const float radius = glm::length(morpher->TargetPositions()[0]);
    int front = 0;
    for (int s = 0; s < decorations.maxCount; ++s) {
        if (!decorations.Slime_Decoration_Indexes[static_cast<std::size_t>(s)])
            continue;
        const glm::vec3 p = glm::vec3(decorations.matrixArray[static_cast<std::size_t>(s)][3]) - centre;
        if (p.z > -0.5f * radius)
            continue;
        ++front;
        EXPECT_LT(glm::length(p), 0.85f * radius) << s;
    }
    EXPECT_GT(front, 10);
    // Held as a ball while the jar and the box close.
    Frames(60);
    EXPECT_LT(FromBall(), 0.01f * flat);
    EXPECT_TRUE(harness.Playing());
    // The clip ends (2.2 s in all): back at rest, and a second play works the same.
    Frames(60);
    EXPECT_FALSE(harness.Playing());
    EXPECT_EQ(morpher->DeformAmount, 0.0f);
    Frames(1);
    EXPECT_EQ(Sheet(), rest);
    harness.Play();
    Frames(30);
    EXPECT_LT(FromBall(), 0.01f * flat);
}

} // namespace
