/*
 * Checks how definitions are copied from templates, filled from saved records, linked from JSON
 * text and shown in a scene. Definition::DefinitionForData picks a template by the record's type
 * and returns a runtime copy that carries the record's values. The scene tests follow a definition
 * through its Template prefab to a cell component, which is handed the definition to set itself
 * up. The decoration tests follow the pointers a decoration uses when it has no colours or
 * material of its own. Tests on the Definitions fixture use its database, scene and defaults,
 * while the others build what they need.
 */
#include "definition_fixture.h"

#include "appearance/definition_material.h"
#include "appearance/definition_material_color.h"
#include "core/global_variables.h"
#include "data/definition_cell.h"
#include "appearance/definition_decoration.h"
#include "data/definition_kinds.h"
#include "core/global_groups.h"
#include "core/global_properties.h"
#include "data/variabledefinition_viewer.h"
#include "data/variabledefinition_list.h"
#include "engine/assets/asset_fields.h"
#include "engine/core/log.h"
#include "engine/scene/prefab.h"

#include <gtest/gtest.h>

PLUMBIX_ASSET_CLASS(Test_Item, Definition)

namespace {

// gtest makes a new instance for each TEST_F, so a copy made or a default cleared in one test does
// not reach the next.
struct Definitions : ::testing::Test, DataScene {};

TEST_F(Definitions, LoaderMapsRecordTypesToFreshCopiesOfTheirTemplates) {
    struct Case {
        const char* type;
        // The trailing underscore is needed because template is a C++ keyword.
        Test_Item* template_;
    } cases[] = {{"Data_Gift", &gift}, {"Data_Slime", &slime}, {"Data_Video", &video}};
    for (const auto& c : cases) {
        Definition* first = Definition::DefinitionForData(test_record(c.type, "Mine", 7));
        Definition* second = Definition::DefinitionForData(test_record(c.type, "Other", 8));
        // ASSERT stops the test here, since both pointers are dereferenced below.
        ASSERT_NE(first, nullptr) << c.type;
        ASSERT_NE(second, nullptr) << c.type;
        // Two records of one type must share neither the template nor each other's copy, or
        // filling one would change the other.
        EXPECT_NE(first, c.template_);
        EXPECT_NE(first, second);
        EXPECT_TRUE(first->is_runtime_copy());
        EXPECT_EQ(first->asset_class(), c.template_->asset_class());
        EXPECT_EQ(first->name, c.template_->name);
        EXPECT_EQ(first->Name, "Mine"); // filled from the record
        EXPECT_EQ(static_cast<Test_Item*>(second)->Value, 8);
        // The records carried 7 and 8, so a template still at 10, 20 or 30 shows that the values
        // went into the copies.
        EXPECT_EQ(c.template_->Value, c.template_ == &gift ? 10 : c.template_ == &slime ? 20 : 30);
    }
    // Three types with two records each give six copies, so none is made on the side.
    EXPECT_EQ(db.copy_count(), 6u);
}

TEST_F(Definitions, UnknownRecordsYieldNothingWithTheErrorLine) {
    // A record type without a template, an empty value and a plain number all take the same path:
    // null and one error.
    for (const SaveValue& data : {test_record("Data_Order", "x", 1), SaveValue(), SaveValue::int32(3)}) {
        engine::LogCapture log;
        EXPECT_EQ(Definition::DefinitionForData(data), nullptr) << data.describe();
        EXPECT_EQ(log.errors(), (std::vector<std::string>{"UNKNOWN DATA TYPE"}));
    }
    // Data_Slime is a type the loader maps, yet with its template cleared it ends like an unknown
    // type.
    defaults.Slime = nullptr; // a template that is not authored
    engine::LogCapture log;
    EXPECT_EQ(Definition::DefinitionForData(test_record("Data_Slime", "x", 1)), nullptr);
    EXPECT_EQ(log.errors(), (std::vector<std::string>{"UNKNOWN DATA TYPE"}));
    // The failed calls must not leave a half-made copy in the database.
    EXPECT_EQ(db.copy_count(), 0u);
}

TEST_F(Definitions, BaseSaveAndLoadReportTheyAreNotImplemented) {
    auto& plain = db.add<Definition>("Plain");
    plain.Name = "Sprinkles";
    engine::LogCapture log;
    EXPECT_TRUE(plain.SaveData().is_none());
    plain.LoadData(SaveValue::int32(1));
    // Both messages end in Name, which is Sprinkles, and not in the asset name Plain.
    EXPECT_EQ(log.errors(), (std::vector<std::string>{"OOPS! SAVE DATA NOT IMPLENTED Sprinkles",
                                                      "OOPS! LOAD DATA NOT IMPLENTED Sprinkles"}));
    EXPECT_EQ(plain.SaveId(), "Sprinkles");
    EXPECT_EQ(plain.UnlockId(), "Sprinkles");
    EXPECT_EQ(plain.DisplayName(), "Sprinkles");
}

TEST(DefinitionLook, SpinAndTiltNeedAThreeDimensionalTemplate) {
    struct Case {
        // Of the four combinations only flag set and rect clear gives true.
        bool flag, rect, expected;
    } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        Definition d;
        // Both flags get the same value, so one expected column serves ShouldSpin and ShouldTilt.
        d.spin = d.tilt = c.flag;
        d.TemplateIsRect = c.rect;
        EXPECT_EQ(d.ShouldSpin(), c.expected);
        EXPECT_EQ(d.ShouldTilt(), c.expected);
    }
    Definition d;
    EXPECT_EQ(d.BackgroundColor, engine::Color(0.9f, 0.9f, 0.9f, 1.0f));
}

TEST(DefinitionAuthoring, FieldsAndHiddenTrace) {
    engine::AssetDatabase db;
    engine::LogCapture log;
    // Section refers to List before List appears in the text, so links must not depend on reading
    // order. The log capture is already in place because the hidden trace is written during this
    // load.
    ASSERT_EQ(db.load_texts({{"d.json", R"([
        {"class": "Definition_Brush", "name": "Brush_Star", "Name": "Star", "Type": "Decal", "Hide": true,
         "debug": true, "Unlockable": {"Description": "A star", "Type": "Coins", "Cost": 250}},
        {"class": "Definition_Section", "name": "Section", "Items": "List"},
        {"class": "VariableDefinition_List", "name": "List", "definitions": ["Brush_Star"]}
    ])"}}),
              0);
    auto* brush = db.get<Definition_Brush>("Brush_Star");
    ASSERT_NE(brush, nullptr);
    EXPECT_TRUE(brush->IsDecal());
    EXPECT_FALSE(brush->IsBrush());
    EXPECT_EQ(brush->Unlockable.Type, Definition::UnlockableType::Coins);
    EXPECT_EQ(brush->Unlockable.Cost, 250);
    EXPECT_TRUE(log.contains("<color=magenta>Hidden</color> <color=cyan>Brush_Star</color>"));
    auto* section = db.get<Definition_Section>("Section");
    ASSERT_NE(section->Items, nullptr);
    // The JSON gives no HasHeader, so true is what a section has by default.
    EXPECT_TRUE(section->HasHeader);
    EXPECT_TRUE(section->Items->Contains(brush)); // hidden, still a member
    // Contains counts hidden members while Definitions() leaves them out, so a list whose one
    // member is hidden looks empty here.
    EXPECT_TRUE(section->Items->Definitions().empty());
}

// Keeps the address of each definition it is given, so a test can check both which one set up the
// cell and how many times.
struct CellProbe final : Definition_Cell {
    std::vector<Definition*> setups;
    void SetupDefinition(Definition& d) override { setups.push_back(&d); }
};

TEST_F(Definitions, SceneObjectsComeFromTheTemplateAndKindsSetUpTheirCell) {
    engine::Prefab cell("Cell", [](engine::SceneObject& root) { root.add_component<CellProbe>(); });
    auto& parent = scene.create_object("Viewer");
    // A layer picked for the test, so that finding 5 on the new object shows it was taken from the
    // parent.
    parent.set_layer(5);
    auto& background = db.add<Definition_Background>("Dark");
    background.Template = &cell;
    engine::SceneObject& o = background.CreateSceneObject(parent);
    EXPECT_EQ(o.parent(), &parent);
    EXPECT_EQ(o.layer(), 5);
    ASSERT_NE(o.get_component<CellProbe>(), nullptr);
    // Comparing the whole vector also proves that setup ran exactly once.
    EXPECT_EQ(o.get_component<CellProbe>()->setups, (std::vector<Definition*>{&background}));
    // Without a template: an empty object, no cell to set up.
    auto& plain = db.add<Definition_Image>("Picture");
    engine::SceneObject& empty = plain.CreateSceneObject(parent);
    EXPECT_EQ(empty.parent(), &parent);
    EXPECT_EQ(empty.get_component<CellProbe>(), nullptr);
}

TEST_F(Definitions, DecorationGroupRemembersItsSceneObjectOnlyWhileItExists) {
    engine::Prefab cell("Cell", [](engine::SceneObject& root) { root.add_component<CellProbe>(); });
    auto& parent = scene.create_object("Jar");
    auto& decoration = db.add<Definition_Decoration>("Stars");
    auto& groupTemplate = db.add<Definition_Decoration_Group>("Group");
    groupTemplate.Template = &cell;
    // The group under test is a runtime copy, which lets the test tell its scene object from the
    // template's.
    auto* group = db.instantiate(groupTemplate);
    engine::SceneObject& o = group->CreateSceneObject(parent);
    EXPECT_EQ(group->SceneObject(), &o);
    EXPECT_TRUE(o.get_component<CellProbe>()->setups.empty()); // no decoration yet
    group->Decoration = &decoration;
    group->UpdateColors();
    // One entry in total: creation added none while Decoration was null, and UpdateColors added
    // this one.
    EXPECT_EQ(o.get_component<CellProbe>()->setups, (std::vector<Definition*>{group}));
    EXPECT_EQ(groupTemplate.SceneObject(), nullptr); // the copy's object, not the template's
    o.destroy();
    // A frame runs after destroy() so that the removal has gone through before the group is asked
    // again.
    scene.run_frame(0.016f);
    EXPECT_EQ(group->SceneObject(), nullptr);
    group->UpdateColors();
    // The group may also die before its object.
    engine::SceneObject& again = group->CreateSceneObject(parent);
    // This time the copy goes first, and removing the object afterwards must not reach into the
    // dead group. There is nothing to compare; getting through the frame is the check.
    db.destroy_copy(group);
    again.destroy();
    scene.run_frame(0.016f);
}

TEST_F(Definitions, DecorationDefaultColorsFallBackToTheGenericColour) {
    auto& generic = db.add<Definition_Material_Color>("White");
    auto& red = db.add<Definition_Material_Color>("Red");
    defaults.GenericDefinition_Color = &generic;
    auto& decoration = db.add<Definition_Decoration>("Beads");
    decoration.global = &global;
    using Colors = std::vector<Definition_Material_Color*>;
    // An empty defaultColors gives a list holding the generic colour, not an empty list.
    EXPECT_EQ(decoration.DefaultColors(), (Colors{&generic}));
    decoration.defaultColors = {&red};
    EXPECT_EQ(decoration.DefaultColors(), (Colors{&red}));
}

TEST_F(Definitions, DecorationDefaultMaterialFallsBackToTheViewersFirstMaterial) {
    auto& matte = db.add<Definition_Decoration_Material>("Matte");
    auto& glossy = db.add<Definition_Decoration_Material>("Glossy");
    auto& notAMaterial = db.add<Definition_Material_Color>("Red");
    auto& materials = db.add<VariableDefinition_List>("Materials");
    auto& viewer = db.add<VariableDefinition_Viewer>("Viewer_Decorations_Material");
    auto& viewers = db.add<Global_Viewers>("Global_Viewers");
    // This local hides the fixture's member of the same name, so the loop can swap Viewers on its
    // own object.
    auto& global = db.add<Global_Properties>("Global_Properties");
    auto& decoration = db.add<Definition_Decoration>("Beads");
    decoration.global = &global;
    viewer.sections.push_back({false, false, &materials});
    struct Case {
        Global_Viewers* viewers;
        std::vector<Definition*> offered;
        Definition_Decoration_Material* own;
        Definition_Decoration_Material* expected;
    };
    // In the third case a colour comes first and the result is null although matte follows: the
    // first item alone is tried, with no search for a later match. An empty list or missing
    // viewers also give null.
    const std::vector<Case> cases{
        {&viewers, {&matte, &glossy}, &glossy, &glossy}, // its own wins
        {&viewers, {&matte, &glossy}, nullptr, &matte},  // else the viewer's first
        {&viewers, {&notAMaterial, &matte}, nullptr, nullptr},
        {&viewers, {}, nullptr, nullptr},
        {nullptr, {&matte}, nullptr, nullptr},
    };
    viewers.Decorations_Material = &viewer;
    for (const Case& c : cases) {
        materials.definitions.assign(c.offered.begin(), c.offered.end());
        // The backing is rebuilt after each change of the list, otherwise the viewer could still
        // offer the previous case's items.
        viewer.CreateBacking();
        global.Viewers = c.viewers;
        decoration.defaultMaterial = c.own;
        EXPECT_EQ(decoration.DefaultMaterial(), c.expected);
    }
}

} // namespace
