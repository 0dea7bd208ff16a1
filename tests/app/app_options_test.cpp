// The shell's inputs: the --data and --demo-slimes options (parsed, listed by --help, pointing the
// persistent data folder) and the scripted touches of --touches.
#include "app/app_options.h"
#include "app/scripted_touches.h"

#include "engine/io/storage.h"
#include "engine/platform/touches.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The program name goes in front because the parser gets an argv as main does. The vector is a
// copy, so the case tables stay unchanged.
bool parse(std::vector<const char*> args, AppOptions& o, std::string& error) {
    args.insert(args.begin(), "plumbix");
    return parse_app_options(static_cast<int>(args.size()), args.data(), o, error);
}

// The last column is the expected folder when parsing succeeds and the exact error text when it
// fails. A missing value and an empty one are separate cases with different messages.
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
        // Fresh options for each case, so a folder parsed earlier cannot make a later case pass.
        AppOptions o;
        std::string error;
        EXPECT_EQ(parse(c.args, o, error), c.ok) << error;
        EXPECT_EQ(c.ok ? o.data : error, c.data_or_error);
    }
    EXPECT_NE(std::string(app_usage()).find("--data DIR"), std::string::npos);
}

TEST(ShellSizeOption, KeepsTheScreenWithinASaneRange) {
    struct Case {
        const char* size;
        bool ok;
        int width, height;
    };
    // Besides the 64 to 8192 range, the cases pin down the proportions: 8192x2048 and 256x1024,
    // both exactly 4 to 1, pass, while 4097x1024 is refused although each side is in range.
    // 99999999999 does not fit 32 bits and must be refused, not wrapped into some valid number.
    const Case cases[] = {
        {"540x960", true, 540, 960},   {"64x64", true, 64, 64},       {"8192x2048", true, 8192, 2048},
        {"256x1024", true, 256, 1024}, {"8192x20", false, 0, 0},      {"8192x1", false, 0, 0},
        {"20x8192", false, 0, 0},      {"63x100", false, 0, 0},       {"8193x4000", false, 0, 0},
        {"4097x1024", false, 0, 0},    {"0x0", false, 0, 0},          {"-540x960", false, 0, 0},
        {"540x", false, 0, 0},         {"99999999999x1", false, 0, 0},
    };
    for (const Case& c : cases) {
        AppOptions o;
        std::string error;
        EXPECT_EQ(parse({"--size", c.size}, o, error), c.ok) << c.size;
        if (c.ok) {
            EXPECT_EQ(o.width, c.width) << c.size;
            EXPECT_EQ(o.height, c.height) << c.size;
        } else {
            // A refusal has to state the rule and also repeat the text that was typed.
            EXPECT_NE(error.find("--size needs WIDTHxHEIGHT, each 64 to 8192"), std::string::npos) << error;
            EXPECT_NE(error.find(c.size), std::string::npos) << error;
        }
    }
}

TEST(ShellDataOption, PointsTheDataFolderAtAFolderItMakes) {
    // The process id keeps test runs going on at the same time apart; the removal below clears
    // what an aborted run with the same id left behind.
    const fs::path root = fs::temp_directory_path() / ("plumbix_data_option_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    // The stream is a temporary, so the file is written and closed by the end of this statement.
    std::ofstream(root / "a_file") << "x";
    std::string error;

    AppOptions o;
    // Neither level exists yet, so the call has to make the parent as well.
    o.data = (root / "new" / "nested").string();
    ASSERT_TRUE(apply_data_folder(o, error)) << error;
    EXPECT_TRUE(fs::is_directory(o.data));
    EXPECT_EQ(engine::Storage::path_of("SaveFile"), fs::path(o.data) / "SaveFile");

    // A file is no folder: refused, and the data folder stays where it was.
    o.data = (root / "a_file").string();
    EXPECT_FALSE(apply_data_folder(o, error));
    EXPECT_NE(error.find("a_file"), std::string::npos) << error;
    EXPECT_EQ(engine::Storage::path_of("SaveFile"), root / "new" / "nested" / "SaveFile");

    // The data path is shared by the whole process, so it is reset before its folder is deleted;
    // otherwise later tests would start with a path to a folder that is gone.
    engine::Storage::set_persistent_data_path({});
    fs::remove_all(root);
}

// The bounds 1 and 1000 are accepted, and 0 and 1001 just outside them refused. The last case has
// a valid count but also names a data folder, and that combination is refused.
TEST(ShellDemoOption, ACountInRangeAndNeverThePlayersSave) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
        long count;
    } cases[] = {
        {{"--demo-slimes", "250"}, true, 250},   {{"--demo-slimes", "1"}, true, 1},
        {{"--demo-slimes", "1000"}, true, 1000}, {{"--demo-slimes", "0"}, false, 0},
        {{"--demo-slimes", "1001"}, false, 0},   {{"--demo-slimes", "many"}, false, 0},
        {{"--demo-slimes"}, false, 0},           {{"--demo-slimes", "5", "--data", "/tmp/p"}, false, 0},
    };
    for (const Case& c : cases) {
        AppOptions o;
        std::string error;
        EXPECT_EQ(parse(c.args, o, error), c.ok) << c.args.size() << " " << error;
        if (c.ok)
            EXPECT_EQ(o.demoSlimes, c.count);
        else
            EXPECT_NE(error.find("--demo-slimes"), std::string::npos) << error;
    }
    EXPECT_NE(std::string(app_usage()).find("--demo-slimes N"), std::string::npos);

    // Each demo gets a new, empty folder of its own as the data folder.
    AppOptions o;
    o.demoSlimes = 3;
    fs::path first, second;
    std::string error;
    ASSERT_TRUE(apply_demo_folder(o, first, error)) << error;
    // The same options are applied twice on purpose: the second call must make another folder and
    // move the data path to it.
    ASSERT_TRUE(apply_demo_folder(o, second, error)) << error;
    EXPECT_NE(first, second);
    EXPECT_TRUE(fs::is_directory(second) && fs::is_empty(second));
    EXPECT_EQ(engine::Storage::path_of("SaveFile"), second / "SaveFile");
    engine::Storage::set_persistent_data_path({});
    // The folders outlive the calls that made them, so the test deletes both itself.
    fs::remove_all(first);
    fs::remove_all(second);
}

// Each line of the script is one frame. The first pair of numbers is the finger's position and the
// second is where its stroke began, in thousandths of a world unit: 1500 is read back as x 1.5.
TEST(ShellScriptedTouches, LinesBecomeThePlatformTouchesThatProduceThem) {
    const fs::path file =
        fs::temp_directory_path() / ("plumbix_script_" + std::to_string(::getpid()) + ".txt");
    std::ofstream(file) << "1000,0,1000,0\n"  // goes down
                           "1500,0,1000,0\n"  // moves
                           "1500,0,1000,0\n"  // held: keeps its stroke
                           "1500,0,1500,0\n"  // a zero stroke in place is a move
                           "\n";              // lifts
    engine::Scene scene;
    auto& camera = scene.create_object("Camera").add_component<engine::Camera>();
    camera.transform().local_position = {0, 0, -10};
    ScriptedTouches script;
    std::string error;
    ASSERT_TRUE(script.load(file, error)) << error;
    // Deleted before the first frame is applied, so the playback must work from what load has
    // read.
    fs::remove(file);

    using P = engine::TouchPhase;
    const P expected[] = {P::Began, P::Moved, P::Stationary, P::Moved, P::Ended};
    // Holds the screen position of the frame before; it is first compared at index 2, after two
    // frames have set it.
    glm::vec2 previous(0.0f);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        script.apply(i, camera);
        auto touches = engine::Touches::get();
        ASSERT_EQ(touches.size(), 1u);
        EXPECT_EQ(touches[0].finger_id, 0);
        EXPECT_EQ(touches[0].phase, expected[i]);
        // The camera stands at z -10, so a depth of 10 gives the point on the plane z 0, where the
        // script's positions lie.
        const glm::vec3 world = camera.screen_to_world_point(glm::vec3(touches[0].position, 10.0f));
        // Only the first frame is at 1.0. The lifting frame has an empty line and so no position
        // of its own, yet must still report 1.5.
        EXPECT_NEAR(world.x, i == 0 ? 1.0f : 1.5f, 1e-3f);
        // A held or lifted finger must repeat the last position exactly, not just within the
        // tolerance used above.
        if (expected[i] == P::Stationary || expected[i] == P::Ended) {
            EXPECT_EQ(touches[0].position, previous);
        }
        previous = touches[0].position;
    }
    // Index 5 is one past the last line: the lifted touch must be gone, not reported as ended
    // again.
    script.apply(std::size(expected), camera);
    EXPECT_EQ(engine::Touches::count(), 0);
    // Touches are shared by the whole process, so none may be left for the next test.
    engine::Touches::clear();
}

} // namespace
