// Counts heap allocations made while a frame of the slime body runs.
#include "decoration_fixture.h"
#include "slime_fixture.h"

#include "sim/slime_decorations.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
} // namespace

// The replacements below pair malloc with free (the nothrow forms too: a stable sort's buffer is
// one, freed by the sized delete); GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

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
    auto mesh = f.vertex->GetMeshData()->Mesh.lock();
    ASSERT_TRUE(mesh);
    // Whole scene frames, so that the rates follow a real frame time and the sheet deforms.
    Slime_Shape shape = Slime_Shape::MiniSlime;
    f.scene.make_current();
    const int hook = f.scene.add_hook(engine::Scene::Hook::AfterUpdate, [&] {
        f.deformer->UpdateSlimeDeformer(&points, nullptr, nullptr, shape);
        f.vertex->JobComplete();
    });
    // An oozy material makes every upload recompute the mesh's normals and tangents.
    for (bool oozy : {false, true})
        for (Slime_Shape s : {Slime_Shape::MiniSlime, Slime_Shape::Ball}) {
            shape = s;
            f.vertex->ChangeSlimeMaterial(Slime_Shape::Mixer, nullptr, oozy);
            ASSERT_EQ(f.vertex->shouldRecalculateNormals, oozy);
            f.scene.run_frame(1.0f / 60.0f); // warm-up
            const std::vector<glm::vec3> positionsBefore = mesh->positions();
            const std::vector<glm::vec3> normalsBefore = mesh->normals();
            const std::vector<glm::vec4> tangentsBefore = mesh->tangents();
            g_allocations = 0;
            g_counting = true;
            for (int k = 0; k < 3; ++k) f.scene.run_frame(1.0f / 60.0f);
            g_counting = false;
            EXPECT_EQ(g_allocations.load(), 0) << static_cast<int>(s) << " oozy " << oozy;
            // The fingers kept denting the sheet; with recomputation its normals and tangents followed.
            EXPECT_NE(mesh->positions(), positionsBefore) << static_cast<int>(s);
            if (oozy) {
                ASSERT_EQ(mesh->normals().size(), normalsBefore.size());
                ASSERT_EQ(mesh->tangents().size(), tangentsBefore.size());
                EXPECT_NE(mesh->normals(), normalsBefore) << static_cast<int>(s);
                EXPECT_NE(mesh->tangents(), tangentsBefore) << static_cast<int>(s);
            }
        }
    f.scene.remove_hook(hook);
}

// Morphing resets the pose every frame: the pose buffers are refilled where they are.
TEST(SlimeFrame, MorphingKeepsThePoseBuffers) {
    SlimeFixture f(40);
    MeshData& data = *f.vertex->GetMeshData();
    std::vector<glm::vec3> target(data.Managed.Vertices);
    for (auto& p : target) p.z += 1.0f;
    const glm::vec3* original = data.Original.Vertices.data();
    const glm::vec3* current = data.Current.Vertices.data();
    g_allocations = 0;
    g_counting = true;
    for (int k = 0; k < 3; ++k) f.vertex->Morph(0.5f, target);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(data.Original.Vertices.data(), original);
    EXPECT_EQ(data.Current.Vertices.data(), current);
    EXPECT_FLOAT_EQ(data.Original.Vertices[0].z, data.Managed.Vertices[0].z + 0.5f);
    f.vertex->Reset();
    EXPECT_FLOAT_EQ(data.Current.Vertices[0].z, data.Managed.Vertices[0].z);
}

// The decoration pass rides the vertex job and queues its draws every frame: warm, it allocates
// nothing. (Rendering is left out: the recording device copies every draw it is given.)
TEST(SlimeFrame, DecoratedFrameAllocatesNothing) {
    SlimeFixture f(40);
    decoration_test::Catalogue cat;
    engine::NullRenderDevice device{64, 64};
    engine::Graphics::reset();
    engine::Graphics::set_device(&device);
    Definition_Decoration& beads = cat.type("Beads", {&cat.variation(1.0f), &cat.variation(0.5f)});
    Definition_Slime recipe;
    recipe.Slime_Decoration_Groups = {{&beads, &cat.clear, nullptr, 3, 1.0f}};
    Slime_Decorations& decorations = f.slimeObject->add_component<Slime_Decorations>();
    decorations.global = &cat.global;
    decorations.shared = f.shared;
    Mesh_Data md(*f.slimeObject);
    engine::Random::init_state(3);
    decorations.ChangeDecorations_Slime(recipe, md, Slime_Shape::Ball, f.vertex, nullptr);
    ASSERT_EQ(decorations.maxCount, f.vertex->Count());

    Slime_Deformer::InputPoints points;
    MyInputPoint finger(0);
    finger.UpdatePosition({0, 0}, glm::vec3(0.1f, 0.2f, 0), false);
    finger.UpdatePosition({1, 1}, glm::vec3(0.3f, 0.1f, 0), false);
    points.push_back(finger);
    f.scene.make_current();
    const int hook = f.scene.add_hook(engine::Scene::Hook::AfterUpdate, [&] {
        f.deformer->UpdateSlimeDeformer(&points, nullptr, nullptr, Slime_Shape::Ball);
        decorations.UpdateDecorations(f.slimeObject, f.camera, false, 1.0f, true, nullptr);
    });
    for (int k = 0; k < 2; ++k) f.scene.run_frame(1.0f / 60.0f); // warm-up
    g_allocations = 0;
    g_counting = true;
    for (int k = 0; k < 3; ++k) f.scene.run_frame(1.0f / 60.0f);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_GT(decorations.LastPartCount(), 100);
    EXPECT_EQ(engine::Graphics::pending_draws(), static_cast<std::size_t>(decorations.LastDrawCount()));
    f.scene.remove_hook(hook);
    engine::Graphics::set_device(nullptr);
    engine::Graphics::reset();
}

} // namespace
