// Interop with the .NET binary serializer (Mono), through tests/data/interop/SaveInterop.cs.
#include "data/nrbf/decoder.h"
#include "data/nrbf/encoder.h"
#include "engine/io/storage.h"
#include "tests/data/mono_interop.h"
#include "tests/data/nrbf_sample.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Missing files read as empty: the byte comparisons then fail with the sizes.
std::vector<std::uint8_t> read_file(const fs::path& path) { return engine::Storage::read(path).value_or(std::vector<std::uint8_t>{}); }

using mono_interop::Output;

// Gives each test a command and a scratch directory of its own. When Mono is missing, SetUp ends
// before the directory is made and the test body does not run.
class MonoInterop : public ::testing::Test {
protected:
    void SetUp() override {
        command_ = mono_interop::Command();
        if (command_.empty()) {
            if (std::getenv("CI"))
                FAIL() << mono_interop::kMissing;
            GTEST_SKIP() << mono_interop::kMissing;
        }
        // The process id and the test name keep tests that run at the same time out of each
        // other's files.
        dir_ = fs::temp_directory_path() / ("plumbix_nrbf_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // TearDown also runs after a skipped or failed SetUp, when dir_ is still empty. The error
        // code keeps a failed removal from throwing.
        if (!dir_.empty())
            fs::remove_all(dir_, ec);
    }

    // The arguments pass through the shell, so callers put paths in single quotes. The output
    // includes standard error, so a warning from Mono would break the dump comparisons.
    Output mono(const std::string& args) const { return mono_interop::Run(command_ + " " + args); }

    static nrbf::DecodeOptions options() {
        nrbf::DecodeOptions o;
        o.record_classes = nrbf_test::sample_classes();
        return o;
    }

    std::string command_;
    fs::path dir_;
};

TEST_F(MonoInterop, MonoFileLoadsFieldForFieldAndReencodesToTheSameBytes) {
    const fs::path file = dir_ / "mono.save";
    const Output written = mono("write '" + file.string() + "'");
    ASSERT_EQ(written.status, 0) << written.out;
    // The program prints its own view of the sample, so the decoded file is checked against Mono's
    // fields and not just against this encoder.
    const Output expected = mono("dump-sample");
    ASSERT_EQ(expected.status, 0) << expected.out;

    const auto bytes = read_file(file);
    const nrbf::Value root = nrbf::decode(bytes, options());
    EXPECT_EQ(nrbf_test::canonical_dump(root), expected.out);
    // The decoded graph keeps Mono's object sharing, so writing it back gives Mono's bytes.
    EXPECT_EQ(nrbf::encode(root, {.share_equal_strings = false}), bytes);
}

TEST_F(MonoInterop, GraphBuiltHereEncodesToMonosBytes) {
    const fs::path file = dir_ / "mono.save";
    ASSERT_EQ(mono("write '" + file.string() + "'").status, 0);
    const auto ours = nrbf::encode(nrbf_test::interop_sample());
    const auto theirs = read_file(file);
    // Equal sizes are required first so that the loop can index both files.
    ASSERT_EQ(ours.size(), theirs.size());
    // A fatal check stops at the first differing byte, since one early difference usually shifts
    // or changes much of what follows.
    for (std::size_t i = 0; i < ours.size(); ++i)
        ASSERT_EQ(ours[i], theirs[i]) << "first difference at byte " << i;
}

TEST_F(MonoInterop, MonoLoadsOurFileFieldForField) {
    const nrbf::Value sample = nrbf_test::interop_sample();
    // Sharing equal strings changes the bytes but not the field values, so Mono must print the
    // same dump for both files.
    for (const bool shared : {true, false}) {
        const fs::path file = dir_ / (shared ? "shared.save" : "unshared.save");
        ASSERT_TRUE(engine::Storage::write(file, nrbf::encode(sample, {.share_equal_strings = shared})));
        const Output loaded = mono("read '" + file.string() + "'");
        ASSERT_EQ(loaded.status, 0) << loaded.out;
        EXPECT_EQ(loaded.out, nrbf_test::canonical_dump(sample))
            << (shared ? "shared strings" : "unshared strings");
    }
}

TEST_F(MonoInterop, SmallMonoFilesRoundTrip) {
    const fs::path seeds = dir_ / "seeds";
    ASSERT_EQ(mono("seeds '" + seeds.string() + "'").status, 0);
    int count = 0;
    for (const auto& entry : fs::directory_iterator(seeds)) {
        const auto bytes = read_file(entry.path());
        // Strings are not merged by value, because that would replace separate equal strings in
        // Mono's file with references and change the bytes.
        EXPECT_EQ(nrbf::encode(nrbf::decode(bytes, options()), {.share_equal_strings = false}), bytes)
            << entry.path().filename();
        ++count;
    }
    // Without a minimum count, an empty seeds directory would pass with nothing checked.
    EXPECT_GE(count, 4);
}

} // namespace
