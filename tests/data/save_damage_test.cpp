// Damaged and unusual save files through the whole load: what is set aside, what is read in part (a copy
// kept, the player told) and what loads as intact; entries of a newer version; saving through a link.
#include "data/data_gift.h"
#include "data/load_and_save.h"
#include "data/nrbf/decoder.h"
#include "data/nrbf/encoder.h"
#include "data/savefile_codec.h"
#include "engine/core/log.h"
#include "engine/io/storage.h"
#include "tests/data/save_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Asked for at each call instead of being held in a constant, because the data folder can change
// while the program runs.
fs::path save_file() {
    return LoadAndSave::FilePath("SaveFile");
}

// A file that cannot be read gives no bytes, so a test sees a mismatch in its own checks.
Bytes read_bytes(const fs::path& p) {
    return engine::Storage::read(p).value_or(Bytes{});
}

// A file the game wrote: the starter slimes, one gift with a message, 100 coins.
Bytes game_file() {
    // The save list is chosen before the start, and the gift and coins are put in after it, since
    // the start is what loads the data. The later cases depend on these contents: "Hello" is a
    // string they patch, and 100 coins tell a loaded file from defaults.
    save_test::SaveWorld w;
    w.use_game_save_list();
    w.start();
    auto gift = std::make_shared<Data_Gift>();
    gift->Message = "Hello";
    gift->Wrap = "Red";
    gift->Slime.Name = "Wrapped";
    w.gifts.LoadData(SaveValue::array({SaveValue::record(gift)}));
    w.coins.Value(100);
    w.loader->SaveToFile();
    return read_bytes(save_file());
}

// Replaces the first occurrence of from (a length-prefixed string, or any bytes) with to.
Bytes patched(Bytes bytes, const std::string& from, const std::string& to) {
    // Overwrites in place, so both texts must have the same length; then length prefixes and the
    // position of all later bytes stay correct. The result has the size of the input.
    const auto it = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    // Text that is not found fails the test but still returns the bytes unchanged. ADD_FAILURE is
    // used because the ASSERT macros cannot return from a function with a result.
    if (it == bytes.end())
        ADD_FAILURE() << "no '" << from << "' in the file";
    else
        std::copy(to.begin(), to.end(), it);
    return bytes;
}

// Puts a single length byte before the text, which matches the file's form for strings up to 127
// bytes: "Hello" becomes 05 followed by its five letters. Searching with the prefix keeps a short
// name from matching inside a longer one.
std::string counted(const std::string& s) {
    return std::string(1, static_cast<char>(s.size())) + s;
}

// What one load left behind, copied out so that it can be checked after the world is gone. The
// message keeps its "(no gift)" text if no gift was loaded.
struct Loaded {
    bool kept = false;      // a copy or the file itself was kept aside
    bool told = false;      // the player was shown a message
    bool inPlace = false;   // the file is still there
    std::vector<std::string> slimes;
    std::int32_t coins = -1;
    std::string giftMessage = "(no gift)";
    std::string log;
};

// Runs a whole start on the given bytes in a new world. The file must be written before the start
// reads it, and the log capture opens between the two so that it holds the errors of the start.
Loaded load(const Bytes& bytes) {
    save_test::SaveWorld w;
    w.use_game_save_list();
    engine::Storage::write(save_file(), bytes);
    engine::LogCapture log;
    w.start();
    Loaded r;
    r.kept = !w.loader->keptFile.empty();
    r.told = !w.errorWindow->windowMessage.empty();
    r.inPlace = fs::exists(save_file());
    r.slimes = w.slime_names();
    r.coins = w.coins.Value();
    // Looks at the first gift alone, which is the one game_file() writes; a load that falls back
    // to defaults may leave no gift.
    if (!w.gifts.definitions.empty()) {
        if (const auto* g = w.gifts.definitions.front()->SaveData().as<Data_Gift>())
            r.giftMessage = g->Message;
    }
    for (const std::string& line : log.errors())
        r.log += line + "\n";
    return r;
}

// object[] arrays, each holding the previous one `width` times: small, and huge as a tree.
Bytes shared_chain(int levels, int width) {
    // Encoding stores a shared array once, so the file grows with levels times width while the
    // tree it stands for grows as width to the power of levels. With 6 levels of 60 that is 60^6,
    // about 47 billion innermost arrays, from seven array objects. With 90 levels of 2 the arrays
    // nest 91 deep.
    nrbf::Value v = std::make_shared<nrbf::ObjectArray>();
    for (int i = 0; i < levels; ++i) {
        auto a = std::make_shared<nrbf::ObjectArray>();
        // All elements refer to the same previous array; nothing is copied in depth.
        a->items.assign(static_cast<std::size_t>(width), v);
        v = a;
    }
    auto root = std::make_shared<nrbf::Map>();
    root->add("Slimes", v);
    return nrbf::encode(root);
}

TEST(SaveDamage, EachDamageIsSetAsideReadInPartOrLoadsIntact) {
    // The undamaged file is loaded first and must give no message or copy. Without that, the
    // outcomes below could not be put down to the damage.
    const Bytes good = game_file();
    const Loaded base = load(good);
    ASSERT_FALSE(base.kept) << base.log;
    ASSERT_EQ(base.coins, 100);
    ASSERT_EQ(base.giftMessage, "Hello");
    ASSERT_FALSE(base.slimes.empty());
    const std::vector<std::string> starters = base.slimes; // the file holds the starter slimes

    // SetAside means the file is moved away and its data not used; PartlyRead means it stays, a
    // copy is kept and the readable rest is loaded; Intact means the change has no visible effect.
    enum class Expect { SetAside, PartlyRead, Intact };
    // The List`1 of calendar days names its _items type with the records' library: here an unknown one.
    Bytes flipped_library = good;
    {
        // Changes the byte directly after the type name, where the library id begins. The length
        // prefix in the search text ensures the whole name is matched.
        const std::string items = counted("Data_Calendar_Day[]");
        auto it = std::search(flipped_library.begin(), flipped_library.end(), items.begin(), items.end());
        ASSERT_NE(it, flipped_library.end());
        *(it + static_cast<std::ptrdiff_t>(items.size())) = 7;
    }
    const struct {
        const char* name;
        Bytes bytes;
        Expect expect;
        // Text that must occur somewhere in the logged errors; null where no message is looked
        // for.
        const char* logged;
    } cases[] = {
        {"dictionary member misnamed", patched(good, "KeyValuePairs", "KeyValuePairz"), Expect::SetAside,
         "not allowed here (members Version, Comparer, HashSize, KeyValuePairz)"},
        {"pair member misnamed", patched(good, counted("value"), counted("valuf")), Expect::SetAside,
         "a dictionary entry is not a key-value pair (members key, valuf)"},
        {"list member misnamed", patched(good, counted("_version"), counted("_versiom")), Expect::SetAside,
         "is not allowed here (members _items, _size, _versiom)"},
        {"string not UTF-8", patched(good, counted("Hello"), counted("\xff" "ello")), Expect::PartlyRead,
         "not UTF-8"},
        {"repeated root key", patched(good, counted("Videos"), counted("Slimes")), Expect::PartlyRead,
         "dictionary key 'Slimes' appears twice; the first value is used"},
        {"shared references deep", shared_chain(90, 2), Expect::SetAside, "nested deeper than 64"},
        {"shared references wide", shared_chain(6, 60), Expect::SetAside,
         "shared references expand to more than"},
        {"comparer type misspelt", patched(good, "GenericEqualityComparer", "GenericEqualityComparar"),
         Expect::Intact, nullptr},
        {"dictionary type misspelt", patched(good, "Generic.Dictionary`2", "Generic.Dictionarx`2"),
         Expect::Intact, nullptr},
        {"list type misspelt", patched(good, "Generic.List`1", "Generic.Lisx`1"), Expect::Intact, nullptr},
        {"pair type misspelt", patched(good, "KeyValuePair`2", "KeyValuePaix`2"), Expect::Intact, nullptr},
        {"system library id flipped", flipped_library, Expect::Intact, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The time limit is aimed at the shared arrays: walking them as a tree would take far
        // longer than five seconds, so they must be refused early.
        const auto t0 = std::chrono::steady_clock::now();
        const Loaded r = load(c.bytes);
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5)) << "a small file is slow";
        if (c.logged) {
            EXPECT_NE(r.log.find(c.logged), std::string::npos) << r.log;
        }
        switch (c.expect) {
        case Expect::SetAside:
            EXPECT_TRUE(r.kept && r.told) << r.log;
            EXPECT_FALSE(r.inPlace);
            // Zero rather than 100 shows that no coins came from the file.
            EXPECT_EQ(r.coins, 0);
            break;
        case Expect::PartlyRead:
            // The gift message is not compared here, because one of these cases damages exactly
            // that string.
            EXPECT_TRUE(r.kept && r.told) << r.log;
            EXPECT_TRUE(r.inPlace);
            EXPECT_EQ(r.slimes, starters);
            EXPECT_EQ(r.coins, 100);
            break;
        case Expect::Intact:
            EXPECT_FALSE(r.kept || r.told) << r.log;
            EXPECT_EQ(r.slimes, starters);
            EXPECT_EQ(r.coins, 100);
            EXPECT_EQ(r.giftMessage, "Hello");
            break;
        }
    }
}

// Follows one damaged string through load, kept copy and the next save.
TEST(SaveDamage, AStringThatIsNotUtf8IsReadWithReplacementsAndSavedAsUtf8) {
    // The byte 0xff cannot occur in UTF-8. The literal is split because the "e" after it is a hex
    // digit and would otherwise be read as part of the escape.
    const Bytes bad = patched(game_file(), counted("Hello"), counted("\xff" "ello"));
    save_test::SaveWorld w;
    w.use_game_save_list();
    engine::Storage::write(save_file(), bad);
    w.start();
    ASSERT_EQ(w.gifts.definitions.size(), 1u);
    // The one bad byte becomes U+FFFD, three bytes in UTF-8, so the text grows from five bytes to
    // seven and its length must be written anew on saving.
    EXPECT_EQ(w.gifts.definitions.front()->SaveData().as<Data_Gift>()->Message, "\xef\xbf\xbd" "ello");
    // The copy must hold the damaged bytes exactly, since the save that follows replaces the
    // original.
    EXPECT_EQ(read_bytes(w.loader->keptFile), bad);
    w.loader->SaveToFile();
    std::vector<std::string> notes;
    // Notes are where decoding reports what it had to repair; an empty list shows the saved file
    // needs no repair.
    nrbf::decode(read_bytes(save_file()), SaveFile_Codec::DecodeOptions(), &notes);
    EXPECT_TRUE(notes.empty()) << notes.front();
}

TEST(SaveDamage, EntriesOfANewerVersionSurviveTheFirstStartAndResets) {
    // The root holds just two unknown entries and no slimes, so the world starts with its defaults
    // while the file still counts as undamaged.
    auto root = std::make_shared<nrbf::Map>();
    root->add("Future_Pets", nrbf::Value::int32(7));
    root->add("Future_Title", nrbf::Value::string("Slime Queen"));
    save_test::SaveWorld w;
    w.use_game_save_list();
    engine::Storage::write(save_file(), nrbf::encode(root));
    w.start();
    EXPECT_EQ(w.slime_names(), (std::vector<std::string>{"Starter Red", "Starter Clear"})); // defaults
    EXPECT_TRUE(w.loader->keptFile.empty());
    // The reset and the raised defaults event replace the known data; the unknown entries must
    // outlast both and reach the next save.
    w.loader->ResetData();
    w.events.LoadDefaults->Raise();
    w.loader->SaveToFile();
    const nrbf::Value saved = nrbf::decode(read_bytes(save_file()), SaveFile_Codec::DecodeOptions());
    ASSERT_NE(saved.map(), nullptr);
    ASSERT_NE(saved.map()->find("Future_Pets"), nullptr);
    EXPECT_EQ(saved.map()->find("Future_Pets")->as_int32(), 7);
    ASSERT_NE(saved.map()->find("Future_Title"), nullptr);
    EXPECT_EQ(*saved.map()->find("Future_Title")->string(), "Slime Queen");
    ASSERT_NE(saved.map()->find("Slimes"), nullptr);
}

TEST(SaveDamage, ASaveFileThatIsALinkStaysALinkAndItsTargetIsWritten) {
    save_test::SaveWorld w;
    w.use_game_save_list();
    // The link's text is relative, so it resolves against the folder that holds the link and must
    // name this same path. The target's folder is created but the target is not.
    const fs::path target = save_file().parent_path() / "elsewhere" / "real.save";
    fs::create_directories(target.parent_path());
    fs::create_symlink("elsewhere/real.save", save_file());
    w.start(); // a dangling link: a first start
    w.coins.Value(55);
    w.loader->SaveToFile();
    // symlink_status looks at the link itself, where status would follow it to the target.
    // Replacing the link by a regular file would fail here.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(save_file())));
    const nrbf::Value saved = nrbf::decode(read_bytes(target), SaveFile_Codec::DecodeOptions());
    ASSERT_NE(saved.map(), nullptr);
    const nrbf::Value* slimer = saved.map()->find("Slimer");
    ASSERT_TRUE(slimer && slimer->record());
    EXPECT_EQ(slimer->record()->find("Coins")->value.as_int32(), 55);
    // The temporary name is checked beside the target, not beside the link.
    EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
}

TEST(SaveDamage, AKeptCopyIsCreatedWholeAndNeverOverAnotherFile) {
    save_test::TempDataFolder folder;
    const fs::path copy = folder.file("SaveFile.damaged-1");
    const Bytes first{1, 2, 3}, second{4, 5};
    std::string error;
    ASSERT_TRUE(engine::Storage::write_new_atomic(copy, first, &error)) << error;
    // The second write must fail rather than replace, and the next checks show that the first
    // contents remain and the system's reason is passed on.
    EXPECT_FALSE(engine::Storage::write_new_atomic(copy, second, &error));
    EXPECT_NE(error.find("File exists"), std::string::npos) << error;
    EXPECT_EQ(read_bytes(copy), first);
    EXPECT_EQ(folder.listing(), "SaveFile.damaged-1"); // no temporary left behind
}

} // namespace
