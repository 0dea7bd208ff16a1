// The shell's whole play scene, frame by frame with a finger down: after warm-up, a frame allocates
// nothing (input, play loop, vertex step, colours, upload).
#include "app/slime_scene.h"

#include "engine/assets/asset_database.h"
#include "engine/io/storage.h"
#include "engine/platform/screen.h"
#include "engine/platform/touches.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <unistd.h>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
} // namespace

// The replacements below pair malloc with free; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Every plain form is replaced, so that what one form allocates another may free (a sort's buffer
// comes from the nothrow form, for instance).
namespace {
void* counted_malloc(std::size_t n) noexcept {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
} // namespace
void* operator new(std::size_t n) {
    if (void* p = counted_malloc(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted_malloc(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted_malloc(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

namespace fs = std::filesystem;

TEST(ShellFrame, ATouchedFrameAllocatesNothing) {
    const fs::path folder = fs::temp_directory_path() / ("plumbix_shell_frame_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    engine::Storage::set_persistent_data_path(folder);
    {
        engine::AssetDatabase assets;
        assets.load_folder(engine::AssetDatabase::default_assets_folder());
        engine::Scene scene;
        SlimeScene shell(scene, assets, [](const std::string&) {});
        ASSERT_TRUE(shell.ready());
        // On the play screen: the collection in front of the sheet takes the finger for its grid.
        shell.open_play();
        for (int f = 0; f < 60; ++f)
            scene.run_frame(1.0f / 60.0f);
        const engine::Mesh* mesh = shell.sheet_mesh();
        ASSERT_NE(mesh, nullptr);
        const std::vector<glm::vec3> rest = mesh->positions();
        // A finger pressed near the middle of the window and dragged; counted once it has settled in.
        const glm::vec2 middle(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
        for (int f = 0; f < 20; ++f) {
            const auto phase = f == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Moved;
            engine::Touches::set({{0, phase, middle + glm::vec2(2.0f * f, 3.0f * f)}});
            if (f == 10) g_allocations = 0, g_counting = true;
            scene.run_frame(1.0f / 60.0f);
        }
        g_counting = false;
        EXPECT_EQ(g_allocations.load(), 0);
        EXPECT_NE(mesh->positions(), rest) << "the finger dented the sheet";
        engine::Touches::clear();
    }
    engine::Storage::set_persistent_data_path({});
    fs::remove_all(folder);
}

} // namespace
