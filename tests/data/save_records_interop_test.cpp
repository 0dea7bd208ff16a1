// The game's own records against Mono's .NET serializer (tests/data/interop/SaveInterop.cs): a save file
// built from Data_Slime, Data_Decoration and Data_Common here has Mono's bytes, Mono's file loads into the
// records field for field, and Mono reads a file the game's save flow wrote.
#include "data/data_common.h"
#include "data/data_gift.h"
#include "data/data_video.h"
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
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

using save_test::decoration;

// Color and Color_Inner are not parameters and keep their defaults; a caller that needs them sets
// them on the result, as records() does for its second slime.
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
    // The seeds -7 and 2147483647 cover a negative number and the largest int32. The two
    // decorations have colour lists of different length, so array sizes are exercised too.
    const Data_Slime first =
        slime("Glossy Red Stars", "Glossy", "Color Changing", "Red", "Blue", "Green",
              {decoration("Stars", "Glitter", {"Gold", "Silver", "Multi", "Multi Color", "Percent Added"}, -7,
                          0.5f),
               decoration("None", "Matte", {"White"}, 2147483647, 1.0f)});
    // The other shape of a slime: the type and the three numbered colours are empty strings, the
    // colours sit in Color and Color_Inner, and the decoration has an empty colour array.
    Data_Slime old =
        slime("Old One", "Color Changing", "", "", "", "", {decoration("Beads", "Pearl", {}, 0, 0.0f)});
    old.Color = "Red";
    old.Color_Inner = "Purple";
    // decoration() has no parameter for this flag, so it is cleared on the finished record.
    old.Decorations[0].HasPercentAdded = false;
    // Doubles of this size are 128 apart and 638412345678901234 is not a multiple of 128, so a
    // tick count that passed through a double would come back changed.
    auto common = std::make_shared<Data_Common>();
    common->lastShown_Interstitial = 638400000000000000;
    common->lastShown_RatingRequest = 638412345678901234;
    common->GameLoadedOnce = true;
    // An array of records, a single record and two plain values: the first two reach the typed
    // comparisons of the test below, while the plain values are compared through describe().
    return {{"Slimes", SaveValue::array({SaveValue::record(std::make_shared<Data_Slime>(first)),
                                         SaveValue::record(std::make_shared<Data_Slime>(old))})},
            {"Common Variables", SaveValue::record(common)},
            {"Int_Coins", SaveValue::int32(1250)},
            {"Bool_ViewerSpinIsOn", SaveValue::boolean(false)}};
}

// Works in both directions from one Mono file. First its bytes are compared with the encoding of
// records(), then the same bytes are decoded and turned back into game records, which must equal a
// fresh records().
TEST(SaveRecordsInterop, OurRecordsEncodeToMonosBytesAndMonosFileLoadsIntoThem) {
    PLUMBIX_REQUIRE_MONO(mono);
    save_test::TempDataFolder folder;
    const fs::path file = folder.file("mono.save");
    const mono_interop::Output written = mono_interop::Run(mono + " records '" + file.string() + "'");
    ASSERT_EQ(written.status, 0) << written.out;
    // A failed read becomes an empty vector, which the size check then reports as a mismatch.
    const auto theirs = engine::Storage::read(file).value_or(std::vector<std::uint8_t>{});
    const auto ours = nrbf::encode(SaveFile_Codec::ToNrbf(records()));
    // Equal sizes are asserted first because the loop indexes both buffers with one counter. The
    // assertion inside the loop stops at the first differing byte, so a shifted file does not
    // report thousands of them.
    ASSERT_EQ(ours.size(), theirs.size());
    for (std::size_t i = 0; i < ours.size(); ++i)
        ASSERT_EQ(ours[i], theirs[i]) << "first difference at byte " << i;

    const nrbf::Value root = nrbf::decode(theirs, SaveFile_Codec::DecodeOptions());
    for (const auto& [id, expected] : records()) {
        // A new problem list for each entry, so that a failure is reported under the id that
        // caused it.
        SaveProblems problems;
        const SaveValue got = SaveFile_Codec::FromNrbf(*root.map()->find(id), problems, id);
        EXPECT_TRUE(problems.empty()) << id;
        EXPECT_EQ(got.describe(), expected.describe()) << id;
        if (const auto* array = expected.as_array()) {
            ASSERT_EQ(got.as_array()->size(), array->size());
            // Both sides are dereferenced to compare the records' fields; comparing the pointers
            // would fail for equal records held in different objects.
            for (std::size_t i = 0; i < array->size(); ++i)
                EXPECT_EQ(*(*got.as_array())[i].as<Data_Slime>(), *(*array)[i].as<Data_Slime>()) << i;
        } else if (expected.as<Data_Common>()) {
            EXPECT_EQ(*got.as<Data_Common>(), *expected.as<Data_Common>());
        }
    }
}

// Nothing here asks for a save: the file is the one that start() and AddDefinition leave behind.
// It is then read twice, by Mono and by the game's own reader, and the two dumps have to match.
TEST(SaveRecordsInterop, MonoReadsTheFileTheGameSaves) {
    PLUMBIX_REQUIRE_MONO(mono);
    save_test::SaveWorld w;
    w.start(); // first start: the starter slimes
    // A two-byte character and quotation marks in the name, so both dumps must also agree on how
    // they print such text.
    Definition_Slime* made = w.new_slime("Ma\xc3\xaf \"Slime\"", &w.gold);
    made->Change_Decorations_Type({&w.stars, &w.beads}, 0.25f);
    // Two colours are passed in, yet the saved array is expected to hold four names, because the
    // two Multi entries are stored along with them.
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

namespace {

// The entries of a Mono dump ("map N" then one block per entry), by their key line.
std::map<std::string, std::string> entry_blocks(const std::string& dump) {
    // Lines ahead of the first entry are dropped because key is still empty, so the "map N" line
    // is not part of the result and has to be compared separately.
    std::map<std::string, std::string> blocks;
    std::istringstream in(dump);
    std::string line, key;
    while (std::getline(in, line)) {
        // Exactly two spaces before the bracket mark a top-level entry. Deeper lines are indented
        // further, fail this test and join the block of the current key. A line starting "
        // [Int_Coins] " gives the key "  [Int_Coins]".
        if (line.rfind("  [", 0) == 0)
            key = line.substr(0, line.find("] ") + 1);
        // The key line goes into its own block too, so whatever it says after the bracket is
        // compared as well.
        if (!key.empty())
            blocks[key] += line + "\n";
    }
    // Being a std::map, the result is sorted by key, and two dumps compare equal even if their
    // entries stand in a different order.
    return blocks;
}

// Mono writes a player's file, the game loads it and saves it back over the same path, and Mono's
// dumps from before and after must agree. The checks in between show that the values really
// reached the game's objects.
TEST(SaveRecordsInterop, APlayersFileWithGiftsVideosAndThePersonaLosesNothing) {
    PLUMBIX_REQUIRE_MONO(mono);
    save_test::SaveWorld w;
    // Has to come before start(), which loads the file: the list set by the constructor lacks the
    // persona and the other kept records.
    w.use_game_save_list();
    const fs::path file = LoadAndSave::FilePath("SaveFile");
    const mono_interop::Output written = mono_interop::Run(mono + " player '" + file.string() + "'");
    ASSERT_EQ(written.status, 0) << written.out;
    // Dumped before the game starts, since the game saves to this same path and would replace what
    // Mono wrote.
    const mono_interop::Output theirs = mono_interop::Run(mono + " read '" + file.string() + "'");
    ASSERT_EQ(theirs.status, 0) << theirs.out;
    w.start();
    EXPECT_TRUE(w.loader->keptFile.empty());
    EXPECT_TRUE(w.errorWindow->windowMessage.empty()) << w.errorWindow->windowMessage;

    ASSERT_EQ(w.gifts.definitions.size(), 2u);
    const auto* g1 = w.gifts.definitions[0]->SaveData().as<Data_Gift>();
    const auto* g2 = w.gifts.definitions[1]->SaveData().as<Data_Gift>();
    // as() gives a null pointer when the record is of another class, so this guards the field
    // checks that follow.
    ASSERT_TRUE(g1 && g2);
    EXPECT_EQ(g1->Wrap, "Red");
    EXPECT_EQ(g1->Ribbon, "Gold");
    EXPECT_EQ(g1->UniqueID, -123456789);
    // One two-byte and one four-byte UTF-8 character; .NET holds the latter as a surrogate pair,
    // so the text has to survive conversion between the two encodings.
    EXPECT_EQ(g1->Message, "F\xc3\xbcr dich \xf0\x9f\x98\x80");
    EXPECT_FALSE(g1->Opened);
    EXPECT_EQ(g1->Slime.Name, "Gift Slime");
    EXPECT_EQ(g1->Slime.Decorations,
              std::vector<Data_Decoration>{decoration("Stars", "Glitter", {"Gold", "Multi", "Multi Color"}, 99, 0.75f)});
    EXPECT_EQ(g2->UniqueID, 2147483647);
    EXPECT_TRUE(g2->Opened);
    ASSERT_EQ(w.videos.definitions.size(), 1u);
    const auto* video = w.videos.definitions[0]->SaveData().as<Data_Video>();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->Shape, "Circle");
    EXPECT_EQ(video->Speed, "Fast");
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(video->Frames, (SaveList<std::string>{"0,1,2,1,0,0,0,0", "1,1,2,1,0,0,0,0", "2,1,2,1,0,0,0,0",
                                                    "3,1,2,1,0,0,0,0"}));
    // Four of the six bytes are above 0x7f and one is zero, so treating them as text or as a
    // terminated string would damage them.
    EXPECT_EQ(video->ScreenshotData, (SaveBytes{{0xff, 0xd8, 0xff, 0xe0, 0, 16}}));
    EXPECT_EQ(video->Slime.Material, "Glow");
    // None of these four variables is in the save list chosen above, so their values arrive
    // through another entry of the file.
    EXPECT_EQ(w.coins.Value(), 100);
    EXPECT_EQ(w.videosPosted.Value(), 3);
    EXPECT_EQ(w.followersRewarded.Value(), 4);
    EXPECT_EQ(w.followersTotal.Value(), 13);

    // Saved back, .NET reads every entry with the values it wrote.
    w.loader->SaveToFile();
    const mono_interop::Output ours = mono_interop::Run(mono + " read '" + file.string() + "'");
    ASSERT_EQ(ours.status, 0) << ours.out;
    // Compared by entry, so a different order in the file is accepted but a missing, extra or
    // changed entry is not. The first lines are compared next because entry_blocks() leaves them
    // out.
    EXPECT_EQ(entry_blocks(ours.out), entry_blocks(theirs.out)) << ours.out;
    EXPECT_EQ(ours.out.substr(0, ours.out.find('\n')), theirs.out.substr(0, theirs.out.find('\n')));
}

} // namespace
