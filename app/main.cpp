// The desktop shell: picks the backends, loads the assets, builds the scene and runs frames.
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/jobs/jobs.h"
#include "engine/scene/scene.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Options {
    bool headless = false;
    long frames = -1; // run until asked to stop
    std::string assets;
    std::string deep_link;
};

void print_help() {
    std::puts(
        "usage: plumbix [options] [plumbix://link]\n"
        "  --headless        run without a window\n"
        "  --frames N        run N frames, then quit\n"
        "  --assets DIR      folder of the authored assets\n"
        "  --help            show this text");
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "plumbix: %s needs a value\n", what);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            print_help();
            std::exit(0);
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            o.frames = std::strtol(next("--frames"), nullptr, 10);
        } else if (a == "--assets") {
            o.assets = next("--assets");
        } else if (!a.empty() && a[0] != '-') {
            o.deep_link = a;
        } else {
            std::fprintf(stderr, "plumbix: unknown option %s (see --help)\n", a.c_str());
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parse(argc, argv, opt)) return 2;

    engine::Jobs::configure(engine::Jobs::Mode::Parallel);
    engine::AssetDatabase assets;
    assets.load_folder(opt.assets.empty() ? engine::AssetDatabase::default_assets_folder() : std::filesystem::path(opt.assets));

    engine::Scene scene;
    if (opt.frames < 0) opt.frames = 600;
    engine::Log::info("Plumbix: running headless for " + std::to_string(opt.frames) + " frames");
    for (long f = 0; f < opt.frames && !scene.quit_requested(); ++f) scene.run_frame(1.0f / 60.0f);
    scene.quit();
    return 0;
}
