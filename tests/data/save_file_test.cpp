// The save file on disk: reading with its traces, atomic replacement, damaged files kept aside, failed
// writes reported, and a save interrupted by a kill at any moment.
#include "data/data_slime.h"
#include "data/load_and_save.h"
#include "data/nrbf/encoder.h"
#include "data/savefile_codec.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/storage.h"
#include "tests/data/nrbf_sample.h"
#include "tests/data/save_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Status = LoadAndSave::FileRead::Status;

// Truncates and writes directly, without the atomic path under test. The stream closes on return,
// so the bytes can be read back at once.
void write_bytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// Reads without text conversion. A file that cannot be opened gives an empty string.
std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A save root of n slimes, each named after tag.
nrbf::Value save_root(int n, const std::string& tag) {
    // The result depends on n and tag alone, so a test can call this again to get an equal graph
    // for comparison.
    SaveValue::Array slimes;
    for (int i = 0; i < n; ++i) {
        auto s = std::make_shared<Data_Slime>();
        s->Name = tag + " " + std::to_string(i);
        s->Material = "Glossy";
        s->Color1 = "Red " + std::to_string(i);
        // The number of decorations cycles through 0, 1, 2, 3, so records differ in shape as well
        // as text. Slime 6 gets two, with seeds 186 and 187.
        for (int g = 0; g < i % 4; ++g) {
            Data_Decoration& d = s->Decorations.emplace_back();
            d.Type = "Decoration " + std::to_string(g);
            d.Colors = {"Gold", tag};
            d.RandomSeed = i * 31 + g;
        }
        slimes.push_back(SaveValue::record(s));
    }
    // Goes through the codec as game data does, with n stored as the coins too, so graphs of
    // different size also differ outside the slimes.
    return SaveFile_Codec::ToNrbf(SaveFile_Codec::Entries{{"Slimes", SaveValue::array(std::move(slimes))},
                                                          {"Int_Coins", SaveValue::int32(n)}});
}

// Runs one table of bad files through ReadFile, then a good file, so that the statuses are shown
// to tell failure from success.
TEST(SaveFileRead, EachFailureHasItsTrace) {
    save_test::TempDataFolder folder;
    // Taken from the codec's own options, so the case for a file that is too large follows the
    // limit if it changes.
    const std::size_t limit = SaveFile_Codec::DecodeOptions().max_bytes;
    // make puts the bad file at the given path, or leaves the path empty for the case of a file
    // that does not exist.
    struct Case {
        std::string name;
        std::function<void(const fs::path&)> make;
        Status status;
        std::string trace; // start of the error line
    };
    const std::vector<Case> cases{
        {"missing", [](const fs::path&) {}, Status::Missing, "LOAD FROM FILE ERROR: FILE DOES NOT EXIST"},
        {"empty", [](const fs::path& p) { write_bytes(p, ""); }, Status::Empty,
         "LOAD FROM FILE ERROR: FILE LENGTH 0"},
        {"garbage", [](const fs::path& p) { write_bytes(p, "not a save file"); }, Status::Undecodable,
         "LOAD FROM FILE EXCEPTION "},
        {"cut short",
         [](const fs::path& p) {
             // Half of a valid file starts correctly and then ends early, unlike the garbage case,
             // which is wrong from its first bytes.
             const auto bytes = nrbf::encode(save_root(3, "A"));
             write_bytes(p, std::string(bytes.begin(),
                                        bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2)));
         },
         Status::Undecodable, "LOAD FROM FILE EXCEPTION "},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, Status::Unreadable,
         "LOAD FROM FILE EXCEPTION "},
        // Sparse: refused by its length, before anything is read.
        {"too large",
         [limit](const fs::path& p) {
             // The file must exist before it can be resized. One byte over the limit is the
             // smallest size that must be refused.
             write_bytes(p, "");
             fs::resize_file(p, limit + 1);
         },
         Status::Undecodable,
         "LOAD FROM FILE EXCEPTION the file is " + std::to_string(limit + 1) + " bytes, more than the limit of " +
             std::to_string(limit)},
    };
    for (const Case& c : cases) {
        const fs::path p = folder.file(c.name);
        c.make(p);
        // A new capture for each case, so the count of exactly one error belongs to this read.
        engine::LogCapture log;
        const LoadAndSave::FileRead r = LoadAndSave::ReadFile(p);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_TRUE(r.root.is_null()) << c.name;
        ASSERT_EQ(log.errors().size(), 1u) << c.name;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(log.errors()[0].rfind(c.trace, 0), 0u) << c.name << ": " << log.errors()[0];
        EXPECT_EQ(r.message, log.errors()[0]);
    }
    const fs::path good = folder.file("good");
    ASSERT_TRUE(LoadAndSave::SaveToFile(save_root(2, "A"), "good").empty());
    const LoadAndSave::FileRead r = LoadAndSave::ReadFile(good);
    EXPECT_EQ(r.status, Status::Read);
    // Compares the dumps because they show the contents of both graphs; a mismatch also prints
    // readable text.
    EXPECT_EQ(nrbf_test::canonical_dump(r.root), nrbf_test::canonical_dump(save_root(2, "A")));
}

// The second save is much smaller than the first, one slime after five, so bytes left over from
// the longer file would show up in the exact comparison.
TEST(SaveFileWrite, ReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    save_test::TempDataFolder folder;
    ASSERT_TRUE(LoadAndSave::SaveToFile(save_root(5, "A"), "SaveFile").empty());
    ASSERT_TRUE(LoadAndSave::SaveToFile(save_root(1, "B"), "SaveFile").empty());
    // The listing covers the whole folder, so a leftover temporary file under another name would
    // be noticed as well.
    EXPECT_EQ(folder.listing(), "SaveFile");
    const auto expected = nrbf::encode(save_root(1, "B"));
    EXPECT_EQ(read_bytes(folder.file("SaveFile")), std::string(expected.begin(), expected.end()));
    EXPECT_EQ(LoadAndSave::FilePath("SaveFile"), folder.file("SaveFile"));
    EXPECT_TRUE(LoadAndSave::DeleteFile("SaveFile"));
    EXPECT_EQ(folder.listing(), "");
}

// Checks a blocked save twice: with an earlier file, which must keep its bytes, and with none,
// where no partial file may appear.
TEST(SaveFileWrite, AFailedWriteIsReportedAndTheEarlierFileIsWhole) {
    save_test::TempDataFolder folder;
    ASSERT_TRUE(LoadAndSave::SaveToFile(save_root(3, "old"), "SaveFile").empty());
    const std::string before = read_bytes(folder.file("SaveFile"));
    // The temporary file cannot be made (a folder is in its way).
    fs::create_directory(folder.file("SaveFile.tmp"));
    const std::string failure = LoadAndSave::SaveToFile(save_root(3, "new"), "SaveFile");
    // SaveToFile returns the error text, and an empty string means success.
    EXPECT_NE(failure, "");
    EXPECT_EQ(read_bytes(folder.file("SaveFile")), before);

    // Without an earlier file too.
    fs::remove(folder.file("SaveFile"));
    // The folder still blocks the temporary name. A save that fell back to writing the final name
    // directly would succeed here and fail the test.
    EXPECT_NE(LoadAndSave::SaveToFile(save_root(3, "new"), "SaveFile"), "");
    EXPECT_FALSE(fs::exists(folder.file("SaveFile")));
}

TEST(SaveFileWrite, AnUnwritableFolderIsReported) {
    save_test::TempDataFolder folder;
    // The data folder replaced by a file: nothing can be created in it, whoever runs the test.
    const fs::path blocker = folder.file("blocked");
    write_bytes(blocker, "x");
    // Both kinds of save take their folder from this path, so both now point below a regular file.
    engine::Storage::set_persistent_data_path(blocker);
    const std::string failure = LoadAndSave::SaveToFile(save_root(1, "A"), "SaveFile");
    // The message must include the path, so a reader can tell which file could not be written.
    EXPECT_NE(failure.find("blocked/SaveFile"), std::string::npos) << failure;
    std::string error;
    EXPECT_FALSE(LoadAndSave::SaveBytesToFile({1, 2, 3}, "Snapshot.png", &error));
    EXPECT_NE(error, "");
}

TEST(SaveFileWrite, AGraphThatCannotBeEncodedIsReported) {
    save_test::TempDataFolder folder;
    auto bad = std::make_shared<nrbf::Record>();
    bad->class_name = "Data_Slime";
    // Adding the member does not compare the value with its declared type; the mismatch comes to
    // light when the graph is encoded.
    bad->add("Name", nrbf::MemberType::string(), nrbf::Value::int32(5)); // not a string
    auto root = std::make_shared<nrbf::Map>();
    root->add("Slime", bad);
    EXPECT_NE(LoadAndSave::SaveToFile(root, "SaveFile").find("cannot encode"), std::string::npos);
    // The failed encoding must leave no file, not even an empty one.
    EXPECT_FALSE(fs::exists(folder.file("SaveFile")));
}

// Checks the naming of files kept aside when several fall on the same clock time.
TEST(SaveFileDamaged, KeptAsideUnderAFreeName) {
    save_test::TempDataFolder folder;
    engine::FakeClock clock;
    // The clock stands still, so both files want the same name and the second must take the suffix
    // -2.
    clock.ticks = 638'000'000'000'000'000;
    engine::Clock::set_current(&clock);
    for (const std::string contents : {"first", "second"}) {
        write_bytes(folder.file("SaveFile"), contents);
        std::string error;
        const auto kept = LoadAndSave::KeepAside(folder.file("SaveFile"), &error);
        ASSERT_TRUE(kept) << error;
        EXPECT_EQ(read_bytes(*kept), contents);
    }
    // SaveFile is absent from the listing: keeping a file aside moves it, which is also why the
    // loop can write it anew.
    EXPECT_EQ(folder.listing(), "SaveFile.damaged-638000000000000000 SaveFile.damaged-638000000000000000-2");
    // KeepCopy writes the bytes it is given and does not need the original, which no longer exists
    // here. It continues the same numbering with -3.
    const auto copy = LoadAndSave::KeepCopy(folder.file("SaveFile"), {'a', 'b'}, nullptr);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->filename(), "SaveFile.damaged-638000000000000000-3");
    EXPECT_EQ(read_bytes(*copy), "ab");
    // The clock is a local object, so the global pointer to it is cleared before it goes out of
    // scope.
    engine::Clock::set_current(nullptr);
}

// A child process saves the two contents in turn, telling the parent after each save, until it is killed
// after a random number of saves and a random delay; the file it leaves must decode and hold one of the
// two contents whole.
TEST(SaveFileCrash, AKillAtAnyMomentOfASaveLeavesTheOldOrTheNewFile) {
    save_test::TempDataFolder folder;
    // The two contents differ in both size and tag, so a file cut short or mixed from both matches
    // neither dump.
    const nrbf::Value a = save_root(250, "A");
    const nrbf::Value b = save_root(180, "B");
    const std::string dumpA = nrbf_test::canonical_dump(a);
    const std::string dumpB = nrbf_test::canonical_dump(b);
    ASSERT_TRUE(LoadAndSave::SaveToFile(a, "SaveFile").empty());
    // The fixed seed repeats the same counts and delays on each run, though the exact moment of
    // the kill still depends on scheduling.
    std::mt19937 gen(20240229);
    int seen[2] = {0, 0};
    // The folder is carried over from round to round, so whatever a killed save leaves behind must
    // not stop the next round's saves.
    for (int round = 0; round < 40; ++round) {
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(done[0]);
            // The child starts with B and then alternates, so successive saves change the
            // contents.
            for (int i = 0;; ++i) {
                // Failures leave through _exit with distinct codes, so the child does not run the
                // test program's own cleanup, and the parent can tell a failed save from a failed
                // write to the pipe.
                if (!LoadAndSave::SaveToFile(i % 2 ? a : b, "SaveFile").empty())
                    ::_exit(3);
                const char tick = 1;
                if (::write(done[1], &tick, 1) != 1)
                    ::_exit(4);
            }
        }
        ::close(done[1]);
        // Let a few saves finish, then kill somewhere in a later one.
        const int saves = std::uniform_int_distribution<int>(0, 3)(gen);
        // Each read waits for one finished save. The parent has closed its own writing end, so if
        // the child dies early the read returns 0 and the test fails instead of hanging.
        char tick = 0;
        for (int i = 0; i < saves; ++i)
            ASSERT_EQ(::read(done[0], &tick, 1), 1);
        // Up to four milliseconds, so that the kill lands at varied points of a save or between
        // two. With zero saves awaited it may come before the first one ends.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(gen)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child to be gone ensures that nothing is still writing when the file is
        // read.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(done[0]);
        // A child that ended through one of its own exit codes was not killed, so the round would
        // prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself: " << status;
        const LoadAndSave::FileRead r = LoadAndSave::ReadFile(folder.file("SaveFile"));
        ASSERT_EQ(r.status, Status::Read) << "round " << round << ": " << r.message;
        const std::string dump = nrbf_test::canonical_dump(r.root);
        // Reading without an error is not enough: the whole contents must equal one of the two
        // graphs.
        ASSERT_TRUE(dump == dumpA || dump == dumpB) << "round " << round;
        // Counts which contents survived. The counts are recorded with the result and not checked,
        // since they depend on timing.
        ++seen[dump == dumpA ? 0 : 1];
    }
    ::testing::Test::RecordProperty("old_contents", seen[0]);
    ::testing::Test::RecordProperty("new_contents", seen[1]);
}

} // namespace
