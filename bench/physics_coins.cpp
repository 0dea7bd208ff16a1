// A hundred coins (thin cylinders) dropped together onto a static floor, as a coin rain drops
// them: the time of one fixed physics step while they fall and pile up, once they have settled,
// and a whole drop from release to rest. "allocs_per_step" counts C++ allocations made during the
// measured steps (Bullet's own pools go through its allocator and are not counted).
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

namespace {
std::atomic<std::int64_t> g_allocs{0};
}

void* operator new(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kCoins = 100;

struct CoinRain {
    engine::Scene scene;
    engine::PhysicsWorld* world = nullptr;
    int hits = 0;

    CoinRain() {
        auto& floor = scene.create_object("Floor");
        floor.transform().local_position = {0, -0.5f, 0};
        auto& fb = floor.add_component<engine::RigidBody>();
        fb.set_box({20, 1, 20});
        fb.set_mass(0);
        std::uint32_t seed = 7;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / 16777216.0f;
        };
        for (int i = 0; i < kCoins; ++i) {
            auto& o = scene.create_object("Coin " + std::to_string(i));
            o.transform().local_position = {next() * 3 - 1.5f, 2 + next() * 4, next() - 0.5f};
            o.transform().set_local_euler_angles(
                {std::floor(next() * 720) - 360, std::floor(next() * 720) - 360, std::floor(next() * 720) - 360});
            auto& b = o.add_component<engine::RigidBody>();
            b.set_cylinder(0.3f, 0.05f);
            b.on_collision_enter = [this](const engine::Collision& c) {
                if (c.other->name() == "Floor") ++hits;
            };
        }
        world = engine::PhysicsWorld::find(scene);
    }
};

void report(benchmark::State& state, std::int64_t steps, std::int64_t allocs, const CoinRain& rain) {
    state.counters["allocs_per_step"] = steps ? static_cast<double>(allocs) / static_cast<double>(steps) : 0.0;
    state.counters["contacts"] = static_cast<double>(rain.world->contact_count());
    state.counters["bodies"] = static_cast<double>(rain.world->body_count());
}

// Steps while the coins fall and pile up (the first 1.5 s after release), in a fresh rain each time.
void BM_CoinRainFallingStep(benchmark::State& state) {
    auto rain = std::make_unique<CoinRain>();
    rain->world->step(); // warm
    std::int64_t steps = 0, allocs = 0;
    for (auto _ : state) {
        if (rain->world->step_count() >= 75) {
            state.PauseTiming();
            rain = std::make_unique<CoinRain>();
            rain->world->step();
            state.ResumeTiming();
        }
        std::int64_t before = g_allocs.load();
        rain->world->step();
        allocs += g_allocs.load() - before;
        ++steps;
    }
    report(state, steps, allocs, *rain);
}
BENCHMARK(BM_CoinRainFallingStep)->Unit(benchmark::kMicrosecond);

// Steps of a settled pile.
void BM_CoinRainSettledStep(benchmark::State& state) {
    CoinRain rain;
    for (int i = 0; i < 400; ++i) rain.world->step();
    std::int64_t steps = 0, allocs = 0;
    for (auto _ : state) {
        std::int64_t before = g_allocs.load();
        rain.world->step();
        allocs += g_allocs.load() - before;
        ++steps;
    }
    report(state, steps, allocs, rain);
    int sleeping = 0;
    for (engine::RigidBody* b : rain.scene.find_components<engine::RigidBody>()) sleeping += b->sleeping();
    state.counters["sleeping"] = sleeping;
}
BENCHMARK(BM_CoinRainSettledStep)->Unit(benchmark::kMicrosecond);

// A whole drop: building the rain, eight seconds of frames at 60 Hz, tearing it down.
void BM_CoinRainWholeDrop(benchmark::State& state) {
    int hits = 0;
    for (auto _ : state) {
        CoinRain rain;
        for (int f = 0; f < 480; ++f) rain.scene.run_frame(1.0f / 60.0f);
        hits = rain.hits;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["floor_hits"] = hits;
}
BENCHMARK(BM_CoinRainWholeDrop)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
