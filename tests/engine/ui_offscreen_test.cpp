// Panels drawn by the OpenGL backends on an offscreen context: rounded nine-sliced sprites,
// shadows, a gradient, a masked list and a 3D mesh standing among the UI.
#include "render_test_support.h"
#include "ui_test_support.h"

#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/png_codec.h"
#include "engine/render/shader_registry.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/vertical_layout_group.h"

#include <filesystem>

namespace {

using engine::Color;
using engine::EglOffscreen;

struct UiOffscreen : ::testing::TestWithParam<EglOffscreen::Api> {
    void TearDown() override {
        engine::Graphics::set_device(nullptr);
        engine::Graphics::reset();
    }
};

glm::u8vec4 pixel(const std::vector<std::uint8_t>& rgba, int w, int x, int y) {
    const std::size_t i = (std::size_t(y) * w + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

TEST_P(UiOffscreen, PanelsWithRoundedSpritesNineSlicingAndAMask) {
    constexpr int W = 540, H = 960; // half the reference: the scaler halves every size
    PLUMBIX_REQUIRE_OFFSCREEN(off, W, H, GetParam());
    engine::Graphics::set_device(&off->device());
    ui_test::UiScene ui;
    engine::Graphics::install(ui.scene);
    ui.camera->orthographic_size = 5.0f;
    ui.camera->background = Color(0.99f, 0.93f, 0.96f);
    ui.top().add_component<engine::CanvasScaler>();

    auto panel = engine::SpriteFactory::rounded_rect(36);
    auto pill = engine::SpriteFactory::rounded_rect(60);
    auto shadow = engine::SpriteFactory::soft_shadow(40, 24, 0.45f);
    auto sky = engine::SpriteFactory::gradient(0, 64, Color(1.0f, 0.80f, 0.90f), Color(0.80f, 0.88f, 1.0f));
    auto header =
        engine::SpriteFactory::gradient(48, 160, Color(1.0f, 0.55f, 0.75f), Color(0.98f, 0.38f, 0.62f));
    auto ring = engine::SpriteFactory::rounded_outline(36, 6);
    auto dot = engine::SpriteFactory::circle(96);

    auto sliced = [&](engine::SceneObject& parent, const char* name, const engine::Sprite& s, float x,
                      float y, float w, float h, Color c) -> engine::Image& {
        auto& i = ui.image(parent, name, x, y, w, h);
        i.sprite = &s;
        i.type = engine::Image::Type::Sliced;
        i.color = c;
        return i;
    };
    auto& bg = sliced(ui.top(), "Sky", *sky, 0, 0, 1080, 1920, Color::white());
    bg.raycast_target = false;
    sliced(ui.top(), "Header Shadow", *shadow, 50, 1560, 980, 260, Color(0.55f, 0.2f, 0.45f));
    sliced(ui.top(), "Header", *header, 60, 1580, 960, 240, Color::white());
    sliced(ui.top(), "Panel Shadow", *shadow, 70, 260, 940, 1260, Color(0.45f, 0.25f, 0.55f));
    auto& card = sliced(ui.top(), "Panel", *panel, 80, 280, 920, 1220, Color::white());
    sliced(card.scene_object(), "Panel Ring", *ring, 0, 0, 920, 1220, Color(1.0f, 0.75f, 0.86f));
    auto& coin = ui.image(ui.top(), "Coin", 900, 1650, 96, 96);
    coin.sprite = dot.get();
    coin.preserve_aspect = true;
    coin.color = Color(1.0f, 0.82f, 0.25f);

    // A list inside the panel, cut by its mask: the fourth row is half hidden.
    auto& view = ui.rect(card.scene_object(), "List", 40, 300, 840, 880);
    view.scene_object().add_component<engine::RectMask>();
    auto& content = ui.rect(view.scene_object(), "Content", 0, 0, 840, 10);
    content.set_anchors({0, 1}, {1, 1});
    content.set_pivot({0.5f, 1});
    content.set_size_delta({0, 10});
    content.set_anchored_position({0, 0});
    auto& layout = content.scene_object().add_component<engine::VerticalLayoutGroup>();
    layout.spacing = 30;
    layout.fit_height = true;
    const Color rows[] = {
        {0.55f, 0.85f, 0.75f}, {0.62f, 0.75f, 1.0f}, {1.0f, 0.78f, 0.52f}, {0.85f, 0.65f, 1.0f}};
    for (int i = 0; i < 6; ++i) {
        auto& row = sliced(content.scene_object(), "Row", *pill, 0, 0, 840, 240, rows[i % 4]);
        sliced(row.scene_object(), "Badge", *panel, 30, 40, 160, 160, Color(1, 1, 1, 0.85f));
    }
    sliced(card.scene_object(), "Button", *pill, 160, 60, 600, 180, Color(0.98f, 0.42f, 0.62f));

    // A 3D object in front of the panel: it covers the quads behind it.
    auto quad = render_test::grid_sheet(1.2f, 1.2f, 1, 1);
    engine::Material red(engine::ShaderRegistry::find("Plumbix/Unlit"));
    red.set_color("_Color", Color(0.9f, 0.1f, 0.2f));
    auto& slime = ui.scene.create_object("Slime");
    slime.transform().local_position = glm::vec3(1.5f, 0.0f, 80.0f); // between camera and canvas
    slime.add_component<engine::MeshFilter>().set_shared_mesh(quad.get());
    slime.add_component<engine::MeshRenderer>().set_shared_material(&red);

    ui.frame();
    ui.frame();
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(engine::Graphics::read_screen(rgba));
    EXPECT_TRUE(off->device().errors().empty()) << off->device().errors().front();
    const auto name = std::string("plumbix_ui_panels_") +
                      (GetParam() == EglOffscreen::Api::DesktopGl ? "gl" : "es") + ".png";
    const auto path = std::filesystem::temp_directory_path() / name;
    EXPECT_TRUE(engine::PngCodec::write_file(path, W, H, rgba));

    // Screen pixels are canvas units ÷ 2. The list's first row: its colour, inside the mask.
    const auto row0 = pixel(rgba, W, (80 + 40 + 600) / 2, (280 + 300 + 880 - 120) / 2);
    EXPECT_NEAR(row0.r, 140, 4);
    EXPECT_NEAR(row0.g, 217, 4);
    EXPECT_NEAR(row0.b, 191, 4);
    // Below the mask, where the fourth row would be, the panel's white shows.
    const auto below = pixel(rgba, W, (80 + 40 + 600) / 2, (280 + 300 - 20) / 2);
    EXPECT_GT(below.r, 245);
    EXPECT_GT(below.g, 245);
    EXPECT_GT(below.b, 245);
    // A rounded corner: the panel's corner pixel is the sky behind it, its inside is white.
    const auto corner = pixel(rgba, W, (80 + 3) / 2, (280 + 3) / 2);
    EXPECT_LT(corner.g, 235);
    // The mesh in front covers the panel.
    const auto mesh = pixel(rgba, W, W / 2 + int(1.5f / 10.0f * H), H / 2);
    EXPECT_NEAR(mesh.r, 230, 3);
    EXPECT_NEAR(mesh.g, 26, 3);
}

INSTANTIATE_TEST_SUITE_P(Apis, UiOffscreen,
                         ::testing::Values(EglOffscreen::Api::DesktopGl, EglOffscreen::Api::GlEs),
                         [](const auto& info) {
                             return info.param == EglOffscreen::Api::DesktopGl ? "DesktopGl" : "GlEs";
                         });

} // namespace
