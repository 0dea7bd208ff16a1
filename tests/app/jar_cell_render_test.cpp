// A jar cell drawn by the OpenGL backend offscreen, tipped as the grid shows it: the small slime
// shows through the glass.
#include "engine/render_test_support.h"

#include "cell_stage.h"

#include "appearance/decoration_meshes.h"
#include "appearance/definition_slime.h"
#include "core/global_properties.h"
#include "engine/assets/asset_database.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/png_codec.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font_library.h"
#include "engine/text/font_set.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/widgets/ui_label.h"
#include "sim/shared.h"
#include "sim/slime_decorations.h"
#include "sim/slime_decorations_mini.h"
#include "ui/slimecell_slime_jar.h"
#include "ui/slimecell_templates.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Builds a jar cell from the shell recipe and checks its contents in two ways. The first test
// reads pixels: it draws the same tilted cell with the slime's renderer on and then off, so what
// differs is what the slime adds to the picture. The second test compares no pictures; it runs a
// few frames and then reads the part count that the jar's decorations report. Both need the
// graphics device set before the scene runs.
constexpr int W = 240, H = 240;

TEST(JarCell, TheSmallSlimeShowsThroughTheGlass) {
    PLUMBIX_REQUIRE_OFFSCREEN(off, W, H, engine::EglOffscreen::Api::DesktopGl);
    engine::Graphics::set_device(&off->device());
    engine::AssetDatabase assets;
    assets.load_folder(engine::AssetDatabase::default_assets_folder());
    Global_Properties* global = assets.get<Global_Properties>("Global_Properties");
    Definition_Slime* recipe = assets.get<Definition_Slime>("Slime_Shell");
    ASSERT_TRUE(global && recipe);
    // Declared outside the block because the pictures are written and compared after the scene is
    // gone.
    std::vector<std::uint8_t> filled, empty;
    {
        engine::Scene scene;
        engine::Camera& camera = cell_stage::Build(scene, global, 120.0f);
        auto* set = assets.get<engine::FontSet>(engine::FontSet::kDefaultName);
        // Without a font set this stays null, and the templates get a null pointer, as in the
        // second test. The library is declared before the templates that receive its raw pointer,
        // so it outlives them.
        std::unique_ptr<engine::FontLibrary> fonts =
            set ? std::make_unique<engine::FontLibrary>(*set) : nullptr;
        auto& canvasObject = scene.create_object("Canvas");
        canvasObject.add_component<engine::RectTransform>();
        auto& canvas = canvasObject.add_component<engine::Canvas>();
        // The canvas uses the camera that the stage built, so its contents are drawn in the same
        // view as the rest of the scene.
        canvas.camera = &camera;
        canvas.plane_distance = 1000.0f;
        // Tipped towards the viewer, as the grid shows its pictures.
        auto& tipped = scene.create_object("Tipped", &canvasObject);
        tipped.add_component<engine::RectTransform>().set_size_delta({240.0f, 240.0f});
        tipped.transform().local_position.z = -400.0f;
        tipped.transform().set_local_euler_angles({-40.0f, 0.0f, 0.0f});
        SlimeCell_Templates templates(global, fonts.get());
        // The cell is created as a child of the tipped object and so takes on its 40 degree tilt.
        // The second test passes no parent, since a part count does not depend on the viewing
        // angle.
        auto& cell = *templates.jar.instantiate(scene, &tipped).get_component<SlimeCell_Slime_Jar>();
        cell.Setup(recipe);
        auto frames = [&](std::vector<std::uint8_t>& out) {
            for (int f = 0; f < 3; ++f)
                scene.run_frame(1.0f / 60.0f);
            // The assertion returns from the lambda alone, so the test goes on even if a picture
            // could not be read.
            ASSERT_TRUE(engine::Graphics::read_screen(out));
        };
        frames(filled);
        // Just the slime's renderer is switched off; the jar, camera and tilt stay as they were,
        // which ties the difference between the two pictures to the slime.
        cell.slimeRenderer->set_enabled(false);
        frames(empty);
        // The message is evaluated when the check fails, so front() is not called on an empty
        // error list.
        EXPECT_TRUE(off->device().errors().empty()) << off->device().errors().front();
    }
    engine::Graphics::set_device(nullptr);
    engine::Graphics::reset();
    EXPECT_TRUE(engine::PngCodec::write_file(std::filesystem::temp_directory_path() / "plumbix_jar_cell.png",
                                             W, H, filled));
    EXPECT_TRUE(engine::PngCodec::write_file(
        std::filesystem::temp_directory_path() / "plumbix_jar_cell_empty.png", W, H, empty));
    int changed = 0;
    // Here p counts whole pixels, not bytes, and runs over all 240 * 240 = 57600 of them.
    for (std::size_t p = 0; p < static_cast<std::size_t>(W * H); ++p)
        changed += render_test::pixel_difference(filled, empty, p) > 24;
    // The limit is 57600 / 20 = 2880, so more than a twentieth of the picture has to change. An
    // opaque jar would hide the slime and leave the count near zero.
    EXPECT_GT(changed, W * H / 20) << "the small slime inside the jar";
}

// The authored registry names the jar's decoration positions: the shell recipe's decorations sit in
// its jar.
TEST(JarCell, TheSlimeInAJarWearsItsDecorations) {
    PLUMBIX_REQUIRE_OFFSCREEN(off, W, H, engine::EglOffscreen::Api::DesktopGl);
    engine::Graphics::set_device(&off->device());
    engine::AssetDatabase assets;
    assets.load_folder(engine::AssetDatabase::default_assets_folder());
    Decoration_Meshes::Install(assets);
    Global_Properties* global = assets.get<Global_Properties>("Global_Properties");
    Definition_Slime* recipe = assets.get<Definition_Slime>("Slime_Shell");
    ASSERT_TRUE(global && recipe);
    // A recipe without decoration groups would give the jar nothing to show, so the part count
    // below would say nothing about the jar itself.
    ASSERT_FALSE(recipe->Slime_Decoration_Groups.empty());
    engine::Scene scene;
    cell_stage::Build(scene, global, 120.0f);
    SlimeCell_Templates templates(global, nullptr);
    engine::SceneObject& cell = templates.jar.instantiate(scene);
    cell.get_component<SlimeCell_Slime_Jar>()->Setup(recipe);
    // The frames have to run before the count is read, because it reports the decorations' last
    // pass.
    for (int f = 0; f < 3; ++f)
        scene.run_frame(1.0f / 60.0f);
    auto* mini = cell.get_component_in_children<Slime_Decorations_Mini>(true);
    // Both pointers are checked with a fatal assertion because the lines below dereference them.
    ASSERT_TRUE(mini && mini->slimeDecorations);
    EXPECT_TRUE(mini->inJar);
    EXPECT_GT(mini->slimeDecorations->LastPartCount(), 0);
    engine::Graphics::set_device(nullptr);
}

} // namespace
