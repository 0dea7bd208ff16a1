// The showcase drawn by the OpenGL backend on an offscreen context: the header, the panels and the
// lit coins in the tray show where the layout puts them, and the GL device's buffers and textures
// stay flat over a period of the scripted player.
#include "app/showcase_counts.h"
#include "app/showcase_scene.h"
#include "app/showcase_script.h"
#include "engine/render_test_support.h"

#include "engine/platform/touches.h"
#include "engine/render/graphics.h"
#include "engine/render/png_codec.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr int W = 270, H = 480;

glm::u8vec4 pixel(const std::vector<std::uint8_t>& rgba, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * W + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

TEST(ShowcaseRender, PanelsAndLitCoinsShowOffscreenAndGpuCopiesStayFlat) {
    PLUMBIX_REQUIRE_OFFSCREEN(off, W, H, engine::EglOffscreen::Api::DesktopGl);
    engine::Graphics::set_device(&off->device());
    std::vector<std::uint8_t> rgba;
    ShowcaseCounts first, second;
    glm::vec2 tray(0.0f);
    {
        engine::Scene scene;
        engine::Graphics::install(scene);
        ShowcaseScene show(scene, ShowcaseScene::default_data_folder(), ShowcaseScene::Audio::Recording);
        ASSERT_TRUE(show.ready()) << show.error();
        ShowcaseScript script;
        const std::int64_t period = ShowcaseScript::period();
        for (std::int64_t f = 0; f < 2 * period; ++f) {
            script.apply(f, show);
            scene.run_frame(1.0f / 60.0f);
            if (f + 1 == period)
                first = ShowcaseCounts::take(scene, show);
        }
        second = ShowcaseCounts::take(scene, show);
        tray = show.screen_point(ShowcaseScene::Element::Tray);
        ASSERT_TRUE(engine::Graphics::read_screen(rgba));
        EXPECT_TRUE(off->device().errors().empty()) << off->device().errors().front();
        engine::Touches::clear();
    }
    engine::Graphics::set_device(nullptr);
    engine::Graphics::reset();
    EXPECT_TRUE(engine::PngCodec::write_file(std::filesystem::temp_directory_path() / "plumbix_showcase.png",
                                             W, H, rgba));

    EXPECT_GT(second.gpu_buffers, 0u);
    EXPECT_EQ(second.gpu_buffers, first.gpu_buffers);
    EXPECT_EQ(second.gpu_textures, first.gpu_textures);

    // The header's pink band across the top, right of the subtitle (rows count from the bottom).
    const auto header = pixel(rgba, W * 5 / 8, H - 62);
    EXPECT_GT(header.r, 230);
    EXPECT_LT(header.g, 190);
    // Gold where the coins lie: bright red and green, little blue, in the tray's lower half.
    int gold = 0;
    for (int y = 0; y < static_cast<int>(tray.y); ++y)
        for (int x = 0; x < W; ++x) {
            const auto p = pixel(rgba, x, y);
            gold += p.r > 200 && p.g > 130 && p.b < 110;
        }
    EXPECT_GT(gold, 200) << "coins on the tray's floor";
}

} // namespace
