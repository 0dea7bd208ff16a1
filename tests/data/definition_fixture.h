/*
 * Gives the data tests a minimal definition that saves and loads a name and a number, and a ready
 * scene whose data loader is given such definitions as templates. Test_Item writes a fresh record
 * at each save, and test_record makes one by hand, with a type of the caller's choice.
 */
#pragma once
// Plain test definitions with a saved record, and a registry whose defaults are their templates.
#include "core/global_defaults.h"
#include "core/global_properties.h"
#include "data/data_loader.h"
#include "data/definition.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/asset_fields.h"
#include "engine/scene/scene.h"

#include <memory>
#include <string>

struct Test_Record final : SaveRecord {
    // A field and not a constant, so that one class can stand for records of several types.
    std::string type = "Data_Slime";
    std::string Name;
    int Value = 0;
    // The view points into type, so it is good only while the record lives and type is unchanged.
    std::string_view RecordType() const override { return type; }
};

class Test_Item : public Definition {
public:
    int Value = 0;
    static void describe(engine::AssetFields<Test_Item>& f) { f.field("Value", &Test_Item::Value); }
    SaveValue SaveData() override {
        auto r = std::make_shared<Test_Record>();
        r->Name = Name;
        r->Value = Value;
        return SaveValue::record(r);
    }
    void LoadData(const SaveValue& data) override {
        // Null for data of any other kind; the throw comes before the first assignment, so a
        // refused load changes nothing.
        const auto* r = data.as<Test_Record>();
        if (!r)
            throw SaveDataTypeError(SaveId(), "Test_Record", data);
        Name = r->Name;
        Value = r->Value;
    }
};

inline SaveValue test_record(std::string type, std::string name, int value) {
    auto r = std::make_shared<Test_Record>();
    r->type = std::move(type);
    r->Name = std::move(name);
    r->Value = value;
    return SaveValue::record(r);
}

// A scene with the game's data loader, whose Gift, Slime and Video templates are test items.
struct DataScene {
    // Has to stay above the references: their initialisers call db.add and item(), which need it
    // built.
    engine::AssetDatabase db;
    engine::Scene scene;
    Global_Defaults& defaults = db.add<Global_Defaults>("Defaults");
    Global_Properties& global = db.add<Global_Properties>("Global");
    Test_Item& gift = item("GiftTemplate", "Gift", 10);
    Test_Item& slime = item("SlimeTemplate", "Slime", 20);
    Test_Item& video = item("VideoTemplate", "Video", 30);

    DataScene() {
        defaults.Gift = &gift;
        defaults.Slime = &slime;
        defaults.Video = &video;
        global.Defaults = &defaults;
        // The loader receives the registry last, when its Defaults and their templates are in
        // place.
        scene.create_object("Loader").add_component<Slime_Data_Loader>(&global);
    }
    Test_Item& item(const std::string& asset, const std::string& name, int value) {
        auto& t = db.add<Test_Item>(asset);
        t.Name = name;
        t.Value = value;
        return t;
    }
};
