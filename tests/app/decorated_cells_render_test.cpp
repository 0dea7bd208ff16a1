// The collection's small slime and the decoration cell drawn by the OpenGL backend offscreen: the
// shell recipe's stars and beads sit on the small slime, and a decoration cell shows its type on a
// plain small slime that bare shows none.
#include "engine/render_test_support.h"

#include "cell_stage.h"

#include "appearance/decoration_meshes.h"
#include "appearance/definition_decoration.h"
#include "appearance/definition_slime.h"
#include "core/global_properties.h"
#include "engine/assets/asset_database.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/png_codec.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "sim/shared.h"
#include "sim/slime_decorations_mini.h"
#include "ui/slimecell_slime_slime.h"
#include "ui/slimecell_swatches.h"
#include "ui/slimecell_templates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Draws a small slime in the left half and a decoration cell in the right half of one offscreen
// picture, then judges them by counting changed pixels per half. One scene is kept throughout and
// is changed one step at a time, with a picture taken after each step. The order matters, because
// earlier pictures serve as baselines for later ones. The two cells must stay in their own halves,
// or a change in one would be counted for the other.
constexpr int W = 480, H = 240;

// The pixels of columns x0 … x1 that differ between two pictures.
int Changed(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int x0, int x1) {
    int n = 0;
    for (int y = 0; y < H; ++y)
        for (int x = x0; x < x1; ++x) {
            // Pixels take four bytes in rows of W, so x = 1, y = 1 starts at (480 + 1) * 4 = 1924.
            // The range stops before x1, which lets W / 2 end one half and start the other.
            const std::size_t i = (static_cast<std::size_t>(y) * W + x) * 4;
            // The bytes are promoted to int before subtracting, so a negative difference does not
            // wrap. The fourth byte is ignored, and differences of 10, 8 and 6 sum to 24 and do
            // not count, while 25 would.
            n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 24;
        }
    return n;
}

TEST(DecoratedCells, TheSmallSlimeWearsItsRecipeAndTheDecorationCellItsType) {
    PLUMBIX_REQUIRE_OFFSCREEN(off, W, H, engine::EglOffscreen::Api::DesktopGl);
    engine::Graphics::set_device(&off->device());
    engine::AssetDatabase assets;
    assets.load_folder(engine::AssetDatabase::default_assets_folder());
    Decoration_Meshes::Install(assets);
    Global_Properties* global = assets.get<Global_Properties>("Global_Properties");
    Definition_Slime* recipe = assets.get<Definition_Slime>("Slime_Shell");
    Definition_Decoration* stars = assets.get<Definition_Decoration>("Decoration_Stars");
    ASSERT_TRUE(global && recipe && stars);
    std::vector<std::uint8_t> bare, decorated;
    {
        // The inner block destroys the templates and the scene before the device is unset below;
        // the pictures are declared outside it because one is written to disk afterwards.
        engine::Scene scene;
        cell_stage::Build(scene, global, 260.0f);
        SlimeCell_Templates templates(global, nullptr);
        engine::SceneObject& left = templates.slime.instantiate(scene);
        left.transform().local_position = {-130.0f, 0.0f, 0.0f};
        engine::SceneObject& right = templates.decorations.instantiate(scene);
        right.transform().local_position = {130.0f, 0.0f, 0.0f};
        auto& slime = *left.get_component<SlimeCell_Slime_Slime>();
        auto& cluster = *right.get_component<SlimeCell_Decorations>();
        // Set up before the first picture, so that the step from bare to decorated changes just
        // the right cell.
        slime.SetupAs_MiniSlime(recipe);
        auto frames = [&](std::vector<std::uint8_t>& out) {
            for (int f = 0; f < 3; ++f)
                scene.run_frame(1.0f / 60.0f);
            // A failed assertion here leaves the lambda, not the test, so the steps after it still
            // run.
            ASSERT_TRUE(engine::Graphics::read_screen(out));
        };
        frames(bare);
        cluster.SetupAsDecoration(*stars);
        frames(decorated);
        std::vector<std::uint8_t> undecorated, later, reused;
        slime.miniDecorations->Clear();
        frames(undecorated);
        frames(later); // the small slime's bump moves it a little from frame to frame
        cluster.PrepareForReuse();
        frames(reused);
        EXPECT_TRUE(off->device().errors().empty()) << off->device().errors().front();
        EXPECT_GT(Changed(bare, decorated, W / 2, W), 150) << "the type's stars on the decoration cell";
        // The slime's own movement is measured between two undecorated pictures and weighed three
        // times: if 40 pixels move, more than 150 + 120 = 270 must change.
        EXPECT_GT(Changed(decorated, undecorated, 0, W / 2), 150 + 3 * Changed(undecorated, later, 0, W / 2))
            << "the recipe's decorations on the small slime";
        EXPECT_LT(Changed(bare, reused, W / 2, W), 10) << "a reused decoration cell shows none";
    }
    engine::Graphics::set_device(nullptr);
    engine::Graphics::reset();
    EXPECT_TRUE(engine::PngCodec::write_file(
        std::filesystem::temp_directory_path() / "plumbix_decorated_cells.png", W, H, decorated));
}

} // namespace
