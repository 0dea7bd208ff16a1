// The scene renderer's logic on the recording device: what is drawn, by which camera, in which
// order, with which properties.
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/image_effect.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_render_device.h"
#include "engine/render/png_codec.h"
#include "engine/render/render_target.h"
#include "engine/render/shader_registry.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;

// Each submesh gets the same three indices, so submeshes differ by number only and a test must
// look at the recorded submesh index.
std::unique_ptr<engine::Mesh> triangle_mesh(int submeshes = 1) {
    auto m = std::make_unique<engine::Mesh>();
    std::vector<glm::vec3> p{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m->set_positions(p);
    std::vector<std::uint32_t> t{0, 1, 2};
    for (int s = 0; s < submeshes; ++s) m->set_triangles(t, s);
    return m;
}

// Gives each test a scene wired to a device that records draws instead of making them. Renderers
// point at the fixture's mesh and, unless told otherwise, its opaque material without owning them,
// so changes to either reach the renderers that share it.
struct NullRender : ::testing::Test {
    engine::NullRenderDevice device{640, 480};
    engine::Scene scene;
    engine::Material opaque{engine::ShaderRegistry::find("Plumbix/Unlit")};
    std::unique_ptr<engine::Mesh> mesh = triangle_mesh();

    // The graphics state is shared by the process, so it is reset before this test's device is
    // set. Installing into the scene is what makes run_frame render.
    void SetUp() override {
        engine::Graphics::reset();
        engine::Graphics::set_device(&device);
        engine::Graphics::install(scene);
    }
    void TearDown() override {
        // The device is a member of the fixture and is about to be destroyed, so the shared
        // pointer to it goes first.
        engine::Graphics::set_device(nullptr);
        engine::Graphics::reset();
    }
    // The default mask has all 32 bits set, so such a camera sees each layer; bit n of the mask
    // stands for layer n.
    engine::Camera& camera(const char* name, float depth, std::uint32_t mask = 0xFFFFFFFFu) {
        auto& c = scene.create_object(name).add_component<engine::Camera>();
        c.depth = depth;
        c.culling_mask = mask;
        return c;
    }
    // Takes the mesh pointer as it is at the time of the call. A test that wants another mesh must
    // replace the member before calling this.
    engine::MeshRenderer& renderer(const char* name, int layer = 0, engine::Material* m = nullptr) {
        auto& o = scene.create_object(name);
        o.set_layer(layer);
        o.add_component<engine::MeshFilter>().set_shared_mesh(mesh.get());
        auto& r = o.add_component<engine::MeshRenderer>();
        r.set_shared_material(m ? m : &opaque);
        return r;
    }
    // Lists material names in recorded order. The names are read through the material pointers in
    // the records, so the materials must still be alive, and a rename after the frame would show
    // here.
    std::vector<std::string> drawn_in_pass(int pass) const {
        std::vector<std::string> names;
        for (const auto& d : device.draws())
            if (d.pass == pass) names.push_back(d.item.material->name);
        return names;
    }
};

TEST_F(NullRender, CamerasRenderByDepthWithTheirBackgroundAndLayers) {
    // Created first but with the highest depth, so the order checked below cannot come from
    // creation order. The mask lets through layer 5 only, and the game camera's mask is its exact
    // complement.
    auto& ui = camera("UI", 5, 1u << 5);
    ui.clear_color = false;
    auto& game = camera("Game", -1, ~(1u << 5));
    game.background = Color(0.2f, 0.4f, 0.6f);
    auto& off = camera("Off", 0);
    off.set_enabled(false);
    // Copies differing only in name, which lets drawn_in_pass tell the two layers apart.
    engine::Material a = opaque, b = opaque;
    a.name = "World";
    b.name = "Interface";
    renderer("World", 0, &a);
    renderer("Interface", 5, &b);
    auto& hidden = renderer("Hidden", 0, &a);
    // An inactive object and a disabled component are separate ways to hide a renderer. Both
    // hidden ones use the "World" material, so either one drawn by mistake would appear as a
    // second "World".
    hidden.scene_object().set_active(false);
    renderer("Disabled", 0, &a).set_enabled(false);

    scene.run_frame(1 / 60.0f);
    // Three cameras exist, but the disabled one gets no pass in the frame.
    ASSERT_EQ(device.passes().size(), 2u);
    EXPECT_EQ(device.passes()[0].state.camera, &game);
    EXPECT_EQ(device.passes()[1].state.camera, &ui);
    EXPECT_TRUE(device.passes()[0].cleared_color);
    EXPECT_EQ(device.passes()[0].clear_color, Color(0.2f, 0.4f, 0.6f));
    EXPECT_FALSE(device.passes()[1].cleared_color);
    EXPECT_EQ(drawn_in_pass(0), std::vector<std::string>{"World"});
    EXPECT_EQ(drawn_in_pass(1), std::vector<std::string>{"Interface"});
    // Without a target of its own a camera takes the size of the device, 640 by 480 here.
    EXPECT_EQ(device.passes()[0].state.width, 640);

    // A disabled camera still renders on request, into its own target.
    engine::RenderTarget shot(64, 32);
    off.target = &shot;
    off.render();
    // An explicit render adds its pass to the record of the last frame, so it has index 2.
    ASSERT_EQ(device.passes().size(), 3u);
    EXPECT_EQ(device.passes()[2].state.target, &shot);
    EXPECT_EQ(device.passes()[2].state.width, 64);
}

// Values are looked up in the renderer's block first and then in its material. The three renderers
// share one material at first, so a difference between their draws comes from the block or from
// the private copy.
TEST_F(NullRender, PropertiesResolveBlockOverMaterialAndPrivateCopiesStayPrivate) {
    camera("Game", 0);
    opaque.set_color("_Color", Color(1, 0, 0));
    opaque.set_float("_Gloss", 0.25f);
    auto& plain = renderer("Plain");
    auto& blocked = renderer("Blocked");
    auto& own = renderer("Own");
    engine::MaterialPropertyBlock block;
    block.set_color("_Color", Color(0, 1, 0));
    blocked.set_property_block(block);
    // The first call to material() copies the shared material and later calls return that copy. It
    // is taken after _Color and _Gloss were set, so it begins with those values.
    engine::Material* copy = own.material();
    ASSERT_NE(copy, &opaque);
    EXPECT_EQ(own.material(), copy) << "one private copy per renderer";
    copy->set_float("_Gloss", 0.9f);

    scene.run_frame(1 / 60.0f);
    ASSERT_EQ(device.draws().size(), 3u);
    // With equal queues the draws follow the order in which the renderers were created: plain,
    // blocked, own.
    const auto& d = device.draws();
    EXPECT_EQ(d[0].resolved.get_color("_Color"), Color(1, 0, 0));
    EXPECT_EQ(d[1].resolved.get_color("_Color"), Color(0, 1, 0));
    EXPECT_FLOAT_EQ(d[1].resolved.get_float("_Gloss"), 0.25f) << "the block overrides only what it sets";
    EXPECT_FLOAT_EQ(d[2].resolved.get_float("_Gloss"), 0.9f);
    EXPECT_FLOAT_EQ(opaque.get_float("_Gloss"), 0.25f);
    EXPECT_EQ(d[0].item.material, &opaque);
    EXPECT_EQ(d[2].item.material, copy);

    // The renderer keeps its own block copy; an empty block removes it.
    block.set_color("_Color", Color(0, 0, 1));
    engine::MaterialPropertyBlock read;
    blocked.get_property_block(read);
    EXPECT_EQ(read.get_color("_Color"), Color(0, 1, 0));
    blocked.set_property_block(engine::MaterialPropertyBlock());
    EXPECT_EQ(blocked.property_block(), nullptr);
    (void)plain;
}

// Immediate draws live for one frame. Each goes to one camera or, with a null camera, to those
// whose mask has its layer, and within a pass the render queue decides the order, not the order of
// submission.
TEST_F(NullRender, ImmediateDrawsOrderedByQueueForTheirCameraInTheirFrame) {
    auto& game = camera("Game", 0);
    auto& other = camera("Other", 1);
    engine::Material transparent = opaque;
    transparent.name = "Transparent";
    transparent.RenderQueue = 3000;
    opaque.name = "Opaque";
    auto two = triangle_mesh(2);
    engine::MaterialPropertyBlock block;
    block.set_texture_offset("_Texture", {0.5f, 0.25f});

    // Submits from update, which runs inside the frame ahead of rendering, so the draws belong to
    // the frame that shows them.
    struct Submitter : engine::Component {
        std::function<void()> fn;
        void update() override {
            if (fn) fn();
        }
    };
    auto& sub = scene.create_object("Submitter").add_component<Submitter>();
    // Captures locals by reference, so it may only run while this test's variables exist.
    sub.fn = [&] {
        engine::Graphics::draw_mesh(*mesh, glm::mat4(1.0f), transparent, 0);
        // Restricted to the game camera and submesh 1. Submitted after the transparent draw, it is
        // still recorded first because its queue is lower.
        engine::Graphics::draw_mesh(*two, glm::mat4(2.0f), opaque, 0, &game, 1, &block);
        block.clear(); // copied at submission
        engine::Graphics::draw_mesh(*mesh, glm::mat4(1.0f), opaque, 7, nullptr);
    };
    // Hides layer 7 from this camera. Both passes then list the same names, but the opaque draw is
    // the two-part mesh in pass 0 and the layer 7 mesh in pass 1.
    game.culling_mask = ~(1u << 7);
    scene.run_frame(1 / 60.0f);
    EXPECT_EQ(drawn_in_pass(0), (std::vector<std::string>{"Opaque", "Transparent"}));
    EXPECT_EQ(drawn_in_pass(1), (std::vector<std::string>{"Opaque", "Transparent"}));
    const auto& first = device.draws()[0];
    EXPECT_EQ(first.item.submesh, 1);
    EXPECT_EQ(first.item.model, glm::mat4(2.0f));
    EXPECT_EQ(first.resolved.get_texture_offset(engine::ShaderProperty::id("_Texture")), glm::vec2(0.5f, 0.25f));
    // Each pass holds two draws, so index 2 is the first draw of the second camera.
    EXPECT_EQ(device.draws()[2].item.layer, 7) << "layer 7 reaches only the other camera";
    (void)other;

    // Draws queued in a frame that did not render do not leak into the next one.
    sub.fn = nullptr;
    // Submitted outside a frame: the next run_frame drops it before rendering, which leaves both
    // the queue and the record empty.
    engine::Graphics::draw_mesh(*mesh, glm::mat4(1.0f), opaque, 0);
    EXPECT_EQ(engine::Graphics::pending_draws(), 1u);
    scene.run_frame(1 / 60.0f);
    EXPECT_EQ(engine::Graphics::pending_draws(), 0u);
    EXPECT_TRUE(device.draws().empty());
}

// An instanced draw is recorded once with its copied instance data; the caller's buffers and block
// may change after submission, and values the call leaves out do not exist per instance.
TEST_F(NullRender, InstancedDrawsAreOneRecordCarryingTheirInstances) {
    camera("Game", 0);
    opaque.name = "Opaque";
    auto two = triangle_mesh(2);
    const int color = engine::ShaderProperty::id("_Color"), gloss = engine::ShaderProperty::id("_Gloss");
    // mat4(k) has k on its diagonal, so each matrix tells which instance it belongs to.
    std::vector<glm::mat4> models{glm::mat4(1.0f), glm::mat4(2.0f), glm::mat4(3.0f)};
    // Two properties a value each per instance, then a third the draw gives only two values of.
    std::vector<glm::vec4> values{{1, 0, 0, 1}, {0.1f, 0, 0, 0}, {0, 1, 0, 1},
                                  {0.2f, 0, 0, 0}, {0, 0, 1, 1}, {0.3f, 0, 0, 0}};
    // The values are interleaved by instance in this order: the value of property p for instance i
    // is at i * 2 + p, so the gloss of instance 1 is values[3].
    const int properties[2] = {color, gloss};
    engine::MaterialPropertyBlock block;
    block.set_float("_Gloss", 0.9f);
    block.set_texture_offset("_Texture", {0.5f, 0.25f});
    engine::Graphics::draw_mesh_instanced(*two, models, opaque, 0, nullptr, 1, &block, properties, values);
    // Two instances without any properties of their own.
    engine::Graphics::draw_mesh_instanced(*mesh, std::span(models).first(2), opaque, 0);
    engine::Graphics::draw_mesh_instanced(*mesh, std::span<const glm::mat4>{}, opaque, 0); // nothing to draw
    // Three instances of two properties need six values; with four the whole draw is dropped, not
    // just the instances that lack values.
    engine::Graphics::draw_mesh_instanced(*mesh, models, opaque, 0, nullptr, 0, nullptr, properties,
                                          std::span(values).first(4)); // too few values: refused
    // Overwrites the caller's data while the draws are still waiting, so the checks below fail if
    // the queue kept pointers instead of copies.
    models[0] = glm::mat4(9.0f);
    values[0] = glm::vec4(9.0f);
    block.clear();
    EXPECT_EQ(engine::Graphics::pending_draws(), 2u);
    // Renders directly because the draws were submitted outside a frame; run_frame would discard
    // them first.
    engine::Graphics::render(scene);

    ASSERT_EQ(device.draws().size(), 2u);
    EXPECT_EQ(engine::Graphics::last_frame_stats().draws, 2);
    // Three instances from the first draw and two from the second; the draw count stays at one per
    // call.
    EXPECT_EQ(engine::Graphics::last_frame_stats().instances, 5);
    const auto& d = device.draws()[0];
    EXPECT_EQ(d.item.submesh, 1);
    ASSERT_EQ(d.instances(), 3);
    ASSERT_EQ(d.instance_models.size(), 3u);
    // The record's item points at the record's own copy of the matrices, so it can be read after
    // the queue has been emptied.
    EXPECT_EQ(d.item.instance_models, d.instance_models.data());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d.instance_models[static_cast<std::size_t>(i)], glm::mat4(static_cast<float>(i + 1)));
        // The comparisons turn into 0 or 1, which gives red, green and blue for instances 0, 1 and
        // 2.
        EXPECT_EQ(d.instance_value(i, color), glm::vec4(i == 0, i == 1, i == 2, 1));
        EXPECT_FLOAT_EQ(d.instance_value(i, gloss).x, 0.1f * static_cast<float>(i + 1));
    }
    // The fallback is returned for a property the draw does not carry and, on the next line, for
    // an index past the last instance.
    EXPECT_EQ(d.instance_value(0, engine::ShaderProperty::id("_Glow"), glm::vec4(-1.0f)), glm::vec4(-1.0f));
    EXPECT_EQ(d.instance_value(3, color, glm::vec4(-1.0f)), glm::vec4(-1.0f));
    EXPECT_FLOAT_EQ(d.resolved.get_float("_Gloss"), 0.9f); // the block, as a plain draw's
    EXPECT_EQ(d.resolved.get_texture_offset(engine::ShaderProperty::id("_Texture")), glm::vec2(0.5f, 0.25f));
    const auto& plain = device.draws()[1];
    EXPECT_EQ(plain.instances(), 2);
    EXPECT_EQ(plain.item.instance_property_count, 0);
    EXPECT_EQ(plain.item.instance_values, nullptr);
}

TEST_F(NullRender, RendersAfterRenderHooksAddedLater) {
    // Work that finishes in the Render stage (vertex uploads) is drawn in the same frame even
    // when its hook was added after the renderer's.
    camera("Game", 0);
    opaque.name = "Late";
    // SetUp installed the renderer earlier, so this hook is the later of the two. Rendering must
    // wait until the other hooks of the stage have run.
    scene.add_hook(engine::Scene::Hook::Render,
                   [&] { engine::Graphics::draw_mesh(*mesh, glm::mat4(1.0f), opaque, 0); });
    scene.run_frame(1 / 60.0f);
    EXPECT_EQ(drawn_in_pass(0), std::vector<std::string>{"Late"});
}

// Materials pair with submeshes by index: 0 takes the first and 1 the second. Submesh 2 has no
// partner and is not drawn, nor does it reuse the last material.
TEST_F(NullRender, SubMeshesNeedTheirOwnMaterial) {
    camera("Game", 0);
    engine::Material second = opaque;
    second.name = "Second";
    opaque.name = "First";
    // Must come before renderer(), which stores the raw pointer. Replacing the mesh afterwards
    // would leave the filter pointing at a destroyed one.
    mesh = triangle_mesh(3);
    auto& r = renderer("Three");
    engine::Material* both[] = {&opaque, &second};
    r.set_shared_materials(both);
    scene.run_frame(1 / 60.0f);
    EXPECT_EQ(drawn_in_pass(0), (std::vector<std::string>{"First", "Second"}));

    // A renderer without a mesh, or with an empty one, draws nothing.
    r.scene_object().get_component<engine::MeshFilter>()->clear_mesh();
    scene.run_frame(1 / 60.0f);
    // The record starts anew with each frame, so nothing of the earlier two draws remains.
    EXPECT_TRUE(device.draws().empty());
}

// Follows the pattern of a renderer's material(): setting a shared mesh only refers to it, the
// first mesh() call makes a copy that the filter owns, and further calls return that same copy.
TEST_F(NullRender, MeshFilterInstancesASharedMeshOnce) {
    auto& filter = scene.create_object("Holder").add_component<engine::MeshFilter>();
    filter.set_shared_mesh(mesh.get());
    EXPECT_FALSE(filter.owns_mesh());
    engine::Mesh* own = filter.mesh();
    ASSERT_NE(own, mesh.get());
    EXPECT_EQ(filter.mesh(), own);
    EXPECT_TRUE(filter.owns_mesh());
    EXPECT_NE(own->resource_id(), mesh->resource_id()) << "a copy is a new GPU resource";
    EXPECT_EQ(own->positions(), mesh->positions());
}

// Notes the source and destination it was given and passes the image on unchanged, so a test can
// follow the chain by comparing addresses.
struct Tint : engine::ImageEffect {
    std::vector<std::pair<engine::RenderTarget*, engine::RenderTarget*>> calls;
    void on_render_image(engine::RenderTarget& src, engine::RenderTarget* dst) override {
        calls.emplace_back(&src, dst);
        engine::Graphics::blit(src, dst);
    }
};

// With two effects the image goes from the camera into one temporary, through the first effect
// into another, and through the second into the camera's target.
TEST_F(NullRender, ImageEffectsChainThroughTemporariesToTheCameraTarget) {
    auto& cam = camera("Game", 0);
    engine::RenderTarget final_target(32, 32);
    cam.target = &final_target;
    // Effects run in the order in which they were added to the camera's object.
    auto& first = cam.scene_object().add_component<Tint>();
    auto& second = cam.scene_object().add_component<Tint>();
    renderer("World");
    scene.run_frame(1 / 60.0f);

    ASSERT_EQ(first.calls.size(), 1u);
    ASSERT_EQ(second.calls.size(), 1u);
    engine::RenderTarget* rendered = device.passes()[0].state.target;
    ASSERT_NE(rendered, nullptr);
    EXPECT_NE(rendered, &final_target) << "the camera renders into a temporary";
    EXPECT_EQ(first.calls[0].first, rendered);
    EXPECT_NE(first.calls[0].second, &final_target);
    EXPECT_EQ(second.calls[0].first, first.calls[0].second);
    EXPECT_EQ(second.calls[0].second, &final_target);
    EXPECT_EQ(device.blits().size(), 2u);

    // Released temporaries are reused the next frame.
    scene.run_frame(1 / 60.0f);
    // Index 0 is this frame's pass, as the record restarts each frame. The same address shows that
    // the temporary came from a pool.
    EXPECT_EQ(device.passes()[0].state.target, rendered);

    second.set_enabled(false);
    first.set_enabled(false);
    scene.run_frame(1 / 60.0f);
    // With no enabled effect the temporary is skipped and the camera renders straight into its
    // target.
    EXPECT_EQ(device.passes()[0].state.target, &final_target);
}

TEST(PngCodec, RoundTripKeepsBottomUpRowsAndRejectsBadInput) {
    // 2 × 2: bottom row red, green; top row blue, half-transparent white.
    const std::vector<std::uint8_t> px{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    std::string error;
    auto bytes = engine::PngCodec::encode(2, 2, px, &error);
    ASSERT_FALSE(bytes.empty()) << error;
    engine::PngImage img;
    ASSERT_TRUE(engine::PngCodec::decode(bytes, img, &error)) << error;
    EXPECT_EQ(img.width, 2);
    EXPECT_EQ(img.height, 2);
    EXPECT_EQ(img.rgba, px);

    // Two by two pixels of four bytes need 16 bytes; 12 cover only three pixels, and the message
    // names the expected size.
    EXPECT_TRUE(engine::PngCodec::encode(2, 2, std::span(px).first(12), &error).empty());
    EXPECT_NE(error.find("expected 16"), std::string::npos);
    EXPECT_TRUE(engine::PngCodec::encode(0, 2, px, &error).empty());
    // Cut in half, the data still begins as a PNG does, so the decoder has to notice that the rest
    // is absent.
    EXPECT_FALSE(engine::PngCodec::decode(std::span(bytes).first(bytes.size() / 2), img, &error));
    const std::uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_FALSE(engine::PngCodec::decode(junk, img, &error));
    EXPECT_FALSE(engine::PngCodec::decode({}, img, &error));
    EXPECT_EQ(img.width, 2) << "a failed decode leaves the output alone";

    // Has to exist before the call whose message it should catch. No error string is passed here,
    // and the failure is found in the log.
    engine::LogCapture log;
    EXPECT_FALSE(engine::PngCodec::write_file("/nonexistent-dir/x.png", 2, 2, px));
    EXPECT_TRUE(log.contains("PNG WRITE ERROR"));
}

TEST(ShaderRegistry, EngineShadersAreKnownByNameFromStartGameShadersAreNot) {
    // Authored materials resolve by name on load, before any canvas, text or emitter exists.
    for (const char* name : {"Plumbix/Unlit", "Plumbix/Blit", "Plumbix/Lit", "Plumbix/UI", "Plumbix/UIText",
                             "Plumbix/Text", "Plumbix/Particle"}) {
        // Holds just a name until on_loaded looks it up and sets the shader pointer, as for a
        // material read from a file.
        engine::Material m;
        m.Shader_Name = name;
        m.on_loaded();
        ASSERT_NE(m.shader(), nullptr) << name;
        EXPECT_EQ(m.shader()->name, name);
    }
    // The game registers its own programs; the engine alone has none of them.
    EXPECT_FALSE(engine::ShaderRegistry::contains("Plumbix/Slime_Surface"));
    EXPECT_FALSE(engine::ShaderRegistry::contains("Plumbix/Slime_Clear"));
}

// Materials keep a raw pointer to their shader, so the registry must overwrite the existing entry
// in place. A new allocation would leave those materials with the old program or a dangling
// pointer.
TEST(ShaderRegistry, ReplacingAShaderKeepsItsAddressForMaterialsHoldingIt) {
    engine::Shader first;
    first.name = "Test/Replaced";
    first.fragment_body = "first";
    const engine::Shader* held = engine::ShaderRegistry::add(first);
    engine::Material m(held);

    engine::Shader second = first;
    second.fragment_body = "second";
    second.render_queue = 3000;
    EXPECT_EQ(engine::ShaderRegistry::add(second), held);
    EXPECT_EQ(engine::ShaderRegistry::find("Test/Replaced"), held);
    EXPECT_EQ(m.shader()->fragment_body, "second");
    // The material sets no queue of its own, so it reports the shader's and follows the
    // replacement at once.
    EXPECT_EQ(m.render_queue(), 3000);

    engine::LogCapture log;
    // An unknown name gives null and a log entry; find itself puts no other shader in its place.
    EXPECT_EQ(engine::ShaderRegistry::find("Test/Never"), nullptr);
    EXPECT_TRUE(log.contains("UNKNOWN SHADER Test/Never"));
}

TEST(Materials, AuthoredMaterialResolvesItsShaderAndValues) {
    engine::LogCapture log;
    engine::Material m;
    m.name = "Slime_Glossy";
    m.Shader_Name = "Plumbix/Lit";
    // The authored lists are plain data; on_loaded must run before the getters below can be
    // expected to find the values.
    m.Floats = {{"_Gloss", 0.7f}};
    m.Colors = {{"_Color", Color(1, 0.5f, 0.25f)}};
    m.on_loaded();
    ASSERT_NE(m.shader(), nullptr);
    EXPECT_EQ(m.shader()->name, "Plumbix/Lit");
    EXPECT_FLOAT_EQ(m.get_float("_Gloss"), 0.7f);
    EXPECT_EQ(m.get_color("_Color"), Color(1, 0.5f, 0.25f));
    // No queue was authored, so this is the one the shader brings.
    EXPECT_EQ(m.render_queue(), 2000);

    engine::Material broken;
    broken.name = "Broken";
    broken.Shader_Name = "No/Such";
    broken.on_loaded();
    EXPECT_TRUE(log.contains("MATERIAL SHADER MISSING Broken No/Such"));
    // Unlike a plain registry lookup, loading a material with an unknown shader leaves it usable:
    // the problem is logged and the unlit shader is taken.
    ASSERT_NE(broken.shader(), nullptr) << "falls back and carries on";
    EXPECT_EQ(broken.shader()->name, "Plumbix/Unlit");

    // A float read as a colour, or a missing property, gives the fallback.
    EXPECT_EQ(m.get_color("_Gloss", Color::black()), Color::black());
    // The shader may use a texture, but has_property reports only what is set, and this material
    // was given none.
    EXPECT_FALSE(m.has_property("_Texture"));
}

} // namespace
