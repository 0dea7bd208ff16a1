// The authored colours and colour types, and how broken references in them are reported.
#include "color_fixture.h"

#include "appearance/definition_color.h"
#include "appearance/definition_material_color.h"
#include "appearance/definition_slime_color_type.h"
#include "appearance/slime_color_values.h"
#include "appearance/slime_pattern_texture.h"
#include "core/global_properties.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/asset_fields.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

namespace {

using Type = Definition_Slime_Color_Type::ColorType;

// Names are taken relative to the appearance folder of the default assets. ColorErrors expects an
// array in each file and a "name" in each of its entries.
const char* const kColorFiles[] = {"colors.json", "color_types.json", "pattern_textures.json"};

// The error lines that concern the colour files or an asset they define (others are not ours).
std::vector<std::string> ColorErrors(const std::vector<std::string>& errors) {
    // Rereads the colour files as plain JSON rather than asking the database, so an asset that
    // failed to load still has its name in the list and its errors are still found.
    const std::filesystem::path folder = engine::AssetDatabase::default_assets_folder() / "appearance";
    // The file names are search words too, so a line that names just the file and no asset in it
    // also counts.
    std::vector<std::string> words(std::begin(kColorFiles), std::end(kColorFiles));
    for (const char* file : kColorFiles) {
        std::ifstream in(folder / file);
        // A file that is gone or malformed makes parse throw, and an entry without a name makes at
        // throw, so the word list is never shortened in silence.
        for (const auto& asset : nlohmann::json::parse(in))
            words.push_back(asset.at("name").get<std::string>());
    }
    std::vector<std::string> ours;
    // A word counts only when no letter, digit or underscore touches it: "Red" is found in "Colors
    // = Red</color>" but not in "Redder" or "Red_2".
    for (const std::string& line : errors)
        for (const std::string& w : words)
            if (std::regex_search(line, std::regex("(^|[^A-Za-z0-9_])" + w + "($|[^A-Za-z0-9_])"))) {
                ours.push_back(line);
                // One hit is enough; without the break a line naming both a file and an asset
                // would be listed twice.
                break;
            }
    return ours;
}

TEST(AuthoredColors, LoadWithoutErrorsAndHoldTheCatalogue) {
    engine::AssetDatabase db;
    // The capture has to exist before load_folder runs, because the errors checked below are
    // logged during the load.
    engine::LogCapture log;
    db.load_folder(engine::AssetDatabase::default_assets_folder());
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // offending lines.
    EXPECT_EQ(ColorErrors(log.errors()), std::vector<std::string>{});

    struct ColorCase {
        const char* name;
        bool rainbow;
    } colors[] = {{"White", false}, {"Black", false}, {"Red", false},
                  {"Cyan", false},  {"Pink", false},  {"Rainbow", true}};
    for (const auto& c : colors) {
        // The lookup goes by asset name, while Name is a field of the asset; for these colours the
        // two are the same text.
        auto* color = db.get<Definition_Material_Color>(c.name);
        ASSERT_NE(color, nullptr) << c.name;
        EXPECT_EQ(color->Name, c.name);
        EXPECT_EQ(color->IsRainbow, c.rainbow) << c.name;
    }
    EXPECT_EQ(db.get<Definition_Material_Color>("White")->Color, engine::Color::white());

    // Here the asset name and the Name field differ, so the table holds both. The textures flag
    // says whether the type must have a first texture for the ball.
    struct TypeCase {
        const char* asset;
        const char* name;
        Type type;
        bool textures;
    } types[] = {{"ColorType_Solid", "Solid", Type::Solid, false},
                 {"ColorType_ColorChanging", "Color Changing", Type::ColorChanging, false},
                 {"ColorType_TwoColor", "Two Color", Type::TwoColor, true},
                 {"ColorType_ThreeColor", "Three Color", Type::ThreeColor, true}};
    for (const auto& c : types) {
        auto* t = db.get<Definition_Slime_Color_Type>(c.asset);
        ASSERT_NE(t, nullptr) << c.asset;
        EXPECT_EQ(t->Name, c.name);
        EXPECT_EQ(t->type, c.type) << c.asset;
        EXPECT_NE(t->global, nullptr) << c.asset;
        // Both sides are booleans, so a stray texture on a solid type fails just as a missing one
        // on a two-colour type does.
        EXPECT_EQ(t->Texture1(Slime_Shape::Ball) != nullptr, c.textures) << c.asset;
        if (c.type == Type::ThreeColor) {
            EXPECT_NE(t->Texture2(Slime_Shape::Ball), nullptr);
        }
    }
    // The gradient of the authored colour-changing type actually varies over the ball.
    auto* changing = db.get<Definition_Slime_Color_Type>("ColorType_ColorChanging");
    const auto& p = changing->ParametersForShape(Slime_Shape::Ball);
    // Both calls share the parameters and the last argument and differ only in y, -2 against 2, so
    // unequal results can come only from the position.
    EXPECT_NE(Definition_Slime_Color_Type::GetLerp(p, {0, -2, 0}, 0),
              Definition_Slime_Color_Type::GetLerp(p, {0, 2, 0}, 0));
}

// One text holds six faults: an unknown enumeration value and five references to assets that do
// not exist. The load must count and report each, yet still create the assets around them.
TEST(AuthoredColors, MissingReferencesAreReportedAndLeftOut) {
    engine::AssetDatabase db;
    engine::LogCapture log;
    int errors = db.load_texts({{"colors.json", R"([
        {"class": "Slime_Pattern_Texture", "name": "Pattern", "Size": 4},
        {"class": "Definition_Material_Color", "name": "Teal", "Name": "Teal", "Color": "#008080",
         "Material": "Material_Nowhere"},
        {"class": "Definition_Material_Color_Group", "name": "Group", "Colors": ["Teal", "Nobody"]},
        {"class": "Definition_Slime_Color_Type", "name": "Two", "Name": "Two Color", "type": "TwoColor",
         "global": "Global_Nowhere", "texture1": {"Ball": "Pattern", "Flat": "Pattern_Nowhere"},
         "texture2": {"Ball": "Pattern_Lost"}},
        {"class": "Definition_Slime_Color_Type", "name": "Odd", "type": "Sparkly"}
    ])"}});
    EXPECT_EQ(errors, 6);
    // The order matters. Odd stands last in the text but its bad enumeration value comes first,
    // since field values are read before references are resolved; the reference errors then follow
    // in the order of the text.
    EXPECT_EQ(log.errors(), (std::vector<std::string>{
                                "UNKNOWN DATA TYPE field type of Odd: unknown enumeration value \"Sparkly\"",
                                "MISSING SOMETHING <color=magenta>Material = Material_Nowhere</color> Teal",
                                "MISSING SOMETHING <color=magenta>Colors = Nobody</color> Group",
                                "MISSING SOMETHING <color=magenta>global = Global_Nowhere</color> Two",
                                "MISSING SOMETHING <color=magenta>texture1 = Pattern_Nowhere</color> Two",
                                "MISSING SOMETHING <color=magenta>texture2 = Pattern_Lost</color> Two",
                            }));

    // What was found is kept; what was not is left out and falls back.
    auto* teal = db.get<Definition_Material_Color>("Teal");
    ASSERT_NE(teal, nullptr);
    EXPECT_EQ(teal->Material, nullptr);
    auto* group = db.get<Definition_Material_Color_Group>("Group");
    ASSERT_NE(group, nullptr);
    // The unknown "Nobody" keeps its place as a null entry, so the list still has two elements and
    // later positions do not shift. Code that walks Colors must expect null.
    ASSERT_EQ(group->Colors.size(), 2u);
    EXPECT_EQ(group->Colors[0], teal);
    EXPECT_EQ(group->Colors[1], nullptr);
    auto* two = db.get<Definition_Slime_Color_Type>("Two");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->global, nullptr);
    two->UseLargeScale = true;
    // The expected texture is held as a pointer, so the check below is for the very same texture
    // and not for an equal one.
    const engine::Texture2D* pattern = db.get<Slime_Pattern_Texture>("Pattern")->Texture();
    engine::Material material;
    // Asks for the flat shape, for which texture1 lost its reference and texture2 never had one;
    // texture2 lost its ball entry as well. The third colour is null, as a two-colour type can be
    // given.
    two->UpdateMaterialTextures(material, Slime_Color_Values(teal, teal, nullptr), Slime_Shape::Flat,
                                engine::Color::white());
    EXPECT_EQ(material.get_texture("_Texture1"), pattern); // the flat form is missing: the ball one
    // With the ball entry of texture2 lost too, there is nothing to fall back to and the slot
    // stays null.
    EXPECT_EQ(material.get_texture("_Texture2"), nullptr);
    // Hex 80 is 128, so green and blue are 128/255, about 0.502. The alpha expected here is 0, not
    // 1.
    ExpectColor(material.get_color("_Color1"), {0.0f, 128 / 255.0f, 128 / 255.0f, 0.0f}, "teal, not faded");
}

TEST(AuthoredColors, CatalogueObjectsOfPaletteColoursAreTinted) {
    engine::AssetDatabase db;
    engine::Scene scene;
    engine::Material shared;
    shared.set_color("_Color", engine::Color::white());
    // The builder captures the shared material by reference, so the material must outlive each
    // object made from this prefab.
    engine::Prefab swatch("Swatch", [&](engine::SceneObject& o) {
        o.add_component<engine::MeshRenderer>().set_shared_material(&shared);
    });
    auto& skin = db.add<Definition_Color>("Skin");
    skin.Color = {0.9f, 0.7f, 0.6f, 1.0f};
    skin.Template = &swatch;
    engine::SceneObject& parent = scene.create_object("Palette");
    engine::SceneObject& object = skin.CreateSceneObject(parent);
    auto* renderer = object.get_component<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Nothing in the test has called material() yet, so the private copy must come from
    // CreateSceneObject itself.
    ASSERT_TRUE(renderer->has_private_material());
    EXPECT_EQ(renderer->material()->get_color("_Color"), skin.Color);
    EXPECT_EQ(shared.get_color("_Color"), engine::Color::white()) << "the shared material is not changed";

    auto& hair = db.add<Definition_Color>("Hair");
    hair.Color = {0.2f, 0.1f, 0.0f, 1.0f};
    // The null entry must give white in its own slot, so that the result has one colour for each
    // palette position.
    const Definition_Color* palette[] = {&skin, nullptr, &hair};
    EXPECT_EQ(Definition_Color::Colors(palette),
              (std::vector<engine::Color>{skin.Color, engine::Color::white(), hair.Color}));
}

} // namespace
