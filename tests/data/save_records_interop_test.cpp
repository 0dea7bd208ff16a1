// The game's own records against Mono's .NET serializer (tests/data/interop/SaveInterop.cs): a save file
// built from Data_Slime, Data_Decoration and Data_Common here has Mono's bytes, Mono's file loads into the
// records field for field, and Mono reads a file the game's save flow wrote.
#include "data/data_common.h"
#include "data/data_slime.h"
#include "data/load_and_save.h"
#include "data/nrbf/encoder.h"
#include "data/savefile_codec.h"
#include "tests/data/nrbf_sample.h"
#include "tests/data/save_world.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

namespace fs = std::filesystem;

std::string run(const std::string& command, int* status) {
    std::string out;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return out;
    std::array<char, 4096> buf{};
    std::size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0)
        out.append(buf.data(), n);
    *status = ::pclose(pipe);
    return out;
}

std::string mono_command() {
    const std::string exe = PLUMBIX_SAVE_INTEROP_EXE;
    const std::string mono = PLUMBIX_MONO;
    if (exe.empty() || mono.empty() || !fs::exists(exe) || !fs::exists(mono))
        return {};
    return "'" + mono + "' '" + exe + "'";
}

#define REQUIRE_MONO(command)                                                                                \
    const std::string command = mono_command();                                                              \
    if (command.empty()) {                                                                                   \
        if (std::getenv("CI"))                                                                               \
            FAIL() << "mono/mcs not available";                                                              \
        GTEST_SKIP() << "mono/mcs not available (install mono-mcs and mono-runtime)";                        \
    }

Data_Decoration decoration(std::string type, std::string material, std::vector<std::string> colors, int seed,
                           float percent) {
    Data_Decoration d;
    d.Type = std::move(type);
    d.Material = std::move(material);
    d.Colors = std::move(colors);
    d.RandomSeed = seed;
    d.PercentAdded = percent;
    return d;
}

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

std::vector<std::uint8_t> read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SaveRecordsInterop, OurRecordsEncodeToMonosBytesAndMonosFileLoadsIntoThem) {
    REQUIRE_MONO(mono);
    save_test::TempDataFolder folder;
    const fs::path file = folder.file("mono.save");
    int status = 0;
    const std::string out = run(mono + " records '" + file.string() + "'", &status);
    ASSERT_EQ(status, 0) << out;
    const auto theirs = read_file(file);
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
    REQUIRE_MONO(mono);
    save_test::SaveWorld w;
    w.start(); // first start: the starter slimes
    Definition_Slime* made = w.new_slime("Ma\xc3\xaf \"Slime\"", &w.gold);
    made->Change_Decorations_Type({&w.stars, &w.beads}, 0.25f);
    made->Change_Decorations_Colors({&w.gold, &w.silver}, &w.stars);
    w.slimes.AddDefinition(made, true);
    const fs::path file = LoadAndSave::FilePath("SaveFile");
    ASSERT_TRUE(fs::exists(file));
    int status = 0;
    const std::string dump = run(mono + " read '" + file.string() + "'", &status);
    ASSERT_EQ(status, 0) << dump;
    EXPECT_EQ(dump, w.file_dump());
    EXPECT_NE(dump.find("Colors: String[] 4"), std::string::npos) << dump; // Gold, Silver, Multi, Multi Color
}

} // namespace
