// The save file's flows in a running scene: the load at start, the first-start defaults, saving on pause,
// quit and list changes, reset, and what happens with damaged files, wrong entries and failed writes.
#include "core/game_event_listener.h"
#include "data/load_and_save.h"
#include "data/nrbf/encoder.h"
#include "data/savefile_codec.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/storage.h"
#include "core/analytics.h"
#include "tests/data/nrbf_sample.h"
#include "tests/data/save_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using save_test::SaveWorld;

// Binary mode and stream buffer iterators keep every byte, including zeros and line ends. A file
// that cannot be opened gives an empty string, so a comparison of two files means something only
// once they are known to exist.
std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The stream closes on return, so the bytes can be read back at once.
void write_bytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

void write_entries(const fs::path& p, const nrbf::Value& root) {
    const auto bytes = nrbf::encode(root);
    write_bytes(p, std::string(bytes.begin(), bytes.end()));
}

// The material and the colour are plain names here; turning them into links to assets is left to
// the load.
std::shared_ptr<Data_Slime> slime_record(const std::string& name, const std::string& color) {
    auto s = std::make_shared<Data_Slime>();
    s->Name = name;
    s->Material = "Clear";
    s->ColorType = "Solid";
    s->Color1 = color;
    return s;
}

// With this record in the file, the load takes the first start as done and does not install the
// starter slimes.
std::shared_ptr<Data_Common> loaded_once() {
    auto c = std::make_shared<Data_Common>();
    c->GameLoadedOnce = true;
    return c;
}

bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(LoaderAndSaver, FirstStartInstallsTheDefaultsOnceAndTheNextPauseSavesThem) {
    SaveWorld w;
    Analytics_Recorder analytics;
    // These three start out opposite to what the load should leave, so every check below sees a
    // real change.
    w.coins.value = 99;
    w.soundIsOn.value = false;
    w.columnsIs2.value = true;
    w.start();
    EXPECT_TRUE(w.loader->loaded);
    EXPECT_FALSE(w.loader->loading);
    EXPECT_EQ(w.coins.value, 0); // reset: no entry
    EXPECT_TRUE(w.common.Data->GameLoadedOnce);
    EXPECT_TRUE(w.soundIsOn.value);
    EXPECT_TRUE(w.spinIsOn.value);
    EXPECT_FALSE(w.columnsIs2.value);
    EXPECT_EQ(w.maxItems.value, 250);
    EXPECT_EQ(w.slime_names(), (std::vector<std::string>{"Starter Red", "Starter Clear"}));
    for (Definition* d : w.slimes.definitions)
        EXPECT_FALSE(w.defaultSlimes.Contains(d)) << "a copy, not the starter";
    EXPECT_FALSE(w.errorWindow->windowShown);
    // A missing file is reported to analytics as a failed load, but the player sees no error
    // window.
    EXPECT_TRUE(contains(analytics.names(), "Load Failed - Dictionary Is Null"));
    EXPECT_TRUE(contains(analytics.names(), "Load Defaults"));
    // Nothing is written inside the load.
    EXPECT_EQ(w.folder.listing(), "");

    // Pausing is what triggers the save, and it leaves the one file with no temporary beside it.
    w.scene.set_paused(true);
    EXPECT_EQ(w.folder.listing(), "SaveFile");
    const std::string dump = w.file_dump();
    EXPECT_NE(dump.find("Name: string \"Starter Red\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("GameLoadedOnce: bool true"), std::string::npos);

    // The next start loads the file and installs nothing.
    const std::string bytes = read_bytes(w.folder.file("SaveFile"));
    // A second world with its own folder plays the next start; the bytes of the file are all that
    // passes between the two.
    SaveWorld next;
    write_bytes(next.folder.file("SaveFile"), bytes);
    // Made Since is not in the file, and it must be gone after the load: the saved list replaces
    // the current one instead of being merged into it.
    next.slimes.AddDefinition(next.new_slime("Made Since", &next.green), false);
    next.defaultSlimes.definitions.pop_back(); // a different starter list would show if installed again
    next.soundIsOn.value = false;
    next.maxItems.value = 0;
    next.start();
    EXPECT_EQ(next.slime_names(), (std::vector<std::string>{"Starter Red", "Starter Clear"}));
    // Every load ends with sound on and the storage limit applied, defaults or not.
    EXPECT_TRUE(next.soundIsOn.value);
    EXPECT_EQ(next.maxItems.value, 250);
    const auto* red = dynamic_cast<Definition_Slime*>(next.slimes.definitions[0].get());
    ASSERT_NE(red, nullptr);
    // The comparison is with the new world's own colour, so the name in the file was resolved to
    // an asset of this world.
    EXPECT_EQ(red->Slime_Color1, &next.red);
    EXPECT_EQ(red->Slime_Decoration_Groups.at(0).Type, &next.stars);
}

TEST(LoaderAndSaver, ListChangesSaveButNotDuringTheLoadOrAReset) {
    SaveWorld w;
    int saves = 0;
    // Counts the requests to save, not the writes, so the test can tell a refused save from one
    // that was never asked for.
    GameEvent_Listener::Create(w.scene.create_object("Save Counter"), w.events.SaveToFile, [&] { ++saves; });
    // Pausing and list changes inside the load write nothing.
    GameEvent_Listener::Create(w.scene.create_object("During Load"), w.events.LoadingWillComplete, [&] {
        // LoadingWillComplete is raised while the load still counts as running, so each of these
        // steps asks at a moment when saving must be held back.
        w.scene.set_paused(true);
        w.scene.set_paused(false);
        w.slimes.ForceReload();
    });
    w.start();
    EXPECT_GT(saves, 0); // asked for, and ignored
    EXPECT_EQ(w.folder.listing(), "");

    w.slimes.AddDefinition(w.new_slime("Pink", &w.red), true);
    EXPECT_EQ(w.folder.listing(), "SaveFile");
    EXPECT_NE(w.file_dump().find("\"Pink\""), std::string::npos);

    // Other list events do not save.
    fs::remove(w.folder.file("SaveFile"));
    // The file was removed just before, so any write by these two events would bring it back and
    // show in the listing.
    w.slimes.RaiseAdd();
    w.slimes.RaiseDelete(w.slimes.definitions[0]);
    EXPECT_EQ(w.folder.listing(), "");
    // A change of the gifts or videos does.
    w.videos.ForceReload();
    EXPECT_EQ(w.folder.listing(), "SaveFile");

    // During a reset the lists reload and nothing is written.
    fs::remove(w.folder.file("SaveFile"));
    // The reset is finished when Raise returns, so its results can be checked without running a
    // frame.
    w.events.ResetData->Raise();
    EXPECT_TRUE(w.slimes.definitions.empty());
    EXPECT_FALSE(w.common.Data->GameLoadedOnce);
    EXPECT_EQ(w.folder.listing(), "");
    // Quitting writes the reset state.
    w.scene.quit();
    // The reset cleared the flag, and the save on quitting is allowed again and stores it as
    // false.
    EXPECT_NE(w.file_dump().find("GameLoadedOnce: bool false"), std::string::npos);
}

TEST(LoaderAndSaver, ADamagedFileIsKeptAsideTheGameStartsFromDefaultsAndTheNextSaveSparesIt) {
    SaveWorld w;
    // The length is given because the text starts with a zero byte, which would end a plain C
    // string at once. Two control bytes and the seven letters make 9.
    const std::string garbage("\x00\x01garbage", 9);
    write_bytes(w.folder.file("SaveFile"), garbage);
    engine::LogCapture log;
    w.start();
    EXPECT_TRUE(log.contains("LOAD FROM FILE EXCEPTION"));
    ASSERT_FALSE(w.loader->keptFile.empty());
    EXPECT_EQ(read_bytes(w.loader->keptFile), garbage);
    // rfind with position 0 can match at the very front alone, so a result of 0 means the name
    // starts with this prefix.
    EXPECT_EQ(w.loader->keptFile.filename().string().rfind("SaveFile.damaged-", 0), 0u);
    EXPECT_TRUE(w.errorWindow->windowShown);
    // The message names the kept file, so the player can find it.
    EXPECT_NE(w.errorWindow->windowMessage.find(w.loader->keptFile.filename().string()), std::string::npos);
    EXPECT_TRUE(log.contains("SAVE ERROR: The save file could not be read."));
    EXPECT_EQ(w.slime_names(), (std::vector<std::string>{"Starter Red", "Starter Clear"}));

    w.scene.set_paused(true);
    EXPECT_NE(w.file_dump().find("Starter Red"), std::string::npos);
    // The save on pause wrote a new SaveFile and left the kept bytes as they were.
    EXPECT_EQ(read_bytes(w.loader->keptFile), garbage);
    EXPECT_EQ(w.folder.listing(), "SaveFile " + w.loader->keptFile.filename().string());

    // A file whose root is not the map is damaged too.
    SaveWorld other;
    // This file decodes without trouble, but its root is an array, so no entries can be looked up
    // by name.
    auto root = std::make_shared<nrbf::ObjectArray>();
    write_entries(other.folder.file("SaveFile"), root);
    other.start();
    EXPECT_FALSE(other.loader->keptFile.empty());
    EXPECT_TRUE(other.errorWindow->windowShown);
}

TEST(LoaderAndSaver, AFileThatCannotBeKeptIsNeverSavedOver) {
    engine::FakeClock clock;
    // The name of a kept file contains the clock's ticks, so a fixed clock lets the test work out
    // the names in advance and occupy them.
    clock.ticks = 638'000'000'000'000'000;
    engine::Clock::set_current(&clock);
    auto wrong_entry = std::make_shared<nrbf::Map>();
    // Int_Coins holds a number, so text under its name makes a wrong entry in a file that
    // otherwise decodes.
    wrong_entry->add("Int_Coins", nrbf::Value::string("lots"));
    wrong_entry->add("Common Variables", save_fields::record_to_nrbf(*loaded_once()));
    const auto wrong_bytes = nrbf::encode(wrong_entry);
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The two cases reach the keeping step by different ways, a move and a copy, and must end the
    // same when no name is free.
    for (const Case& c : std::vector<Case>{{"undecodable, to be moved aside", "not a save file"},
                                           {"a wrong entry, to be copied",
                                            std::string(wrong_bytes.begin(), wrong_bytes.end())}}) {
        SCOPED_TRACE(c.name);
        SaveWorld w;
        // Every name it could be kept under is taken.
        const std::string base = "SaveFile.damaged-" + std::to_string(clock.ticks);
        write_bytes(w.folder.file(base), "older");
        // The plain name and the suffixes 2 to 999 make 999 taken names, which uses up what the
        // loader tries.
        for (int n = 2; n < 1000; ++n)
            write_bytes(w.folder.file(base + "-" + std::to_string(n)), "older " + std::to_string(n));
        write_bytes(w.folder.file("SaveFile"), c.bytes);
        w.start();
        EXPECT_TRUE(w.loader->keptFile.empty());
        EXPECT_TRUE(w.errorWindow->windowShown);
        EXPECT_NE(w.errorWindow->windowMessage.find("it will not be saved over"), std::string::npos)
            << w.errorWindow->windowMessage;

        // Saves are refused, and said to be, whatever asks for them.
        const int shown = w.errorWindow->timesShown;
        // A list change, a pause and a quit each ask for one save, and each refusal shows the
        // window once, hence shown + 3.
        w.slimes.AddDefinition(w.new_slime("Pink", &w.red), true);
        w.scene.set_paused(true);
        w.scene.quit();
        EXPECT_EQ(w.errorWindow->timesShown, shown + 3);
        // The player's only copy of the data is still SaveFile itself, so its bytes must be
        // untouched after all three requests.
        EXPECT_EQ(read_bytes(w.folder.file("SaveFile")), c.bytes);
        // The last name tried must not be overwritten as a way out either.
        EXPECT_EQ(read_bytes(w.folder.file(base + "-999")), "older 999");
    }
    // The clock is a local of this test while the current clock is global, so it must be unset
    // before the local goes away.
    engine::Clock::set_current(nullptr);
}

TEST(LoaderAndSaver, AnEmptyFileIsLikeAMissingOneWithItsOwnTrace) {
    SaveWorld w;
    write_bytes(w.folder.file("SaveFile"), "");
    engine::LogCapture log;
    w.start();
    // The empty file must be the first error logged; the check leaves room for others after it.
    EXPECT_EQ(log.errors().front(), "LOAD FROM FILE ERROR: FILE LENGTH 0");
    EXPECT_FALSE(w.errorWindow->windowShown);
    // Zero bytes hold nothing worth keeping, so no copy is made and no window appears.
    EXPECT_TRUE(w.loader->keptFile.empty());
    EXPECT_EQ(w.slimes.Count(), 2);
}

TEST(LoaderAndSaver, AWrongEntryResetsItsObjectAloneAndACopyOfTheFileIsKept) {
    SaveWorld w;
    auto root = std::make_shared<nrbf::Map>();
    auto slimes = std::make_shared<nrbf::ObjectArray>();
    // The number at index 0 is not a record. Kept comes after it, which shows that reading goes on
    // past a bad element.
    slimes->items = {nrbf::Value::int32(7), save_fields::record_to_nrbf(*slime_record("Kept", "Blue"))};
    root->add("Slimes", slimes);
    root->add("Int_Coins", nrbf::Value::string("lots"));
    root->add("Bool_ViewerSpinIsOn", nrbf::Value::boolean(true));
    root->add("Common Variables", save_fields::record_to_nrbf(*loaded_once()));
    // No object in this world has this save id; the entry is there to be carried through the load
    // and the next save.
    root->add("Future Entry", nrbf::Value::int32(12));
    write_entries(w.folder.file("SaveFile"), root);
    // Starting from 5 tells a reset to 0 apart from a value that was merely left alone.
    w.coins.value = 5;
    engine::LogCapture log;
    w.start();
    EXPECT_TRUE(log.contains("SAVE DATA TYPE ERROR Int_Coins: expected Int32, got String"));
    EXPECT_EQ(w.coins.value, 0);
    EXPECT_TRUE(w.spinIsOn.value);
    EXPECT_EQ(w.slime_names(), std::vector<std::string>{"Kept"}); // the bad element alone is left out
    EXPECT_TRUE(w.common.Data->GameLoadedOnce);
    ASSERT_FALSE(w.loader->keptFile.empty());
    // The file is copied here, not moved: SaveFile is still in place with the same bytes.
    EXPECT_EQ(read_bytes(w.loader->keptFile), read_bytes(w.folder.file("SaveFile")));
    EXPECT_TRUE(w.errorWindow->windowShown);

    // The next save keeps the entry no object claims.
    w.coins.Value(3);
    // With a copy kept, saving is allowed again. The new file holds 3 where the text was, and the
    // unclaimed 12 comes back unchanged.
    w.scene.set_paused(true);
    const std::string dump = w.file_dump();
    EXPECT_NE(dump.find("[\"Future Entry\"] int 12"), std::string::npos) << dump;
    EXPECT_NE(dump.find("[\"Int_Coins\"] int 3"), std::string::npos) << dump;
}

// A list record the game has no template for would be gone after the next save: the file is copied first.
TEST(LoaderAndSaver, AListItemLeftOutKeepsACopyOfTheFile) {
    SaveWorld w;
    auto root = std::make_shared<nrbf::Map>();
    auto slimes = std::make_shared<nrbf::ObjectArray>();
    // The number is now second, and the log counts from zero, so it is reported as item 1.
    slimes->items = {save_fields::record_to_nrbf(*slime_record("Kept", "Blue")), nrbf::Value::int32(7)};
    root->add("Slimes", slimes);
    root->add("Common Variables", save_fields::record_to_nrbf(*loaded_once()));
    write_entries(w.folder.file("SaveFile"), root);
    engine::LogCapture log;
    w.start();
    EXPECT_EQ(w.slime_names(), std::vector<std::string>{"Kept"});
    EXPECT_TRUE(log.contains("LOAD FROM FILE ENTRY ERROR Slimes: item 1 has no template and was left out"));
    // Leaving out a single item is enough for a copy, even though every entry has the right type.
    ASSERT_FALSE(w.loader->keptFile.empty());
    EXPECT_EQ(read_bytes(w.loader->keptFile), read_bytes(w.folder.file("SaveFile")));
    EXPECT_TRUE(w.errorWindow->windowShown);
}

TEST(LoaderAndSaver, AFileWithEntriesButNoFirstStartFlagIsNotOverwrittenByDefaults) {
    SaveWorld w;
    auto root = std::make_shared<nrbf::Map>();
    auto slimes = std::make_shared<nrbf::ObjectArray>();
    slimes->items = {save_fields::record_to_nrbf(*slime_record("Mine", "Red"))};
    root->add("Slimes", slimes);
    // The file has Slimes but no Common Variables, so the flag stays false on loading and the
    // saved list alone shows that the game was played before.
    write_entries(w.folder.file("SaveFile"), root);
    w.start();
    EXPECT_EQ(w.slime_names(), std::vector<std::string>{"Mine"});
    // The load sets the flag itself, so the next save records the first start as done.
    EXPECT_TRUE(w.common.Data->GameLoadedOnce);
}

TEST(LoaderAndSaver, FailedWritesAreReported) {
    // With an earlier file its content must survive the failed save; without one, no partial file
    // may appear.
    for (const bool earlierFile : {true, false}) {
        SaveWorld w;
        Analytics_Recorder analytics;
        w.start();
        if (earlierFile)
            w.scene.set_paused(true);
        ASSERT_EQ(fs::exists(w.folder.file("SaveFile")), earlierFile);
        const std::string before = earlierFile ? read_bytes(w.folder.file("SaveFile")) : "";
        // A save writes SaveFile.tmp before it touches SaveFile. A directory of that name makes
        // the first step fail, so the real file is never reached.
        fs::create_directory(w.folder.file("SaveFile.tmp")); // the new file cannot be made
        w.slimes.AddDefinition(w.new_slime("Lost?", &w.red), true);
        EXPECT_TRUE(w.errorWindow->windowShown) << earlierFile;
        EXPECT_NE(w.errorWindow->windowMessage.find("SaveFile.tmp"), std::string::npos)
            << w.errorWindow->windowMessage;
        // One text goes to the event, the window and analytics, so the three reports can be
        // compared directly.
        EXPECT_EQ(w.events.SaveToFileError->Value(), w.errorWindow->windowMessage);
        const auto& entries = analytics.entries();
        const auto error = std::find_if(entries.begin(), entries.end(),
                                        [](const auto& e) { return e.event.name == "Save Error"; });
        // The iterator is dereferenced next, so a missing event has to stop the test.
        ASSERT_NE(error, entries.end());
        EXPECT_EQ(error->event.parameters, (Analytics_Parameters{{"Error", w.errorWindow->windowMessage}}));
        if (earlierFile)
            EXPECT_EQ(read_bytes(w.folder.file("SaveFile")), before);
        else
            EXPECT_FALSE(fs::exists(w.folder.file("SaveFile")));
    }
}

TEST(LoaderAndSaver, TwoObjectsWithOneSaveIdAbortTheSaveAndSaySo) {
    SaveWorld w;
    w.start();
    auto& twin = w.named<VariableInt>("Int_Coins Twin");
    // The asset is named differently, but the save id follows Name, so it now clashes with the
    // real coins.
    twin.Name = "Int_Coins";
    // Added after the start, so the clash is met by the save and not by the load.
    w.saveables.Items.push_back(&twin);
    w.scene.set_paused(true);
    // One clash stops the whole save before anything is written, since two values under one key
    // could not both be kept.
    EXPECT_EQ(w.folder.listing(), "");
    EXPECT_NE(w.errorWindow->windowMessage.find("Int_Coins"), std::string::npos);
}

TEST(LoaderAndSaver, LoadDefaultsLaterMarksThemInstalled) {
    SaveWorld w;
    w.start();
    w.slimes.Clear(true, false);
    w.slimes.AddDefinition(w.new_slime("Mine", &w.red), false);
    // The starters replace the list, so Mine is gone afterwards.
    w.events.LoadDefaults->Raise();
    EXPECT_EQ(w.slime_names(), (std::vector<std::string>{"Starter Red", "Starter Clear"}));
    // Written by the reload of the list, with the flag set: a later start keeps what is made from now on.
    EXPECT_TRUE(w.common.Data->GameLoadedOnce);
    w.scene.set_paused(true);
    EXPECT_NE(w.file_dump().find("GameLoadedOnce: bool true"), std::string::npos);
}

TEST(LoaderAndSaver, LoadFromFileRepeatsTheLoad) {
    SaveWorld w;
    w.start();
    w.coins.Value(40);
    w.scene.set_paused(true);
    // The file holds 40 and this 1 exists in memory alone, so getting 40 back proves that the file
    // was read again.
    w.coins.Value(1);
    w.events.LoadFromFile->Raise();
    EXPECT_EQ(w.coins.value, 40);
    EXPECT_TRUE(w.loader->loaded);
    // DeleteFile reports success and leaves the folder empty.
    EXPECT_TRUE(w.loader->DeleteFile());
    EXPECT_EQ(w.folder.listing(), "");
}

} // namespace
