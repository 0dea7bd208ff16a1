// End to end: the desktop shell, headless, presses and drags a scripted finger across the slime
// sheet; the frame it writes differs from the untouched one along the stroke and nowhere far
// from it, and the vertex dump repeats exactly from run to run.
#include "render_test_support.h"

#include "engine/render/png_codec.h"

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Fails in CI, skips elsewhere, when the shell was not built (it is not a dependency of this
// test, so that engine tests build while game folders are half-written).
#ifdef PLUMBIX_APP_PATH
const char* const kApp = PLUMBIX_APP_PATH;
#else
const char* const kApp = "";
#endif

struct AppRun : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("plumbix_app_test_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int run(const std::string& args) {
        // The save file goes to the test's folder, never to the user's.
        std::string cmd = std::string("'") + kApp + "' --headless --data '" + (dir / "data").string() + "' " +
                          args + " > '" + (dir / "log.txt").string() + "' 2>&1";
        int status = std::system(cmd.c_str());
        // Under the sanitizers the leak check runs when the child exits. Should the checker itself
        // fail there (its tracer can crash on a process with many threads), that says nothing of the
        // shell: the run is repeated once. Leaks it finds are reported with another message and fail.
        if (status != 0 && log().find("LeakSanitizer has encountered a fatal error") != std::string::npos) {
            std::cerr << "the leak checker failed in the child; running it again\n";
            status = std::system(cmd.c_str());
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string log() const {
        std::ifstream f(dir / "log.txt");
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    std::string read(const fs::path& p) const {
        std::ifstream f(p, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
};

float distance_to_segment(glm::vec2 q, glm::vec2 a, glm::vec2 b) {
    glm::vec2 d = b - a;
    float t = glm::clamp(glm::dot(q - a, d) / glm::dot(d, d), 0.0f, 1.0f);
    return glm::length(q - (a + d * t));
}

TEST_F(AppRun, ScriptedDragDentsTheSheetAlongItsPath) {
    if (!fs::exists(kApp)) {
        if (std::getenv("CI")) FAIL() << "the plumbix shell is not built: " << kApp;
        GTEST_SKIP() << "the plumbix shell is not built";
    }
    PLUMBIX_REQUIRE_OFFSCREEN(probe, 4, 4, engine::EglOffscreen::Api::DesktopGl);
    probe.reset();
    ASSERT_EQ(run("--help"), 0);
    ASSERT_NE(log().find("--vertices OUT"), std::string::npos) << kApp << " is out of date: rebuild it\n" << log();

    // Press at a, drag to b over 30 frames, one recorded frame per line (thousandths of a unit).
    const glm::vec2 a(-1.0f, -1.0f), b(1.0f, 1.5f);
    {
        std::ofstream f(dir / "drag.txt");
        glm::ivec2 last(0);
        for (int k = 0; k <= 30; ++k) {
            glm::vec2 p = a + (b - a) * (k / 30.0f);
            glm::ivec2 cur(std::lround(p.x * 1000), std::lround(p.y * 1000));
            if (k == 0) last = cur;
            f << cur.x << ',' << cur.y << ',' << last.x << ',' << last.y << '\n';
            last = cur;
        }
    }
    const std::string common = "--play --frames 31 --size 180x320 ";
    const std::string touches = "--touches '" + (dir / "drag.txt").string() + "' ";
    ASSERT_EQ(run(common + touches + "--png '" + (dir / "drag.png").string() + "' --vertices '" +
                  (dir / "v1.txt").string() + "'"),
              0)
        << log();
    ASSERT_EQ(run(common + "--png '" + (dir / "flat.png").string() + "'"), 0) << log();
    ASSERT_EQ(run(common + touches + "--vertices '" + (dir / "v2.txt").string() + "'"), 0) << log();

    engine::PngImage drag, flat;
    std::string error;
    ASSERT_TRUE(engine::PngCodec::read_file(dir / "drag.png", drag, &error)) << error;
    ASSERT_TRUE(engine::PngCodec::read_file(dir / "flat.png", flat, &error)) << error;
    ASSERT_EQ(drag.width, 180);
    ASSERT_EQ(drag.height, 320);

    // The shell's game camera: orthographic, half-height 5, on the world's z axis.
    const float half_h = 5.0f, half_w = half_h * 180.0f / 320.0f;
    int near_total = 0, near_changed = 0, far_total = 0, far_changed = 0;
    for (int y = 0; y < drag.height; ++y)
        for (int x = 0; x < drag.width; ++x) {
            glm::vec2 w(((x + 0.5f) / drag.width * 2 - 1) * half_w, ((y + 0.5f) / drag.height * 2 - 1) * half_h);
            float d = distance_to_segment(w, a, b);
            int diff = render_test::pixel_difference(drag.rgba, flat.rgba, std::size_t(y) * drag.width + x);
            if (d > 0.1f && d < 0.6f) near_total++, near_changed += diff > 12;
            // Decorations ride the sheet, whose last sub-pixel motion reaches about 2.5: the edge of one
            // there shows a decoration's width (up to 0.5) further out.
            if (d > 3.0f) far_total++, far_changed += diff > 2;
        }
    EXPECT_GT(near_changed, near_total / 2) << near_changed << " of " << near_total << " pixels near the stroke";
    EXPECT_EQ(far_changed, 0) << "of " << far_total << " pixels far from the stroke";

    // Vertex dumps: every line three numbers, the dent along +z, and identical across runs.
    const std::string v1 = read(dir / "v1.txt"), v2 = read(dir / "v2.txt");
    ASSERT_FALSE(v1.empty());
    EXPECT_EQ(v1, v2) << "two runs of the same script give the same sheet";
    std::istringstream in(v1);
    float x, y, z, deepest = 0;
    std::size_t lines = 0;
    while (in >> x >> y >> z) ++lines, deepest = std::max(deepest, z);
    EXPECT_EQ(lines, static_cast<std::size_t>(std::count(v1.begin(), v1.end(), '\n')));
    EXPECT_GT(deepest, 0.05f) << "the finger pushed the sheet away from the camera";
}

// A live run with touches, recorded, and the replay of its recording end on the same sheet; the
// recording holds one frame per frame run, as the play loop saw it.
TEST_F(AppRun, RecordedPlayReplaysExactly) {
    if (!fs::exists(kApp)) {
        if (std::getenv("CI")) FAIL() << "the plumbix shell is not built: " << kApp;
        GTEST_SKIP() << "the plumbix shell is not built";
    }
    PLUMBIX_REQUIRE_OFFSCREEN(probe, 4, 4, engine::EglOffscreen::Api::DesktopGl);
    probe.reset();
    {
        std::ofstream f(dir / "play.txt");
        for (int k = 0; k < 40; ++k) {
            if (k >= 4 && k < 30) f << (-900 + 40 * k) << ',' << (-1200 + 70 * k) << ",0,0";
            if (k >= 12 && k < 24) f << ',' << (800 - 30 * k) << ',' << (1500 - 20 * k) << ",0,0";
            f << '\n';
        }
    }
    // On the play screen: the collection in front of the sheet takes fingers for its grid.
    const std::string common = "--frames 50 --size 180x320 --play ";
    const std::string rec = (dir / "rec.txt").string();
    ASSERT_EQ(run(common + "--touches '" + (dir / "play.txt").string() + "' --record '" + rec + "' --vertices '" +
                  (dir / "live.txt").string() + "'"),
              0)
        << log();
    ASSERT_EQ(run(common + "--replay '" + rec + "' --vertices '" + (dir / "replay.txt").string() + "'"), 0) << log();
    ASSERT_EQ(run(common + "--vertices '" + (dir / "rest.txt").string() + "'"), 0) << log();
    const std::string recording = read(rec), live = read(dir / "live.txt");
    EXPECT_EQ(std::count(recording.begin(), recording.end(), '\n'), 50);
    EXPECT_NE(live, read(dir / "rest.txt")) << "the play deformed the sheet";
    EXPECT_EQ(live, read(dir / "replay.txt")) << "the replay ends on the live run's sheet";
}

TEST_F(AppRun, BadCommandLinesAndScriptsAreRefusedClearly) {
    if (!fs::exists(kApp)) {
        if (std::getenv("CI")) FAIL() << "the plumbix shell is not built: " << kApp;
        GTEST_SKIP() << "the plumbix shell is not built";
    }
    {
        std::ofstream f(dir / "bad.txt");
        f << "1000,0,1000,0\n12,x4,0,0\n";
    }
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {"--frames", "--frames needs a value"},
        {"--frames -3", "--frames needs a count"},
        {"--size 100", "--size needs WIDTHxHEIGHT"},
        {"--wobble", "unknown option --wobble"},
        {"--touches '" + (dir / "missing.txt").string() + "'", "cannot be read"},
        {"--touches '" + (dir / "bad.txt").string() + "'", "bad.txt:2: \"x4\" is not a 32-bit integer"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), 2) << c.args;
        EXPECT_NE(log().find(c.message), std::string::npos) << c.args << "\n" << log();
    }
    EXPECT_EQ(run("--help"), 0);
    EXPECT_NE(log().find("--vertices OUT"), std::string::npos);
}

} // namespace
