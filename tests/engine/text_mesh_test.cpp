// 3D text on the null renderer: the label's quads as a mesh with a text material per atlas page,
// per-character edits that survive until the text changes, and frames that allocate nothing.
#include "allocation_counter.h"
#include "text_test_support.h"

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_render_device.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_mesh.h"
#include "engine/text/text_shader.h"

namespace {

struct TextMeshScene : text_test::Fonts {
    engine::NullRenderDevice device{320, 240};
    engine::Scene scene;
    void SetUp() override {
        engine::Graphics::set_device(&device);
        engine::Graphics::install(scene);
        auto& cam = scene.create_object("Camera");
        cam.transform().local_position = {0, 0, -10};
        cam.add_component<engine::Camera>().orthographic_size = 200;
    }
    void TearDown() override {
        engine::Graphics::set_device(nullptr);
        engine::Graphics::reset();
    }
    engine::TextMesh& add_text(const char* name, std::string_view text) {
        auto& t = scene.create_object(name).add_component<engine::TextMesh>();
        t.set_fonts(fonts.get());
        t.set_text(text);
        t.label().set_font_size(40);
        return t;
    }
    void frame() { scene.run_frame(1.0f / 60.0f); }
};

TEST_F(TextMeshScene, TheMeshHoldsTheLabelsQuadsAndDrawsWithTheTextShader) {
    auto& t = add_text("Label", "金币 <b>Coins</b>");
    frame();
    const engine::Mesh* mesh = t.mesh();
    ASSERT_NE(mesh, nullptr);
    const auto& g = t.label().geometry();
    EXPECT_EQ(mesh->vertex_count(), std::size_t(g.visible_count() * 4));
    EXPECT_EQ(mesh->submesh_count(), int(g.meshes.size()));
    std::size_t v = 0;
    for (const auto& page : g.meshes)
        for (const auto& vert : page.vertices) {
            EXPECT_EQ(mesh->positions()[v], vert.position);
            EXPECT_EQ(mesh->uv()[v], vert.uv);
            ++v;
        }
    int draws = 0;
    for (const auto& d : device.draws()) {
        if (d.item.mesh != mesh)
            continue;
        ++draws;
        EXPECT_EQ(d.item.material->shader(), engine::TextShader::get());
        EXPECT_EQ(d.resolved.get_texture("_Texture"), &fonts->atlas().page(d.item.submesh));
    }
    EXPECT_EQ(draws, mesh->submesh_count());
}

TEST_F(TextMeshScene, EditedCharactersStayUntilTheTextChanges) {
    auto& t = add_text("Jar Label", "Goopy");
    t.force_mesh_update();
    auto& g = t.label().edit_geometry();
    // Bend every visible character onto a circle, as a curved jar label does.
    const float radius = 100;
    for (int i = 0; i < int(g.characters.size()); ++i)
        for (auto& v : g.quad(i)) {
            float a = v.position.x / radius;
            v.position = {radius * std::sin(a), v.position.y, radius * std::cos(a)};
        }
    t.update_vertex_data();
    auto bent = t.mesh()->positions();
    ASSERT_FALSE(bent.empty());
    EXPECT_NE(bent[0].z, 0.0f);
    for (int i = 0; i < 3; ++i)
        frame();
    t.set_text("Goopy");
    frame();
    EXPECT_EQ(t.mesh()->positions(), bent) << "frames and equal text keep the edit";
    t.set_text("Gloopy");
    frame();
    EXPECT_EQ(t.mesh()->positions().size(), std::size_t(6 * 4));
    for (const auto& p : t.mesh()->positions())
        EXPECT_EQ(p.z, 0.0f) << "a new text is laid out flat";
}

TEST_F(TextMeshScene, AGrowingAtlasGetsAMaterialPerPageAndDestroyingReleasesThem) {
    engine::FontLibrary small(*db->get<engine::FontSet>(engine::FontSet::kDefaultName), 128);
    auto& t = add_text("Many", "谢谢你好今天明天朋友");
    t.set_fonts(&small);
    frame();
    ASSERT_GT(small.atlas().page_count(), 1);
    auto* renderer = t.scene_object().get_component<engine::MeshRenderer>();
    ASSERT_EQ(int(renderer->shared_materials().size()), small.atlas().page_count());
    for (int p = 0; p < small.atlas().page_count(); ++p)
        EXPECT_EQ(t.page_material(p)->get_texture("_Texture"), &small.atlas().page(p));
    t.scene_object().destroy();
    frame();
    EXPECT_TRUE(device.draws().empty());
}

TEST_F(TextMeshScene, FramesOfUnchangedTextAllocateNothing) {
    auto& a = add_text("A", "<color=#FFD0E0>Slime</color> 金币");
    auto& b = add_text("B", "Coins: 120");
    for (int i = 0; i < 3; ++i)
        frame();
    // The null device records every draw (copying its properties); without a device the frame is
    // the scene's updates and the text's own work.
    engine::Graphics::set_device(nullptr);
    frame();
    {
        engine_test::AllocationCounter counter;
        for (int i = 0; i < 60; ++i) {
            a.set_text("<color=#FFD0E0>Slime</color> 金币");
            frame();
        }
        EXPECT_EQ(counter.count(), 0);
    }
    // A changed text of no more characters, with glyphs already in the atlas, lays out and uploads
    // into the buffers it has.
    {
        engine_test::AllocationCounter counter;
        b.set_text("Coins: 210");
        frame();
        EXPECT_EQ(counter.count(), 0);
    }
}

} // namespace
