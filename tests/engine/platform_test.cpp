/*
 * Checks the clock, the random generator and the file storage, all reached through state that the
 * whole process shares: the current clock, the generator's state, the data folder, the sync
 * function and two environment variables. A test that replaces the clock, the folder, the sync
 * function or a variable puts it back or clears it at its end, so that later tests in the same
 * process do not inherit it. The storage tests work in temporary folders named after the process
 * id, which keeps parallel runs apart, and remove them when done.
 */
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/io/storage.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(Clock, TicksCountFromYearOne) {
    // 2000-01-01 00:00 is 630822816000000000 ticks.
    constexpr std::int64_t y2k = 630'822'816'000'000'000;
    // 946,684,800 is the number of seconds from 1970-01-01 to 2000-01-01, that is 10,957 days of
    // 86,400 seconds.
    EXPECT_EQ(engine::Clock::UnixEpochTicks + 946'684'800LL * engine::Clock::TicksPerSecond, y2k);
    std::int64_t now = engine::SystemClock().now_ticks();
    EXPECT_GT(now, y2k);
    engine::FakeClock fake;
    engine::Clock::set_current(&fake);
    fake.advance_seconds(1.5);
    // The fake clock starts at the Unix epoch with a tick count of zero; 1.5 s at 10,000,000 ticks
    // a second is 15,000,000.
    EXPECT_EQ(engine::Clock::current().now_ticks(), engine::Clock::UnixEpochTicks + 15'000'000);
    EXPECT_EQ(engine::Clock::current().tick_count_ms(), 1500u);
    fake.advance_seconds(-2.0); // set back: the tick count wraps
    EXPECT_EQ(engine::Clock::current().now_ticks(), engine::Clock::UnixEpochTicks - 5'000'000);
    // 1.5 s less 2 s is -500 ms, which as an unsigned 32-bit count is 2^32 - 500.
    EXPECT_EQ(engine::Clock::current().tick_count_ms(), 0xFFFFFFFFu - 499u);
    // The fake lives on this test's stack, so the shared pointer to it must be dropped before the
    // test returns.
    engine::Clock::set_current(nullptr);
}

TEST(Random, SeededSequencesRepeatAndStayInRange) {
    engine::Random::init_state(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(engine::Random::range(3, 7));
    engine::Random::init_state(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(engine::Random::range(3, 7), first[i]);
    for (int v : first) {
        EXPECT_GE(v, 3);
        // The upper bound is exclusive for integers: range(3, 7) gives 3 to 6. The float from
        // value() may reach 1.
        EXPECT_LT(v, 7);
    }
    // An empty range returns its lower bound.
    EXPECT_EQ(engine::Random::range(5, 5), 5);
    auto saved = engine::Random::state();
    float f = engine::Random::value();
    engine::Random::set_state(saved);
    EXPECT_EQ(engine::Random::value(), f);
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 1.0f);
}

TEST(Storage, CreateReadLengthDeleteAndAtomicReplace) {
    auto dir = std::filesystem::temp_directory_path() / ("plumbix_storage_" + std::to_string(::getpid()));
    engine::Storage::set_persistent_data_path(dir);
    auto file = engine::Storage::path_of("SaveFile");
    // Nothing in the test creates this folder, so the two calls above must have done so.
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_FALSE(engine::Storage::read(file).has_value());
    ASSERT_TRUE(engine::Storage::write(file, {1, 2, 3}));
    EXPECT_EQ(engine::Storage::length(file), 3u);
    std::string err;
    ASSERT_TRUE(engine::Storage::write_atomic(file, {9, 8}, &err)) << err;
    EXPECT_EQ(*engine::Storage::read(file), (std::vector<std::uint8_t>{9, 8}));
    EXPECT_FALSE(std::filesystem::exists(dir / "SaveFile.tmp"));
    // A write into a folder that does not exist fails and says so.
    EXPECT_FALSE(engine::Storage::write_atomic(dir / "missing" / "x", {1}, &err));
    EXPECT_FALSE(err.empty());
    EXPECT_TRUE(engine::Storage::remove(file));
    EXPECT_FALSE(engine::Storage::exists(file));
    // A folder where a file is expected is a failed read, not a crash.
    std::filesystem::create_directories(file);
    // Cleared first, so that the value checked below can only come from this read.
    errno = 0;
    EXPECT_FALSE(engine::Storage::read(file).has_value());
    EXPECT_EQ(errno, EISDIR);
    std::filesystem::remove_all(dir);
    engine::Storage::set_persistent_data_path({});
}

// The temporary file is synced once it holds every byte, before it replaces the target; a sync
// that fails is reported and leaves the old file whole.
int g_syncs = 0;
// -1 means that no size was measured.
long g_synced_size = -1;
// Takes the place of the real sync: it counts the call and notes how large the file is at that
// moment, then reports success.
int SyncSpy(int fd) {
    struct stat st {};
    ++g_syncs;
    g_synced_size = ::fstat(fd, &st) == 0 ? static_cast<long>(st.st_size) : -1;
    return 0;
}
int SyncFails(int fd) {
    // The spy runs first because its fstat call may change errno, which has to be EIO on return.
    SyncSpy(fd);
    errno = EIO;
    return -1;
}

TEST(Storage, AtomicReplaceSyncsTheWholeFileAndAFailedSyncKeepsTheOld) {
    auto dir = std::filesystem::temp_directory_path() / ("plumbix_storage_sync_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "SaveFile";
    // The parentheses matter: next is 5000 bytes of value 7, where braces would make a list of two
    // values.
    const std::vector<std::uint8_t> old = {1, 2, 3, 4}, next(5000, 7);
    ASSERT_TRUE(engine::Storage::write(file, old));
    // Installs the spy on construction and puts the earlier function back on destruction, also
    // when a failed ASSERT leaves the test early.
    struct Restore {
        engine::Storage::SyncFile saved = engine::Storage::set_sync_file(SyncSpy);
        ~Restore() { engine::Storage::set_sync_file(saved); }
    } restore;
    g_syncs = 0;
    std::string err;
    ASSERT_TRUE(engine::Storage::write_atomic(file, next, &err)) << err;
    EXPECT_EQ(g_syncs, 1);
    EXPECT_EQ(g_synced_size, 5000);
    EXPECT_EQ(*engine::Storage::read(file), next);

    // The successful replace above left the new bytes in place, so the old content is written
    // again before the failing run.
    ASSERT_TRUE(engine::Storage::write(file, old));
    engine::Storage::set_sync_file(SyncFails);
    g_syncs = 0;
    EXPECT_FALSE(engine::Storage::write_atomic(file, next, &err));
    EXPECT_EQ(g_syncs, 1);
    EXPECT_NE(err.find("cannot sync"), std::string::npos) << err;
    EXPECT_EQ(*engine::Storage::read(file), old);
    EXPECT_FALSE(std::filesystem::exists(dir / "SaveFile.tmp"));
    std::filesystem::remove_all(dir);
}

TEST(Storage, DataFolderIsTheXdgDataHomeWhenItIsAbsolute) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("plumbix_xdg_" + std::to_string(::getpid()));
    // Copies the value, since a later setenv may invalidate the pointer from getenv. An empty
    // optional means unset, which differs from set but empty.
    auto saved = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const std::optional<std::string> old_home = saved("HOME"), old_xdg = saved("XDG_DATA_HOME");
    engine::Storage::set_persistent_data_path({});
    ::setenv("HOME", (root / "home").c_str(), 1);
    struct Case {
        std::string xdg;
        fs::path expected;
    };
    // A relative and an empty XDG_DATA_HOME both fall back to .local/share under HOME.
    const Case cases[] = {
        {(root / "xdg").string(), root / "xdg" / "plumbix"},
        {"relative/xdg", root / "home" / ".local" / "share" / "plumbix"},
        {"", root / "home" / ".local" / "share" / "plumbix"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg);
        ::setenv("XDG_DATA_HOME", c.xdg.c_str(), 1);
        // The variable changes on each pass, so the folder must be worked out afresh and not
        // remembered from the previous case.
        EXPECT_EQ(engine::Storage::persistent_data_path(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
    EXPECT_FALSE(fs::exists("relative")) << "nothing made under the working folder";
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v) ::setenv(name, v->c_str(), 1);
        else ::unsetenv(name);
    };
    restore("HOME", old_home);
    restore("XDG_DATA_HOME", old_xdg);
    fs::remove_all(root);
}

} // namespace
