// The shell's --data option: parsed, listed by --help, and pointing the persistent data folder.
#include "app/app_options.h"

#include "engine/io/storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

bool parse(std::vector<const char*> args, AppOptions& o, std::string& error) {
    args.insert(args.begin(), "plumbix");
    return parse_app_options(static_cast<int>(args.size()), args.data(), o, error);
}

TEST(ShellDataOption, ParsesAndRejectsWhatIsNoFolderName) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
        std::string data_or_error;
    };
    for (const Case& c : std::vector<Case>{
             {{}, true, ""},
             {{"--data", "/tmp/p"}, true, "/tmp/p"},
             {{"--headless", "--data", "rel/dir", "--frames", "3"}, true, "rel/dir"},
             {{"--data"}, false, "--data needs a value"},
             {{"--data", ""}, false, "--data needs a folder"},
         }) {
        AppOptions o;
        std::string error;
        EXPECT_EQ(parse(c.args, o, error), c.ok) << error;
        EXPECT_EQ(c.ok ? o.data : error, c.data_or_error);
    }
    EXPECT_NE(std::string(app_usage()).find("--data DIR"), std::string::npos);
}

TEST(ShellDataOption, PointsTheDataFolderAtAFolderItMakes) {
    const fs::path root = fs::temp_directory_path() / ("plumbix_data_option_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    std::ofstream(root / "a_file") << "x";
    std::string error;

    AppOptions o;
    o.data = (root / "new" / "nested").string();
    ASSERT_TRUE(apply_data_folder(o, error)) << error;
    EXPECT_TRUE(fs::is_directory(o.data));
    EXPECT_EQ(engine::Storage::path_of("SaveFile"), fs::path(o.data) / "SaveFile");

    // A file is no folder: refused, and the data folder stays where it was.
    o.data = (root / "a_file").string();
    EXPECT_FALSE(apply_data_folder(o, error));
    EXPECT_NE(error.find("a_file"), std::string::npos) << error;
    EXPECT_EQ(engine::Storage::path_of("SaveFile"), root / "new" / "nested" / "SaveFile");

    engine::Storage::set_persistent_data_path({});
    fs::remove_all(root);
}

} // namespace
