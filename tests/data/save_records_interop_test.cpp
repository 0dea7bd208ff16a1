// The game's own records against Mono's .NET serializer (tests/data/interop/SaveInterop.cs): a save file
// built from Data_Slime, Data_Decoration and Data_Common here has Mono's bytes, Mono's file loads into the
// records field for field, and Mono reads a file the game's save flow wrote.
#include "data/data_common.h"
#include "data/data_slime.h"
#include "data/load_and_save.h"
#include "data/nrbf/encoder.h"
#include "data/savefile_codec.h"
#include "engine/io/storage.h"
#include "tests/data/mono_interop.h"
#include "tests/data/nrbf_sample.h"
#include "tests/data/save_world.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

namespace fs = std::filesystem;

using save_test::decoration;

Data_Slime slime(std::string name, std::string material, std::string type, std::string c1, std::string c2,
                 std::string c3, std::vector<Data_Decoration> decorations) {
    Data_Slime s;
    s.Name = std::move(name);
    s.Material = std::move(material);
    s.ColorType = std::move(type);
    s.Color1 = std::move(c1);
    s.Color2 = std::move(c2);
    s.Color3 = std::move(c3);
    s.Decorations = std::move(decorations);
    return s;
}

// SaveInterop's Records(), built from the game's records.
SaveFile_Codec::Entries records() {
    const Data_Slime first =
        slime("Glossy Red Stars", "Glossy", "Color Changing", "Red", "Blue", "Green",
              {decoration("Stars", "Glitter", {"Gold", "Silver", "Multi", "Multi Color", "Percent Added"}, -7,
                          0.5f),
               decoration("None", "Matte", {"White"}, 2147483647, 1.0f)});
    Data_Slime old =
        slime("Old One", "Color Changing", "", "", "", "", {decoration("Beads", "Pearl", {}, 0, 0.0f)});
    old.Color = "Red";
    old.Color_Inner = "Purple";
    old.Decorations[0].HasPercentAdded = false;
    auto common = std::make_shared<Data_Common>();
    common->lastShown_Interstitial = 638400000000000000;
    common->lastShown_RatingRequest = 638412345678901234;
    common->GameLoadedOnce = true;
    return {{"Slimes", SaveValue::array({SaveValue::record(std::make_shared<Data_Slime>(first)),
                                         SaveValue::record(std::make_shared<Data_Slime>(old))})},
            {"Common Variables", SaveValue::record(common)},
            {"Int_Coins", SaveValue::int32(1250)},
            {"Bool_ViewerSpinIsOn", SaveValue::boolean(false)}};
}

TEST(SaveRecordsInterop, OurRecordsEncodeToMonosBytesAndMonosFileLoadsIntoThem) {
    PLUMBIX_REQUIRE_MONO(mono);
    save_test::TempDataFolder folder;
    const fs::path file = folder.file("mono.save");
    const mono_interop::Output written = mono_interop::Run(mono + " records '" + file.string() + "'");
    ASSERT_EQ(written.status, 0) << written.out;
    const auto theirs = engine::Storage::read(file).value_or(std::vector<std::uint8_t>{});
    const auto ours = nrbf::encode(SaveFile_Codec::ToNrbf(records()));
    ASSERT_EQ(ours.size(), theirs.size());
    for (std::size_t i = 0; i < ours.size(); ++i)
        ASSERT_EQ(ours[i], theirs[i]) << "first difference at byte " << i;

    const nrbf::Value root = nrbf::decode(theirs, SaveFile_Codec::DecodeOptions());
    for (const auto& [id, expected] : records()) {
        SaveProblems problems;
        const SaveValue got = SaveFile_Codec::FromNrbf(*root.map()->find(id), problems, id);
        EXPECT_TRUE(problems.empty()) << id;
        EXPECT_EQ(got.describe(), expected.describe()) << id;
        if (const auto* array = expected.as_array()) {
            ASSERT_EQ(got.as_array()->size(), array->size());
            for (std::size_t i = 0; i < array->size(); ++i)
                EXPECT_EQ(*(*got.as_array())[i].as<Data_Slime>(), *(*array)[i].as<Data_Slime>()) << i;
        } else if (expected.as<Data_Common>()) {
            EXPECT_EQ(*got.as<Data_Common>(), *expected.as<Data_Common>());
        }
    }
}

TEST(SaveRecordsInterop, MonoReadsTheFileTheGameSaves) {
    PLUMBIX_REQUIRE_MONO(mono);
    save_test::SaveWorld w;
    w.start(); // first start: the starter slimes
    Definition_Slime* made = w.new_slime("Ma\xc3\xaf \"Slime\"", &w.gold);
    made->Change_Decorations_Type({&w.stars, &w.beads}, 0.25f);
    made->Change_Decorations_Colors({&w.gold, &w.silver}, &w.stars);
    w.slimes.AddDefinition(made, true);
    const fs::path file = LoadAndSave::FilePath("SaveFile");
    ASSERT_TRUE(fs::exists(file));
    const mono_interop::Output read = mono_interop::Run(mono + " read '" + file.string() + "'");
    ASSERT_EQ(read.status, 0) << read.out;
    const std::string& dump = read.out;
    EXPECT_EQ(dump, w.file_dump());
    EXPECT_NE(dump.find("Colors: String[] 4"), std::string::npos) << dump; // Gold, Silver, Multi, Multi Color
}

} // namespace
