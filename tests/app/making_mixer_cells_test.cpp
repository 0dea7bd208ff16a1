// The mixer choice's grid, rendered: each bowl and mixer cell shows a small lit model of it, painted
// with the colours picked for bowl and mixer.
#include "app/slime_scene.h"
#include "appearance/definition_material_color.h"
#include "core/game_event.h"
#include "core/global_groups.h"
#include "core/global_properties.h"
#include "data/variabledefinition_viewer.h"
#include "engine/assets/asset_database.h"
#include "engine/render/camera.h"
#include "engine/render/egl_offscreen.h"
#include "engine/render/graphics.h"
#include "engine/render/png_codec.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/interface_scene.h"
#include "game/making_scene.h"
#include "making/definition_mixer.h"
#include "making/global_slime_sequence_steps.h"
#include "making/sequence_step.h"
#include "making/slimemanager_make.h"
#include "ui/superscrollview_item.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

// Hue is in degrees, from 0 up to 360. Saturation and value lie between 0 and 1 as long as the
// channels do.
struct Hsv {
    float h, s, v;
};
// The largest channel picks the sector of the colour circle and the other two place the hue within
// it. For (0, 0.5, 1) blue is largest and d is 1, so h is (0 - 0.5) / 1 + 4 = 3.5, which gives 210
// degrees, with saturation and value both 1.
Hsv ToHsv(float r, float g, float b) {
    const float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    float h = 0.0f;
    // Greys have no spread between channels and so no hue. They keep 0, which reads as red, so
    // callers must also look at the saturation before trusting the hue.
    if (d > 1e-5f) {
        // Where blue exceeds green the quotient is negative, and adding 6 before the fmod wraps it
        // round: (1, 0, 0.5) gives 5.5, or 330 degrees, instead of -30.
        if (mx == r)
            h = std::fmod((g - b) / d + 6.0f, 6.0f);
        else if (mx == g)
            h = (b - r) / d + 2.0f;
        else
            h = (r - g) / d + 4.0f;
    }
    // Black has a largest channel of 0, so its saturation is set to 0 rather than divided out.
    return {h * 60.0f, mx > 0.0f ? d / mx : 0.0f, mx};
}
// Hue is a circle, so the shorter way round counts: 350 and 10 differ by 340 directly, but the
// result is 20. Both inputs must be within 0 to 360.
float HueDistance(float a, float b) {
    const float d = std::fabs(a - b);
    return std::min(d, 360.0f - d);
}

float HueOf(const engine::Color& c) {
    return ToHsv(c.r, c.g, c.b).h;
}

// The most saturated unlocked colour of the viewer whose hue is well away from those given.
Definition_Material_Color* Vivid(VariableDefinition_Viewer& viewer, const std::vector<float>& awayFrom) {
    Definition_Material_Color* best = nullptr;
    // The start value is also the floor: a colour must have a saturation above 0.4 to be taken at
    // all, and nullptr comes back when none qualifies. On a tie the earlier colour stays.
    float bestS = 0.4f;
    for (Definition* d : viewer.UnlockedDefinitions())
        if (auto* c = dynamic_cast<Definition_Material_Color*>(d); c && !c->IsRainbow) {
            const Hsv hsv = ToHsv(c->Color.r, c->Color.g, c->Color.b);
            // The 60 degrees here are what lets the pixel count below use a 20 degree window: a
            // pixel within 20 of one picked hue is more than 40 from the other and from the card.
            const bool apart = std::all_of(awayFrom.begin(), awayFrom.end(),
                                           [&](float h) { return HueDistance(h, hsv.h) > 60.0f; });
            if (apart && hsv.s > bestS)
                best = c, bestS = hsv.s;
        }
    return best;
}

TEST(MakingMixerCells, EachCellShowsItsLitModelInThePickedColours) {
    std::string error;
    auto offscreen = engine::EglOffscreen::create(540, 960, engine::EglOffscreen::Api::DesktopGl, error);
    if (!offscreen) {
        // A missing offscreen context only skips the test on a developer's machine. With CI set in
        // the environment it fails, so the check can't quietly drop out there.
        if (std::getenv("CI"))
            FAIL() << "offscreen rendering unavailable in CI: " << error;
        GTEST_SKIP() << "offscreen rendering unavailable: " << error;
    }
    engine::Graphics::set_device(&offscreen->device());
    {
        // Assets, scene and shell live in this inner block so that they are destroyed while the
        // graphics device is still set. The device is cleared only after the block.
        engine::AssetDatabase assets;
        assets.load_folder(engine::AssetDatabase::default_assets_folder());
        engine::Scene scene;
        engine::Graphics::install(scene);
        SlimeScene shell(scene, assets, [](const std::string&) {});
        ASSERT_TRUE(shell.ready());
        Making_Scene* making = shell.making();
        ASSERT_TRUE(making && making->ready() && shell.interface() && shell.interface()->ready());
        Global_Viewers& viewers = *shell.global()->Viewers;
        Global_Slime_Sequence_Steps& steps = *making->steps();
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i)
                scene.run_frame(1.0f / 60.0f);
        };
        frames(30);
        ASSERT_TRUE(viewers.Bowl_Colors && viewers.Mixer_Colors && viewers.Mixers);
        // Two colours apart from each other and from the selected cell's card (the viewer's highlight).
        const float card = HueOf(viewers.Mixers->ButtonColors(viewers.Mixers->FirstDefinition()).normalColor);
        // The order matters: the bowl's colour is chosen first, and the mixer's must then keep
        // clear of both the card and the bowl's hue.
        Definition_Material_Color* bowlColor = Vivid(*viewers.Bowl_Colors, {card});
        ASSERT_TRUE(bowlColor);
        Definition_Material_Color* mixerColor = Vivid(*viewers.Mixer_Colors, {card, HueOf(bowlColor->Color)});
        ASSERT_TRUE(mixerColor);
        viewers.Bowl_Colors->Select(bowlColor);
        viewers.Mixer_Colors->Select(mixerColor);

        // Walk the sequence to the mixer choice.
        ASSERT_TRUE(steps.Start_Slime_Create);
        steps.Start_Slime_Create->Raise();
        frames(30);
        // At most 20 steps are tried, so a sequence that never reaches the mixer choice ends the
        // loop, and the assert after it reports the failure.
        for (int guard = 0; guard < 20; ++guard) {
            Sequence_Step* step = making->director()->sequenceManager.CurrentStep();
            ASSERT_NE(step, nullptr);
            if (step == steps.Select_Mixer_Create)
                break;
            // Raising the event directly moves the sequence on without needing the header's
            // button. The half second of frames after it lets the new step settle.
            steps.Next->Raise();
            frames(30);
        }
        ASSERT_EQ(making->director()->sequenceManager.CurrentStep(), steps.Select_Mixer_Create);
        frames(30);

        std::vector<std::uint8_t> rgba;
        ASSERT_TRUE(engine::Graphics::read_screen(rgba));
        const int W = offscreen->width(), H = offscreen->height();
        ASSERT_TRUE(engine::PngCodec::write_file(
            (std::filesystem::temp_directory_path() / "plumbix_mixer_cells.png").string(), W, H, rgba));

        const std::vector<SuperScrollView_Item*> items = scene.find_components<SuperScrollView_Item>();
        int checked = 0;
        for (SuperScrollView_Item* item : items) {
            auto* mixer = dynamic_cast<Definition_Mixer*>(item->definition);
            // Other grids use the same item type, so cells that hold something other than a mixer
            // definition are passed over, as are hidden ones and those without a rectangle.
            if (!mixer || !item->scene_object().active_in_hierarchy() || !item->mainRect)
                continue;
            SCOPED_TRACE(mixer->name);
            // The cell's pixels (rows read from the bottom).
            const auto c = item->mainRect->world_corners();
            const engine::Camera* camera = shell.interface()->camera();
            // Corners 0 and 2 are diagonal, which is enough for an upright box. The min and max
            // below make their order irrelevant.
            const glm::vec3 a = camera->world_to_screen_point(c[0]), b = camera->world_to_screen_point(c[2]);
            // The box is clipped to the picture so that the pixel loop can't index outside the
            // buffer.
            const int x0 = std::max(0, static_cast<int>(std::min(a.x, b.x)));
            const int x1 = std::min(W, static_cast<int>(std::max(a.x, b.x)));
            const int y0 = std::max(0, static_cast<int>(std::min(a.y, b.y)));
            const int y1 = std::min(H, static_cast<int>(std::max(a.y, b.y)));
            ASSERT_GT((x1 - x0) * (y1 - y0), 2000) << "the cell is off the screen";
            // The model's own colour (the mixer's for a mixer, the bowl's for a bowl), shaded: some of
            // its pixels lit brighter than others.
            const engine::Color want = mixer->IsMixer ? mixerColor->Color : bowlColor->Color;
            const float hue = HueOf(want);
            int painted = 0;
            // The two start at opposite ends so the first matching pixel sets both. With no match
            // the difference is -1, and the lighting check fails too.
            float darkest = 1.0f, brightest = 0.0f;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    // Four bytes a pixel, row after row: at W = 540, pixel x = 10 of row 2 starts
                    // at (1080 + 10) * 4 = 4360.
                    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * W + x) * 4];
                    const Hsv hsv = ToHsv(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f);
                    if (hsv.s > 0.25f && HueDistance(hsv.h, hue) < 20.0f) {
                        ++painted;
                        darkest = std::min(darkest, hsv.v);
                        brightest = std::max(brightest, hsv.v);
                    }
                }
            const int area = (x1 - x0) * (y1 - y0);
            // One pixel in 25 must carry the colour, so a 100 by 100 cell needs more than 400.
            EXPECT_GT(painted, area / 25) << "too little of the model in its colour";
            EXPECT_GT(brightest - darkest, 0.2f) << "the model is flat, not lit";
            ++checked;
        }
        // Without this the test would pass when the loop skipped every item.
        EXPECT_GE(checked, 2);
    }
    engine::Graphics::set_device(nullptr);
    engine::Graphics::reset();
}

} // namespace
