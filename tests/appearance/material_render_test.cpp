// The authored glossy, clear and glow-in-the-dark slime materials on an offscreen context: the
// programs compile on desktop GL and GL ES, and the clear and glowing slimes look unlike the glossy.
#include "engine/render_test_support.h"
#include "material_fixture.h"

#include "engine/assets/asset_database.h"

#include <filesystem>

namespace {

using engine::Color;
using engine::EglOffscreen;

constexpr int kSize = 96;
// On the 0 to 255 scale this is 25.5, so the floor of 5 above it used by the tests is 30.5.
const Color kBackground(0.1f, 0.1f, 0.1f);

struct Picture {
    std::vector<std::uint8_t> rgba;
    // Steps over the other channels: channel 1 reads bytes 1, 5, 9 and so on. An empty picture
    // gives 0.0 / 0, which is NaN, and the greater and less checks fail on it.
    double mean(int channel) const {
        double sum = 0;
        for (std::size_t i = channel; i < rgba.size(); i += 4) sum += rgba[i];
        return sum / (rgba.size() / 4);
    }
    double brightness() const { return (mean(0) + mean(1) + mean(2)) / 3.0; }
};

struct MaterialRender : ::testing::TestWithParam<EglOffscreen::Api> {
    engine::AssetDatabase db;

    // A fatal failure here keeps the test body from running, so the tests can count on a database
    // loaded without errors. The materials path is relative, so the working directory has to be
    // the one that holds assets.
    void SetUp() override {
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator("assets/appearance/materials"))
            if (e.path().extension() == ".json") files.push_back(e.path());
        ASSERT_EQ(db.load_texts({{"registry", R"([{"class": "Global_Properties", "name": "Global_Properties"}])"}}), 0);
        ASSERT_EQ(db.load_files(files), 0);
    }
    // Graphics still points at the test's offscreen device when the body ends; clearing it keeps
    // the next test from starting with that device.
    void TearDown() override {
        engine::Graphics::set_device(nullptr);
        engine::Graphics::reset();
    }

    // A pink solid slime of the named type on the flat shape, filling the view.
    Picture render(EglOffscreen& off, const char* typeName) {
        // The loop runs to the end, so of several types with this name the last one is drawn. An
        // unknown name is reported and gives an empty picture, which the callers' size checks
        // catch.
        Definition_Slime_Material* type = nullptr;
        for (auto* t : db.all<Definition_Slime_Material>())
            if (t->Name == typeName) type = t;
        EXPECT_NE(type, nullptr) << typeName;
        if (!type) return {};
        material_test::Recipe r;
        r.red->Color = Color(1.0f, 0.5f, 0.75f);
        r.slime.Slime_Material = type;

        engine::Scene scene;
        engine::Graphics::set_device(&off.device());
        engine::Graphics::install(scene);
        auto& cam_obj = scene.create_object("Camera");
        cam_obj.transform().local_position = {0, 0, -10};
        auto& cam = cam_obj.add_component<engine::Camera>();
        cam.orthographic_size = 5.0f;
        cam.background = kBackground;
        // Because the sheet fills the view, a mean over the whole picture describes the material
        // and not the background around it.
        auto sheet = render_test::grid_sheet(12, 12, 48, 48);
        auto& o = scene.create_object("Slime");
        o.add_component<engine::MeshFilter>().set_shared_mesh(sheet.get());
        auto& renderer = o.add_component<engine::MeshRenderer>();
        EXPECT_TRUE(Slime_Material_Setup::ConfigureSlime(r.slime, {}, renderer, Slime_Shape::Flat));
        scene.run_frame(1.0f / 60.0f);
        Picture p;
        EXPECT_TRUE(engine::Graphics::read_screen(p.rgba));
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(off.device().errors().empty()) << typeName << ": " << off.device().errors().front();
        return p;
    }
};

TEST_P(MaterialRender, ClearAndGlowLookUnlikeGlossy) {
    PLUMBIX_REQUIRE_OFFSCREEN(off, kSize, kSize, GetParam());
    const Picture glossy = render(*off, "Glossy");
    const Picture clear = render(*off, "Clear");
    const Picture glow = render(*off, "Glow In The Dark");
    // These checks have to stop the test: the loop further down indexes all three pictures by the
    // size of the glossy one.
    ASSERT_EQ(glossy.rgba.size(), std::size_t(kSize) * kSize * 4);
    ASSERT_EQ(clear.rgba.size(), glossy.rgba.size());
    ASSERT_EQ(glow.rgba.size(), glossy.rgba.size());

    // The glossy sheet is lit pink: red over green, neither black nor the background.
    EXPECT_GT(glossy.mean(0), glossy.mean(1) + 20);
    EXPECT_GT(glossy.brightness(), 80);
    // The clear sheet lets the dark background through.
    EXPECT_LT(clear.brightness(), glossy.brightness() - 25)
        << "clear " << clear.brightness() << " glossy " << glossy.brightness();
    EXPECT_GT(clear.brightness(), kBackground.r * 255 + 5) << "but is still there";
    // The glowing sheet shines brighter than the glossy one.
    EXPECT_GT(glow.brightness(), glossy.brightness() + 25)
        << "glow " << glow.brightness() << " glossy " << glossy.brightness();

    int changed_clear = 0, changed_glow = 0;
    for (std::size_t i = 0; i < glossy.rgba.size() / 4; ++i) {
        changed_clear += render_test::pixel_difference(glossy.rgba, clear.rgba, i) > 20;
        changed_glow += render_test::pixel_difference(glossy.rgba, glow.rgba, i) > 20;
    }
    // Integer arithmetic gives 96 * 96 * 9 / 10 = 8294 of 9216 pixels, so at least 8295 must
    // differ by more than 20.
    EXPECT_GT(changed_clear, kSize * kSize * 9 / 10);
    EXPECT_GT(changed_glow, kSize * kSize * 9 / 10);
}

// Every authored slime material's program compiles and draws on this API.
TEST_P(MaterialRender, EverySlimeTypeDraws) {
    PLUMBIX_REQUIRE_OFFSCREEN(off, kSize, kSize, GetParam());
    for (const auto* t : db.all<Definition_Slime_Material>()) {
        const Picture p = render(*off, t->Name.c_str());
        ASSERT_FALSE(p.rgba.empty()) << t->Name;
        // A frame holding nothing but the background averages about 25.5 and fails this.
        EXPECT_GT(p.brightness(), kBackground.r * 255 + 5) << t->Name << " draws something";
    }
}

// The generator's result ends each test's name, as in
// Apis/MaterialRender.EverySlimeTypeDraws/GlEs, so a failure shows which API it came from.
INSTANTIATE_TEST_SUITE_P(Apis, MaterialRender,
                         ::testing::Values(EglOffscreen::Api::DesktopGl, EglOffscreen::Api::GlEs),
                         [](const auto& info) {
                             return info.param == EglOffscreen::Api::DesktopGl ? "DesktopGl" : "GlEs";
                         });

} // namespace
