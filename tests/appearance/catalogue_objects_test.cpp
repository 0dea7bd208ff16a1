// Catalogue objects of the colour and material kinds: each hands itself to the cell on its object,
// and the previews fall back to the generic default colour.
#include "color_fixture.h"

#include "appearance/definition_color_list_select.h"
#include "appearance/definition_material.h"
#include "appearance/definition_slime_material.h"
#include "core/global_defaults.h"
#include "data/definition_cell.h"
#include "data/variabledefinition_list.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"

#include <functional>

namespace {

// Records each call instead of showing anything. A list, unlike a flag, also reveals a second call
// or a wrong definition.
struct CellProbe final : Definition_Cell {
    std::vector<Definition*> setups;
    void SetupDefinition(Definition& d) override { setups.push_back(&d); }
};

// ColorWorld is a base, so its database and globals exist before the members here are initialised
// from them. The references stay in use while tests add more assets, so the database must keep
// assets at fixed addresses.
struct CatalogueObjects : ::testing::Test, ColorWorld {
    engine::Scene scene;
    engine::Prefab cell{"Cell", [](engine::SceneObject& root) { root.add_component<CellProbe>(); }};
    Global_Defaults& defaults = db.add<Global_Defaults>("Global_Defaults");
    Definition_Material_Color& generic = color("Generic", {0.5f, 0.2f, 0.9f, 1.0f});
    Definition_Material_Color& mint = color("Mint", {0.6f, 1.0f, 0.8f, 1.0f});

    CatalogueObjects() {
        // Completes the path a preview follows when it has no colour of its own: its global, then
        // Defaults, then GenericDefinition_Color.
        global.Defaults = &defaults;
        defaults.GenericDefinition_Color = &generic;
    }
};

TEST_F(CatalogueObjects, EachKindHandsItselfToItsCell) {
    auto& slimeType = db.add<Definition_Slime_Material>("Type");
    auto& finish = db.add<Definition_Decoration_Material>("Finish");
    auto& tab = db.add<Definition_Color_List_Select>("Tab");
    Definition* kinds[] = {&slimeType, &finish, &tab, &mint};
    auto& parent = scene.create_object("Viewer");
    for (Definition* d : kinds) {
        d->Template = &cell;
        engine::SceneObject& object = d->CreateSceneObject(parent);
        ASSERT_NE(object.get_component<CellProbe>(), nullptr) << d->name;
        // Exactly one entry, the definition itself, must be there as soon as CreateSceneObject
        // returns; no frame is run first.
        EXPECT_EQ(object.get_component<CellProbe>()->setups, std::vector<Definition*>{d}) << d->name;
        EXPECT_EQ(object.parent(), &parent) << d->name;
    }
}

TEST_F(CatalogueObjects, PreviewsUseTheirDefaultColourOrTheGenericOne) {
    auto& slimeType = db.add<Definition_Slime_Material>("Type");
    auto& finish = db.add<Definition_Decoration_Material>("Finish");
    slimeType.global = finish.global = &global;
    // The cases build on each other and must stay in this order, since nothing is reset between
    // them. From "generic" on, DefaultColor stays null, and each later case breaks a link nearer
    // the start of the path.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const Definition_Material_Color* expected;
    } cases[] = {
        {"own colour", [&] { slimeType.DefaultColor = finish.DefaultColor = &mint; }, &mint},
        {"generic", [&] { slimeType.DefaultColor = finish.DefaultColor = nullptr; }, &generic},
        {"generic is not a colour", [&] { defaults.GenericDefinition_Color = &slimeType; }, nullptr},
        {"no defaults", [&] { global.Defaults = nullptr; }, nullptr},
        {"no registry", [&] { slimeType.global = finish.global = nullptr; }, nullptr},
    };
    for (const Case& c : cases) {
        c.arrange();
        // When the generic definition is of another kind, as when it is slimeType, the expected
        // result is null and not a pointer of the wrong type.
        EXPECT_EQ(slimeType.PreviewColor(), c.expected) << c.name;
        EXPECT_EQ(finish.PreviewColor(), c.expected) << c.name;
    }
}

TEST(ColorListSelect, LoadsItsListAndSwatch) {
    engine::AssetDatabase db;
    // Zero errors means that each name resolved, including the tab's references to the list and
    // the colour.
    ASSERT_EQ(db.load_texts({{"tabs.json", R"([
        {"class": "Definition_Material_Color", "name": "Sky", "Name": "Sky", "Color": "#80C0FF"},
        {"class": "VariableDefinition_List", "name": "List_Blues", "definitions": ["Sky"]},
        {"class": "Definition_Color_List_Select", "name": "Tab_Blues", "Name": "Blues",
         "list": "List_Blues", "color": "Sky"}
    ])"}}),
              0);
    const auto* tab = db.get<Definition_Color_List_Select>("Tab_Blues");
    ASSERT_NE(tab, nullptr);
    // Compares addresses: the tab must point at the database's own list, not at a copy.
    EXPECT_EQ(tab->List(), db.get<VariableDefinition_List>("List_Blues"));
    EXPECT_EQ(tab->color, db.get<Definition_Material_Color>("Sky"));
}

} // namespace
