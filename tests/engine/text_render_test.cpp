// A Latin and a Chinese line drawn offscreen with the text shader: glyphs land inside their ink
// bounds with soft edges, and the picture is kept as a PNG to look at.
#include "render_test_support.h"
#include "text_test_support.h"

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_mesh.h"

#include <filesystem>

namespace {

using engine::Color;

// The device is installed in global state by the test body, so the teardown clears it there;
// otherwise a later test would start with this one's device still set.
struct TextOffscreen : text_test::Fonts {
    void TearDown() override {
        engine::Graphics::set_device(nullptr);
        engine::Graphics::reset();
    }
};

TEST_F(TextOffscreen, LatinAndChineseLinesDrawSmoothly) {
    constexpr int W = 640, H = 240;
    PLUMBIX_REQUIRE_OFFSCREEN(off, W, H, engine::EglOffscreen::Api::GlEs);
    engine::Scene scene;
    engine::Graphics::set_device(&off->device());
    engine::Graphics::install(scene);
    engine::RenderTarget target(W, H);
    auto& cam_object = scene.create_object("Camera");
    // Centred at (320, 120) with a half height of 120, the camera sees x from 0 to 640 and y from
    // 0 to 240. World units and pixel coordinates then coincide, which lets the label's ink bounds
    // be compared with pixels directly below.
    cam_object.transform().local_position = {W / 2.0f, H / 2.0f, -10};
    auto& cam = cam_object.add_component<engine::Camera>();
    cam.orthographic_size = H / 2.0f; // one unit per pixel
    cam.background = Color(1.0f, 0.95f, 0.97f);
    cam.target = &target;

    auto add_line = [&](const char* name, const char* text, float size, float y) -> engine::TextMesh& {
        auto& t = scene.create_object(name).add_component<engine::TextMesh>();
        t.set_fonts(fonts.get());
        t.set_text(text);
        t.label().set_font_size(size);
        t.label().set_color(Color(0.35f, 0.2f, 0.45f));
        // The two rectangles start at y 130 and y 20 and are 100 tall, so ten rows stay free
        // between them and each line can be scanned by itself.
        t.label().set_rect({0, y}, {float(W), 100});
        t.label().set_alignment(engine::TextAlign::Midline | engine::TextAlign::Center);
        return t;
    };
    auto& latin = add_line("Latin", "Squishy <b>Slimes</b> <color=#FF5FA8>& glitter!</color>", 52, 130);
    auto& chinese = add_line("Chinese", "赚取 20 金币，<b>谢谢</b>！", 44, 20);
    scene.run_frame(1.0f / 60.0f);
    ASSERT_TRUE(engine::Graphics::read_pixels(target));
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(off->device().errors().empty()) << off->device().errors().front();

    auto png = std::filesystem::temp_directory_path() / "plumbix_text_render.png";
    ASSERT_TRUE(engine::Texture2D::from_render_target(target).write_png(png));
    std::cout << "text render: " << png.string() << "\n";

    // The background is sampled from the picture rather than computed from cam.background, so
    // rounding in the target cancels out. The corner lies below both text rectangles.
    const glm::u8vec4 bg = target.pixel(0, 0);
    for (engine::TextMesh* t : {&latin, &chinese}) {
        const auto& g = t->label().geometry();
        SCOPED_TRACE(t->name());
        int ink = 0, soft = 0, outside = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                glm::vec2 p(x + 0.5f, y + 0.5f);
                // Only rows near this line's ink are looked at; without the band, the other line's
                // glyphs would count as ink outside these bounds.
                bool in_line = p.y > g.ink_min.y - 3 && p.y < g.ink_max.y + 3;
                if (!in_line)
                    continue;
                glm::u8vec4 c = target.pixel(x, y);
                // Green separates all the colours used: the background is about 242, the purple
                // text 51 and the pink text 95, giving distances near 191 and 147 for solid
                // strokes.
                int d = std::abs(int(c.g) - int(bg.g));
                bool inside = p.x > g.ink_min.x - 2 && p.x < g.ink_max.x + 2 && p.y > g.ink_min.y - 2 &&
                              p.y < g.ink_max.y + 2;
                if (!inside) {
                    outside += d > 8;
                    continue;
                }
                ink += d > 120;
                // Partly covered pixels fall between the background and the stroke colour.
                // Distances from 110 to 120 count as neither soft nor solid, which keeps the two
                // groups apart.
                soft += d > 15 && d < 110;
            }
        EXPECT_GT(ink, 1500) << "solid glyph strokes";
        EXPECT_GT(soft, ink / 6) << "anti-aliased edges between stroke and background";
        EXPECT_EQ(outside, 0) << "nothing drawn beyond the glyphs' bounds";
    }
    // The pink tag reached the pixels: some pixel of the latin line is far redder than it is blue-ish purple.
    int pink = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            glm::u8vec4 c = target.pixel(x, y);
            // The tag's colour is (255, 95, 168). The background fails on green, and the purple of
            // about (89, 51, 115) fails on red.
            pink += c.r > 230 && c.g < 140 && c.b > 130 && c.b < 200;
        }
    EXPECT_GT(pink, 200);
}

} // namespace
