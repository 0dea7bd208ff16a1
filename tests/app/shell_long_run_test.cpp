// The shell's play scene over a long offscreen run with fingers pressing, dragging, lifting and
// being cancelled: after warm-up the live engine objects stay the same and the process's resident
// memory stays flat.
#include "app/slime_scene.h"
#include "sim/slime.h"

#include "engine/assets/asset_database.h"
#include "engine/io/storage.h"
#include "engine/platform/screen.h"
#include "engine/platform/touches.h"
#include "engine/render/egl_offscreen.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// AddressSanitizer holds freed memory in a quarantine (256 MB) before reusing it: resident memory is
// compared from the frame where it is surely full.
#if defined(__SANITIZE_ADDRESS__)
constexpr int RssWarmUp = 2000;
#else
constexpr int RssWarmUp = 30;
#endif

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

struct Live {
    long meshes, textures, targets, materials;
    std::size_t gl_meshes, gl_buffers, gl_textures, gl_targets, gl_programs;
    bool operator==(const Live&) const = default;
};

Live LiveObjects(const engine::GlRenderDevice& device) {
    const auto gl = device.objects();
    return {engine::GpuResource::live(engine::GpuResourceKind::Mesh),
            engine::GpuResource::live(engine::GpuResourceKind::Texture),
            engine::GpuResource::live(engine::GpuResourceKind::RenderTarget),
            engine::Material::live(),
            gl.meshes,
            gl.buffers,
            gl.textures,
            gl.targets,
            gl.programs};
}

std::ostream& operator<<(std::ostream& os, const Live& l) {
    return os << "meshes " << l.meshes << ", textures " << l.textures << ", targets " << l.targets << ", materials "
              << l.materials << "; GL meshes " << l.gl_meshes << ", buffers " << l.gl_buffers << ", textures "
              << l.gl_textures << ", targets " << l.gl_targets << ", programs " << l.gl_programs;
}

// Frame f of a 150-frame pattern: finger 0 presses, circles and lifts; finger 1 drags across and is
// cancelled; finger 2 taps.
void ScriptedFrame(int f, glm::vec2 size) {
    const int t = f % 150;
    const glm::vec2 middle = size * 0.5f;
    engine::Touch touches[3];
    int n = 0;
    if (t < 100) {
        const float a = 0.1f * static_cast<float>(t);
        const auto phase = t == 0 ? engine::TouchPhase::Began : t == 99 ? engine::TouchPhase::Ended
                                                                         : engine::TouchPhase::Moved;
        touches[n++] = {0, phase, middle + 0.2f * size.x * glm::vec2(std::cos(a), std::sin(a))};
    }
    if (t >= 40 && t < 120) {
        const auto phase = t == 40 ? engine::TouchPhase::Began : t == 119 ? engine::TouchPhase::Canceled
                                                                          : engine::TouchPhase::Moved;
        touches[n++] = {1, phase, glm::vec2(size.x * (t - 40) / 80.0f, middle.y * 0.8f)};
    }
    if (t == 130 || t == 131)
        touches[n++] = {2, t == 130 ? engine::TouchPhase::Began : engine::TouchPhase::Ended, middle};
    engine::Touches::set(std::span<const engine::Touch>(touches, static_cast<std::size_t>(n)));
}

TEST(ShellLongRun, LiveObjectsAndResidentMemoryStayFlat) {
    constexpr int Frames = 10000, WarmUp = 30;
    const fs::path folder = fs::temp_directory_path() / ("plumbix_shell_long_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    engine::Storage::set_persistent_data_path(folder);
    {
        std::string error;
        auto offscreen = engine::EglOffscreen::create(72, 128, engine::EglOffscreen::Api::DesktopGl, error);
        if (!offscreen) {
            if (std::getenv("CI")) FAIL() << "offscreen rendering unavailable in CI: " << error;
            GTEST_SKIP() << "offscreen rendering unavailable: " << error;
        }
        engine::Graphics::set_device(&offscreen->device());
        engine::AssetDatabase assets;
        assets.load_folder(engine::AssetDatabase::default_assets_folder());
        {
            engine::Scene scene;
            engine::Graphics::install(scene);
            SlimeScene shell(scene, assets, [](const std::string&) {});
            ASSERT_TRUE(shell.ready());
            // The play slime runs bare: on the software rasteriser the 1.3 million triangles of its
            // decorations a frame would stretch this run to a quarter of an hour. Decorated frames are
            // checked for allocations by the decoration tests.
            for (Slime* slime : scene.find_components<Slime>(true))
                slime->slimeDecorations = nullptr;
            const glm::vec2 size(engine::Screen::width(), engine::Screen::height());
            Live warm{};
            long warmRss = 0, peakRss = 0, rss2000 = 0;
            for (int f = 0; f < Frames; ++f) {
                ScriptedFrame(f, size);
                scene.run_frame(1.0f / 60.0f);
                if (f + 1 == WarmUp) warm = LiveObjects(offscreen->device());
                if (f + 1 == RssWarmUp) warmRss = peakRss = ResidentKilobytes();
                if (f + 1 > WarmUp && (f + 1) % 50 == 0) {
                    ASSERT_EQ(LiveObjects(offscreen->device()), warm) << "after frame " << f + 1;
                }
                if (f + 1 > RssWarmUp && (f + 1) % 50 == 0) peakRss = std::max(peakRss, ResidentKilobytes());
                if (f + 1 == 2000) rss2000 = ResidentKilobytes();
            }
            const long endRss = ResidentKilobytes();
            std::printf("resident memory: %ld KB after warm-up (%d frames), %ld KB after 2000, %ld KB after %d, "
                        "peak %ld KB\n",
                        warmRss, RssWarmUp, rss2000, endRss, Frames, peakRss);
            // A frame that kept 0.1 MB would add a gigabyte; allocator and driver caches settle in a few MB.
            EXPECT_LT(peakRss - warmRss, 8 * 1024);
            EXPECT_LT(endRss - rss2000, 4 * 1024);
            engine::Touches::clear();
        }
        engine::Graphics::set_device(nullptr);
        engine::Graphics::reset();
    }
    engine::Storage::set_persistent_data_path({});
    fs::remove_all(folder);
}

} // namespace
