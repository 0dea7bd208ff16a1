// The authored slime types, decoration finishes and part materials: they load cleanly, carry the
// flags their looks rely on, and their materials respond to every amount the set-up writes.
#include "material_fixture.h"

#include "appearance/definition_material.h"
#include "appearance/slime_material_manager.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"

#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;

// Loads the authored files anew for every test. The log capture is a member, so it already exists
// when SetUp runs and sees what the loading reports.
struct AuthoredMaterials : ::testing::Test {
    engine::AssetDatabase db;
    engine::LogCapture log;
    int errors = 0;

    void SetUp() override {
        std::vector<fs::path> files;
        // The path is relative, so the tests must run from the directory that holds assets.
        // Subfolders are not searched, and a missing folder makes the iterator throw.
        for (const auto& e : fs::directory_iterator("assets/appearance/materials"))
            if (e.path().extension() == ".json") files.push_back(e.path());
        // With no files there would be nothing to report and the loops over loaded types would
        // pass without checking anything. A fatal failure in SetUp also keeps the test body from
        // running.
        ASSERT_FALSE(files.empty());
        // The registry the types point at; the rest of it is authored elsewhere.
        errors = db.load_texts({{"registry", R"([{"class": "Global_Properties", "name": "Global_Properties"}])"}});
        errors += db.load_files(files);
    }
    // Searches by the Name field and returns the first match, or null when no type has that name,
    // so callers must check before use.
    const Definition_Slime_Material* type(const std::string& name) const {
        for (const auto* t : db.all<Definition_Slime_Material>())
            if (t->Name == name) return t;
        return nullptr;
    }
};

TEST_F(AuthoredMaterials, LoadWithoutErrors) {
    EXPECT_EQ(errors, 0);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(AuthoredMaterials, SlimeTypesCarryTheirFlags) {
    struct Expect {
        const char* name;
        bool glows, oozy, clearGlue, glitter;
        const char* shader;
    };
    // Glossy and Butter carry no flag and the other four carry exactly one each, so a flag set on
    // the wrong type shows up. Clear is the one row with a shader of its own.
    const Expect expected[] = {
        {"Glossy", false, false, false, false, "Plumbix/Slime_Surface"},
        {"Butter", false, false, false, false, "Plumbix/Slime_Surface"},
        {"Clear", false, false, true, false, "Plumbix/Slime_Clear"},
        {"Glow In The Dark", true, false, false, false, "Plumbix/Slime_Surface"},
        {"Oozy", false, true, false, false, "Plumbix/Slime_Surface"},
        {"Glitter", false, false, false, true, "Plumbix/Slime_Surface"},
    };
    for (const Expect& e : expected) {
        const Definition_Slime_Material* t = type(e.name);
        // Fatal because the lines below read through the pointer; the remaining types are then not
        // checked.
        ASSERT_NE(t, nullptr) << e.name;
        EXPECT_EQ(t->IsGlowInTheDark, e.glows) << e.name;
        EXPECT_EQ(t->IsOozy, e.oozy) << e.name;
        EXPECT_EQ(t->GlueIsClear(), e.clearGlue) << e.name;
        EXPECT_EQ(t->HasGlitter, e.glitter) << e.name;
        // Not null means the reference to the registry object loaded in SetUp was resolved.
        EXPECT_NE(t->global, nullptr) << e.name;
        EXPECT_EQ(t->Sound_Long, "Glossy Long") << e.name;
        ASSERT_NE(t->Material_Simple, nullptr) << e.name;
        EXPECT_EQ(t->Material_Simple->shader()->name, e.shader) << e.name;
        // Oozy types have their jar-cell materials.
        EXPECT_EQ(t->Material_MiniJar != nullptr, e.oozy) << e.name;
    }
}

TEST_F(AuthoredMaterials, EverySlimeMaterialTakesEveryAmount) {
    using CT = Definition_Slime_Color_Type::ColorType;
    // Many combinations share a material, so the distinct ones are gathered first and their
    // properties checked once each.
    std::set<const engine::Material*> seen;
    for (const Definition_Slime_Material* t : db.all<Definition_Slime_Material>())
        for (CT ct : {CT::Solid, CT::ColorChanging, CT::TwoColor, CT::ThreeColor})
            for (bool rainbow : {false, true})
                for (bool activator : {false, true})
                    for (Slime_Shape s : {Slime_Shape::Ball, Slime_Shape::MiniJar}) {
                        // Four colour types, two rainbow states, two activator states and two
                        // shapes make 32 questions per type. MiniJar is included because oozy
                        // types draw it with materials of their own.
                        const engine::Material* m = t->MaterialForColorType(ct, rainbow, activator, s);
                        ASSERT_NE(m, nullptr) << t->Name << " colour type " << int(ct) << " rainbow " << rainbow
                                              << " activator " << activator << " shape " << int(s);
                        seen.insert(m);
                    }
    ASSERT_FALSE(seen.empty());
    for (const engine::Material* m : seen) {
        // The set-up skips a property the material lacks, so an effect missing here would ignore
        // its ingredient without any message.
        for (const char* p : material_test::kEffectProperties) EXPECT_TRUE(m->has_property(p)) << m->name << " " << p;
        EXPECT_FLOAT_EQ(m->get_float("_ColorIntensity"), 1.0f) << m->name;
    }
}

TEST_F(AuthoredMaterials, DecorationFinishesAndPartMaterials) {
    auto* manager = db.get<Slime_Material_Manager>("SlimeMaterialManager");
    ASSERT_NE(manager, nullptr);
    // Pointers refer to the manager's own variations. Both the plain and the rainbow form must
    // exist, or a lookup would end at the default material.
    for (const Slime_Material_Variation* v : {&manager->jellyCubeMaterial, &manager->jellyCubeMaterial_Deep,
                                              &manager->Gift_Material_Ribbon, &manager->Gift_Material_Wrap,
                                              &manager->Mixer_And_Bowl_Glossy, &manager->Mixer_And_Bowl_Clear}) {
        EXPECT_NE(v->GetMaterial(false), nullptr);
        EXPECT_NE(v->GetMaterial(true), nullptr);
    }
    EXPECT_NE(manager->defaultDecorationMaterial, nullptr);
    EXPECT_NE(manager->Gift_Unknown, nullptr);
    EXPECT_EQ(manager->Gift_Unknown->get_color("_Color"), engine::Color::white());

    // Saved decorations name "Matte" when they have no finish: it must exist.
    bool matte = false;
    for (const auto* d : db.all<Definition_Decoration_Material>()) {
        // Stays true once a match is found, so the position of the finish among the loaded ones
        // does not matter.
        matte = matte || d->Name == "Matte";
        for (bool rainbow : {false, true})
            for (bool deep : {false, true})
                for (bool texture : {false, true}) EXPECT_NE(d->MaterialFor(rainbow, deep, texture), nullptr) << d->Name;
    }
    EXPECT_TRUE(matte);
}

} // namespace
