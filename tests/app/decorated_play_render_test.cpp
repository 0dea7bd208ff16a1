// The play slime's decorations drawn by the OpenGL backend offscreen, one draw per slot part and
// instanced by batch: the same frame gives the same picture, from far fewer draws.
#include "engine/render_test_support.h"

#include "app/slime_scene.h"
#include "sim/slime.h"
#include "sim/slime_decorations.h"

#include "engine/assets/asset_database.h"
#include "engine/io/storage.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int W = 270, H = 480;

struct Api {
    const char* name;
    engine::EglOffscreen::Api api;
    friend void PrintTo(const Api& a, std::ostream* os) { *os << a.name; }
};

class DecoratedPlayRender : public ::testing::TestWithParam<Api> {};

TEST_P(DecoratedPlayRender, InstancedDecorationsLookLikeOneDrawPerPart) {
    PLUMBIX_REQUIRE_OFFSCREEN(off, W, H, GetParam().api);
    const fs::path folder = fs::temp_directory_path() / ("plumbix_play_render_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    engine::Storage::set_persistent_data_path(folder);
    engine::Graphics::set_device(&off->device());
    {
        engine::AssetDatabase assets;
        assets.load_folder(engine::AssetDatabase::default_assets_folder());
        engine::Scene scene;
        engine::Graphics::install(scene);
        SlimeScene shell(scene, assets, [](const std::string&) {});
        ASSERT_TRUE(shell.ready());
        Slime* slime = nullptr;
        for (Slime* s : scene.find_components<Slime>(true))
            if (s->slimeDecorations) slime = s;
        ASSERT_NE(slime, nullptr);
        auto* decorations = dynamic_cast<Slime_Decorations*>(slime->slimeDecorations);
        ASSERT_NE(decorations, nullptr);
        for (int f = 0; f < 20; ++f) scene.run_frame(1.0f / 60.0f);

        // The frame's state redrawn both ways: the decoration pass queues, the scene renders.
        auto picture = [&](bool instanced, std::vector<std::uint8_t>& out) {
            decorations->useInstancing = instanced;
            slime->UpdateSlimeDecorations();
            engine::Graphics::render(scene);
            ASSERT_TRUE(engine::Graphics::read_screen(out));
        };
        std::vector<std::uint8_t> perPart, instanced, bare;
        picture(false, perPart);
        const int perPartDraws = decorations->LastDrawCount(), parts = decorations->LastPartCount();
        picture(true, instanced);
        const int batches = decorations->LastDrawCount();
        EXPECT_TRUE(off->device().errors().empty()) << off->device().errors().front();
        std::printf("%s: %d parts: %d draws per part, %d instanced\n", GetParam().name, parts, perPartDraws, batches);
        EXPECT_GT(parts, 100);
        EXPECT_EQ(perPartDraws, parts);
        EXPECT_EQ(decorations->LastPartCount(), parts);
        EXPECT_LT(batches * 10, parts);

        // Bare, to know the decorations cover enough of the picture for the comparison to mean much.
        engine::Graphics::render(scene);
        ASSERT_TRUE(engine::Graphics::read_screen(bare));
        int decorated = 0, differing = 0, largest = 0;
        for (std::size_t p = 0; p < static_cast<std::size_t>(W) * H; ++p) {
            decorated += render_test::pixel_difference(perPart, bare, p) > 24;
            const int d = render_test::pixel_difference(perPart, instanced, p);
            differing += d > 8;
            largest = std::max(largest, d);
        }
        std::printf("%s: %d decorated pixels, %d differ by more than 8 (largest %d)\n", GetParam().name, decorated,
                    differing, largest);
        EXPECT_GT(decorated, W * H / 50);
        // Rounding of the normal matrix computed on the GPU, and the order of overlapping clear
        // parts of different batches, may move a few pixels.
        EXPECT_LE(differing, decorated / 200 + 5);
        engine::Graphics::set_device(nullptr);
        engine::Graphics::reset();
    }
    engine::Graphics::set_device(nullptr);
    engine::Storage::set_persistent_data_path({});
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Apis, DecoratedPlayRender,
                         ::testing::Values(Api{"DesktopGl", engine::EglOffscreen::Api::DesktopGl},
                                           Api{"GlEs", engine::EglOffscreen::Api::GlEs}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
