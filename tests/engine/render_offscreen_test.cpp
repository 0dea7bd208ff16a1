// Pixel tests of the OpenGL backend on an offscreen EGL context.
#include "render_test_support.h"

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/image_effect.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/png_codec.h"
#include "engine/render/render_target.h"
#include "engine/render/shader_registry.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"

#include <filesystem>

namespace {

using engine::Color;
using engine::EglOffscreen;
using render_test::pixel_difference;

constexpr int kSize = 128;

// Corners run lower left, upper left, upper right, lower right, so both triangles have the winding
// grid_sheet uses for a camera on -z. The uv spans 0 to 1 whatever the size. Normals and colours
// are left unset.
std::unique_ptr<engine::Mesh> quad(float x0, float y0, float x1, float y1) {
    auto m = std::make_unique<engine::Mesh>();
    m->name = "Quad";
    std::vector<glm::vec3> p{{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
    std::vector<glm::vec2> uv{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    std::vector<std::uint32_t> t{0, 1, 2, 0, 2, 3};
    m->set_positions(p);
    m->set_uv(uv);
    m->set_triangles(t);
    return m;
}

// The size is half the view height: the default 5 shows 10 units, which the mapping in at and the
// dent test's world formula rely on.
engine::Camera& add_camera(engine::Scene& scene, const char* name, glm::vec3 position, float size = 5.0f) {
    auto& o = scene.create_object(name);
    o.transform().local_position = position;
    auto& cam = o.add_component<engine::Camera>();
    cam.orthographic_size = size;
    return cam;
}

engine::SceneObject& add_renderer(engine::Scene& scene, const char* name, engine::Mesh* mesh,
                                  engine::Material* material, int layer = 0) {
    auto& o = scene.create_object(name);
    o.set_layer(layer);
    o.add_component<engine::MeshFilter>().set_shared_mesh(mesh);
    o.add_component<engine::MeshRenderer>().set_shared_material(material);
    return o;
}

// Pixel of the target at a world point seen by an orthographic camera of size 5 at the origin.
glm::u8vec4 at(const engine::RenderTarget& t, float x, float y) {
    // The range -5 to 5 becomes 0 to 1, then pixels: with a width of 128, x = -2.5 gives 0.25 *
    // 128 = 32. Row 0 is the bottom of the view. A coordinate of exactly 5 would give 128, one
    // past the last pixel, so probes stay below it.
    int px = int((x / 10.0f + 0.5f) * t.width()), py = int((y / 10.0f + 0.5f) * t.height());
    return t.pixel(px, py);
}

void expect_rgb(glm::u8vec4 p, int r, int g, int b, const char* where) {
    EXPECT_NEAR(p.r, r, 1) << where;
    EXPECT_NEAR(p.g, g, 1) << where;
    EXPECT_NEAR(p.b, b, 1) << where;
}

// Every render test leaves the graphics layer with no device and no cached state, also when an
// assertion ends it early.
void release_graphics() {
    // GoogleTest calls TearDown after the test body has returned, so its locals, the scene and the
    // offscreen context among them, are already destroyed here.
    engine::Graphics::set_device(nullptr);
    engine::Graphics::reset();
}

struct Offscreen : ::testing::TestWithParam<EglOffscreen::Api> {
    void TearDown() override { release_graphics(); }
};

struct RenderOffscreen : ::testing::Test {
    void TearDown() override { release_graphics(); }
};

// Pushes the sheet away from the camera along a stroke, like a finger pressed and dragged.
void dent_along(engine::Mesh& mesh, glm::vec2 from, glm::vec2 to, float width, float depth) {
    std::vector<glm::vec3> p = mesh.positions();
    for (auto& v : p) {
        glm::vec2 q(v.x, v.y), d = to - from;
        // Projects the vertex onto the stroke; the clamp keeps t within the ends, which makes them
        // round. from and to must differ, since the squared length of d is the divisor.
        float t = glm::clamp(glm::dot(q - from, d) / glm::dot(d, d), 0.0f, 1.0f);
        float dist = glm::length(q - (from + d * t));
        // Gaussian falloff: full depth on the stroke, about 61 % of it at dist = width,
        // practically none a few widths away. Positive z leads away from the camera at z = -10.
        v.z += depth * std::exp(-dist * dist / (2 * width * width));
    }
    mesh.set_positions(p);
    // An orthographic camera looking along z shows the displaced vertices at the same place on
    // screen, so the dent has to appear through the lighting, which needs normals that follow the
    // new slopes.
    mesh.recalculate_normals();
}

float distance_to_segment(glm::vec2 q, glm::vec2 a, glm::vec2 b) {
    glm::vec2 d = b - a;
    float t = glm::clamp(glm::dot(q - a, d) / glm::dot(d, d), 0.0f, 1.0f);
    return glm::length(q - (a + d * t));
}

// Draws one frame in a scene of its own and returns the RGBA bytes of the screen, as its camera
// has no target. Setting the device on each call lets a test pass two contexts in turn.
std::vector<std::uint8_t> render_sheet(EglOffscreen& off, engine::Mesh& sheet) {
    engine::Scene scene;
    engine::Graphics::set_device(&off.device());
    engine::Graphics::install(scene);
    add_camera(scene, "Camera", {0, 0, -10}).background = Color(0.1f, 0.1f, 0.1f);
    engine::Material slime(engine::ShaderRegistry::find("Plumbix/Lit"));
    slime.set_color("_Color", Color(0.45f, 0.85f, 0.55f));
    slime.set_float("_Gloss", 0.8f);
    add_renderer(scene, "Sheet", &sheet, &slime);
    scene.run_frame(1.0f / 60.0f);
    std::vector<std::uint8_t> rgba;
    EXPECT_TRUE(engine::Graphics::read_screen(rgba));
    // The streamed message is evaluated only on failure, so front() is not reached while the list
    // is empty.
    EXPECT_TRUE(off.device().errors().empty()) << off.device().errors().front();
    return rgba;
}

TEST_P(Offscreen, DentShowsAlongTheStrokeAndNowhereElse) {
    PLUMBIX_REQUIRE_OFFSCREEN(off, kSize, kSize, GetParam());
    // A 12 by 12 sheet overhangs the 10 by 10 view by one unit on each side, so the background
    // never enters the comparison. Cells of 12 / 96 = 0.125 units are fine enough for a stroke
    // width of 0.45.
    auto sheet = render_test::grid_sheet(12, 12, 96, 96);
    std::vector<std::uint8_t> flat = render_sheet(*off, *sheet);
    const glm::vec2 from(-2.0f, -1.0f), to(2.0f, 1.5f);
    dent_along(*sheet, from, to, 0.45f, 0.8f);
    std::vector<std::uint8_t> dented = render_sheet(*off, *sheet);
    ASSERT_EQ(flat.size(), dented.size());

    int near_total = 0, near_changed = 0, far_total = 0, far_changed = 0, flat_varies = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // World position of the pixel centre, the inverse of the mapping in at: x = 0 gives
            // 0.5 / 128 * 10 - 5, about -4.96.
            glm::vec2 world((x + 0.5f) / kSize * 10 - 5, (y + 0.5f) / kSize * 10 - 5);
            float d = distance_to_segment(world, from, to);
            std::size_t i = std::size_t(y) * kSize + x;
            int diff = pixel_difference(flat, dented, i);
            // The Gaussian is steepest at one width, 0.45, and level on the stroke itself, so the
            // band from 0.2 to 0.9 covers the slopes and skips the middle, where shading hardly
            // changes.
            if (d > 0.2f && d < 0.9f) near_total++, near_changed += diff > 12;
            if (d > 2.5f) far_total++, far_changed += diff > 1;
            // Each channel is compared with pixel 0 and not with a neighbour, so a slow gradient
            // across the sheet counts too.
            for (int c = 0; c < 3; ++c) flat_varies += std::abs(int(flat[i * 4 + c]) - int(flat[c])) > 1;
        }
    // The slopes of the dent catch or lose the light: most pixels around the stroke change...
    EXPECT_GT(near_changed, near_total * 6 / 10) << near_changed << " of " << near_total;
    // ...while the flat sheet far from it renders exactly as before.
    EXPECT_EQ(far_changed, 0) << "of " << far_total;
    EXPECT_EQ(flat_varies, 0) << "a flat sheet under a directional light is evenly lit";
    // The lit sheet is neither black nor blown out.
    EXPECT_GT(flat[0 * 4 + 1], 60);
    // Green is the strongest channel of the sheet's colour, and the evenness check above lets
    // pixel 0 stand for the whole sheet.
    EXPECT_LT(flat[0 * 4 + 1], 250);
}

INSTANTIATE_TEST_SUITE_P(Apis, Offscreen, ::testing::Values(EglOffscreen::Api::DesktopGl, EglOffscreen::Api::GlEs),
                         [](const auto& info) {
                             return info.param == EglOffscreen::Api::DesktopGl ? "DesktopGl" : "GlEs";
                         });

TEST_F(RenderOffscreen, DesktopAndEsShadersDrawTheSameImage) {
    PLUMBIX_REQUIRE_OFFSCREEN(desktop, kSize, kSize, EglOffscreen::Api::DesktopGl);
    PLUMBIX_REQUIRE_OFFSCREEN(es, kSize, kSize, EglOffscreen::Api::GlEs);
    auto sheet = render_test::grid_sheet(12, 12, 64, 64);
    dent_along(*sheet, {-1, 0}, {1, 1}, 0.6f, 1.0f);
    std::vector<std::uint8_t> a = render_sheet(*desktop, *sheet);
    std::vector<std::uint8_t> b = render_sheet(*es, *sheet);
    ASSERT_EQ(a.size(), b.size());
    int worst = 0;
    // The worst pixel counts, not an average, so a single wrong one fails the test.
    for (std::size_t i = 0; i < a.size() / 4; ++i) worst = std::max(worst, pixel_difference(a, b, i));
    EXPECT_LE(worst, 2);
}

TEST_F(RenderOffscreen, CamerasLayersMaterialsAndPropertyBlocks) {
    PLUMBIX_REQUIRE_OFFSCREEN(off, kSize, kSize, EglOffscreen::Api::DesktopGl);
    engine::Scene scene;
    engine::Graphics::set_device(&off->device());
    engine::Graphics::install(scene);
    engine::RenderTarget target(kSize, kSize);

    // Created first, drawn second: depth decides. It sees layer 3 only, from 2 units to the right,
    // and keeps what the first camera drew.
    auto& overlay = add_camera(scene, "Overlay", {2, 0, -10});
    overlay.depth = 1;
    overlay.clear_color = false;
    // One bit per layer: 1u << 3 is 8, layer 3 alone. The main camera takes the complement, so no
    // renderer is seen by both.
    overlay.culling_mask = 1u << 3;
    overlay.target = &target;
    auto& main = add_camera(scene, "Main", {0, 0, -10});
    main.background = Color(1, 0, 0);
    main.culling_mask = ~(1u << 3);
    main.target = &target;

    engine::Material unlit(engine::ShaderRegistry::find("Plumbix/Unlit"));
    unlit.set_color("_Color", Color(0, 1, 0));
    // One 3 by 3 quad per quadrant, centred 2.5 units from each axis, where most probes sample;
    // the strips between and around them leave the background visible.
    auto left = quad(-4, 1, -1, 4), middle = quad(-4, -4, -1, -1), right = quad(1, -4, 4, -1), top = quad(1, 1, 4, 4);
    add_renderer(scene, "Shared", left.get(), &unlit);
    auto& blocked = add_renderer(scene, "Blocked", middle.get(), &unlit);
    engine::MaterialPropertyBlock yellow;
    yellow.set_color("_Color", Color(1, 1, 0));
    blocked.get_component<engine::MeshRenderer>()->set_property_block(yellow);
    auto& own = add_renderer(scene, "Own", right.get(), &unlit);
    // material() gives this renderer a private copy, so the magenta must not show up in unlit,
    // which is checked below.
    own.get_component<engine::MeshRenderer>()->material()->set_color("_Color", Color(1, 0, 1));
    add_renderer(scene, "OverlayOnly", top.get(), &unlit, 3);

    // An immediate draw for the main camera only, with its own block.
    auto square = quad(-0.5f, -0.5f, 0.5f, 0.5f);
    // update issues the draw anew in each frame while the component is enabled. The pointers are
    // filled in after add_component and must be set before run_frame first calls update.
    struct Drawer : engine::Component {
        engine::Mesh* mesh;
        engine::Material* material;
        engine::Camera* camera;
        void update() override {
            engine::MaterialPropertyBlock b;
            b.set_color("_Color", Color(0, 0, 1));
            engine::Graphics::draw_mesh(*mesh, glm::mat4(1.0f), *material, 0, camera, 0, &b);
        }
    };
    auto& drawer = scene.create_object("Drawer").add_component<Drawer>();
    drawer.mesh = square.get();
    drawer.material = &unlit;
    drawer.camera = &main;

    scene.run_frame(1.0f / 60.0f);
    ASSERT_TRUE(engine::Graphics::read_pixels(target));
    expect_rgb(at(target, -2.5f, 2.5f), 0, 255, 0, "shared material");
    expect_rgb(at(target, -2.5f, -2.5f), 255, 255, 0, "property block");
    expect_rgb(at(target, 2.5f, -2.5f), 255, 0, 255, "private material copy");
    EXPECT_EQ(unlit.get_color("_Color"), Color(0, 1, 0)) << "the shared material is untouched";
    expect_rgb(at(target, 0, 0), 0, 0, 255, "immediate draw");
    // Layer 3 only through the overlay, shifted left by its offset; not where the main camera sees it.
    expect_rgb(at(target, 0.5f, 2.5f), 0, 255, 0, "layer 3 seen by the overlay");
    // The quad spans x from 1 to 4, so 3.5 would be green if the main camera drew it. The overlay
    // stands two units to the right and shows it from -1 to 2, which leaves 3.5 red.
    expect_rgb(at(target, 3.5f, 2.5f), 255, 0, 0, "layer 3 culled by the main camera");
    expect_rgb(at(target, 4.5f, -4.5f), 255, 0, 0, "background");
    EXPECT_EQ(engine::Graphics::last_frame_stats().cameras, 2);

    // Next frame without the immediate draw: it is gone.
    drawer.set_enabled(false);
    scene.run_frame(1.0f / 60.0f);
    ASSERT_TRUE(engine::Graphics::read_pixels(target));
    expect_rgb(at(target, 0, 0), 255, 0, 0, "immediate draws last one frame");
    EXPECT_TRUE(off->device().errors().empty());
}

TEST_F(RenderOffscreen, MeshChangesReachTheGpu) {
    PLUMBIX_REQUIRE_OFFSCREEN(off, kSize, kSize, EglOffscreen::Api::DesktopGl);
    engine::Scene scene;
    engine::Graphics::set_device(&off->device());
    engine::Graphics::install(scene);
    engine::RenderTarget target(kSize, kSize);
    auto& cam = add_camera(scene, "Camera", {0, 0, -10});
    cam.background = Color(0, 0, 0);
    cam.target = &target;
    // _Color is left unset, so the picture depends on the mesh's colours: white without them, then
    // the vertex colours as given.
    engine::Material unlit(engine::ShaderRegistry::find("Plumbix/Unlit"));
    auto mesh = quad(-3, -3, 3, 3);
    mesh->mark_dynamic();
    add_renderer(scene, "Quad", mesh.get(), &unlit);

    scene.run_frame(1.0f / 60.0f);
    engine::Graphics::read_pixels(target);
    expect_rgb(at(target, 0, 0), 255, 255, 255, "no colours: white");

    std::vector<Color> red(4, Color(1, 0, 0));
    mesh->set_colors(red);
    scene.run_frame(1.0f / 60.0f);
    engine::Graphics::read_pixels(target);
    expect_rgb(at(target, 0, 0), 255, 0, 0, "new colours uploaded");

    std::vector<glm::vec3> moved(mesh->positions());
    // The quad spanned -3 to 3 and now spans 7 to 13, beyond the view's edge at 5, so black shows
    // once the new positions arrive.
    for (auto& p : moved) p.x += 10;
    mesh->set_positions(moved); // same count: colours stay
    scene.run_frame(1.0f / 60.0f);
    engine::Graphics::read_pixels(target);
    expect_rgb(at(target, 0, 0), 0, 0, 0, "moved away");

    // Indices past the vertices: reported, not drawn, and the frame goes on.
    engine::LogCapture log;
    auto broken = quad(-1, -1, 1, 1);
    // The quad has vertices 0 to 3, so 9 lies outside them, while 0 and 1 are valid: one bad index
    // is enough.
    std::vector<std::uint32_t> bad{0, 1, 9};
    broken->set_triangles(bad);
    add_renderer(scene, "Broken", broken.get(), &unlit);
    scene.run_frame(1.0f / 60.0f);
    EXPECT_TRUE(log.contains("indices past"));
    EXPECT_FALSE(off->device().errors().empty());
}

// Inverts the picture, through one intermediate temporary target.
struct InvertEffect : engine::ImageEffect {
    engine::Material* invert = nullptr;
    // The picture goes from source to tmp to destination. The first blit inverts and the second
    // copies plainly, giving the two blits the test counts; inverting in both would restore the
    // original colours.
    void on_render_image(engine::RenderTarget& source, engine::RenderTarget* destination) override {
        engine::RenderTarget* tmp = engine::Graphics::get_temporary(source.width(), source.height());
        engine::Graphics::blit(source, tmp, invert);
        engine::Graphics::blit(*tmp, destination);
        // Released only after the second blit has read it.
        engine::Graphics::release_temporary(tmp);
    }
};

TEST_F(RenderOffscreen, ImageEffectsAndTexturesWithScaleAndOffset) {
    PLUMBIX_REQUIRE_OFFSCREEN(off, kSize, kSize, EglOffscreen::Api::DesktopGl);
    engine::Shader invert_shader;
    invert_shader.name = "Test/Invert";
    invert_shader.vertex_body = engine::ShaderRegistry::find("Plumbix/Blit")->vertex_body;
    invert_shader.fragment_body = R"(
uniform sampler2D _MainTex;
in vec2 v_uv;
layout(location = 0) out vec4 o_color;
void main() { vec4 c = texture(_MainTex, v_uv); o_color = vec4(1.0 - c.rgb, 1.0); }
)";
    // A pass over the whole picture must neither be rejected by stored depth nor leave its own.
    invert_shader.depth_test = invert_shader.depth_write = false;
    engine::Material invert(engine::ShaderRegistry::add(invert_shader));

    engine::Scene scene;
    engine::Graphics::set_device(&off->device());
    engine::Graphics::install(scene);
    engine::RenderTarget target(kSize, kSize);
    auto& cam = add_camera(scene, "Camera", {0, 0, -10});
    cam.background = Color(0, 0, 0);
    cam.target = &target;

    // Left texel red, right texel blue; an offset of half a repeat swaps them.
    const std::uint8_t px[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    engine::Texture2D tex(2, 1, px);
    // Point sampling returns one texel unblended, so the probes see pure red or blue.
    tex.filter = engine::FilterMode::Point;
    engine::Material textured(engine::ShaderRegistry::find("Plumbix/Unlit"));
    textured.set_texture("_Texture", &tex);
    // The quad fills the view, so u = x / 10 + 0.5: the probes at -2.5 and 2.5 read 0.25 and 0.75,
    // the middle of each texel.
    auto mesh = quad(-5, -5, 5, 5);
    add_renderer(scene, "Textured", mesh.get(), &textured);

    scene.run_frame(1.0f / 60.0f);
    engine::Graphics::read_pixels(target);
    expect_rgb(at(target, -2.5f, 0), 255, 0, 0, "left texel");
    expect_rgb(at(target, 2.5f, 0), 0, 0, 255, "right texel");

    textured.set_texture_offset("_Texture", {0.5f, 0});
    scene.run_frame(1.0f / 60.0f);
    engine::Graphics::read_pixels(target);
    expect_rgb(at(target, -2.5f, 0), 0, 0, 255, "offset by half");

    textured.set_texture_offset("_Texture", {0, 0});
    // u now runs from 0 to 0.5. The probe at x = 2 reads 0.7 * 0.5 = 0.35, red; unscaled it would
    // read 0.7, blue, so a lost scale is noticed.
    textured.set_texture_scale("_Texture", {0.5f, 1});
    scene.run_frame(1.0f / 60.0f);
    engine::Graphics::read_pixels(target);
    expect_rgb(at(target, 2.0f, 0), 255, 0, 0, "scaled: the left texel spans the view");

    auto& effect = cam.scene_object().add_component<InvertEffect>();
    effect.invert = &invert;
    scene.run_frame(1.0f / 60.0f);
    engine::Graphics::read_pixels(target);
    expect_rgb(at(target, 2.0f, 0), 0, 255, 255, "inverted red");
    EXPECT_EQ(engine::Graphics::last_frame_stats().blits, 2);

    // A frame as a texture, then as a PNG file that decodes to the same pixels.
    engine::Texture2D frame = engine::Texture2D::from_render_target(target);
    auto path = std::filesystem::temp_directory_path() / "plumbix_render_test.png";
    ASSERT_TRUE(frame.write_png(path));
    engine::PngImage back;
    ASSERT_TRUE(engine::PngCodec::read_file(path, back));
    EXPECT_EQ(back.width, kSize);
    // PNG is lossless, so the whole buffer, alpha included, has to come back byte for byte.
    EXPECT_EQ(back.rgba, target.pixels());
    std::filesystem::remove(path);
    EXPECT_TRUE(off->device().errors().empty());
}

} // namespace
