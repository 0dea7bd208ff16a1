// Counts heap allocations made while a frame of the slime body runs.
#include "slime_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
} // namespace

void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(SlimeFrame, AllocatesNothing) {
    SlimeFixture f(40);
    Slime_Deformer::InputPoints points;
    for (int k = 0; k < 10; ++k) {
        MyInputPoint p(k);
        p.UpdatePosition({0, 0}, glm::vec3(0.3f * k - 1.5f, 0.2f * k, 0), false);
        p.UpdatePosition({1, 1}, glm::vec3(0.3f * k - 1.4f, 0.2f * k, 0), false);
        points.push_back(p);
    }
    for (Slime_Shape shape : {Slime_Shape::MiniSlime, Slime_Shape::Ball}) {
        f.vertex->ChangeSlimeMaterial(Slime_Shape::Mixer, nullptr, false); // no normal recomputation
        f.deformer->UpdateSlimeDeformer(&points, nullptr, nullptr, shape);  // warm-up
        f.vertex->JobComplete();
        g_allocations = 0;
        g_counting = true;
        for (int k = 0; k < 3; ++k) {
            f.deformer->UpdateSlimeDeformer(&points, nullptr, nullptr, shape);
            f.vertex->JobComplete();
        }
        g_counting = false;
        EXPECT_EQ(g_allocations.load(), 0) << static_cast<int>(shape);
    }
}

} // namespace
