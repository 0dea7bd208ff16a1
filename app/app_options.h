#pragma once
// Command line of the desktop shell (the game itself reads none).
#include <filesystem>
#include <string>

struct AppOptions {
    bool headless = false;
    long frames = -1; // -1: until the window closes (headless: 60)
    std::string touches;
    std::string record;
    std::string replay;
    std::string png;
    std::string walk; // headless: the folder of the scripted walk's pictures
    std::string vertices;
    std::string assets;
    std::string data; // the persistent data folder; empty: the per-user folder
    // --size: each side MinSide to MaxSide pixels, neither more than MaxAspect times the other.
    static constexpr long MinSide = 64, MaxSide = 8192, MaxAspect = 4;
    static constexpr long MaxDemoSlimes = 1000;
    int width = 540;
    int height = 960;
    bool play = false; // open on the play screen instead of the collection
    bool morph = false; // play the morphing harness's shipping animation from the first frame
    long demoSlimes = 0; // above 0: a collection of that many made slimes, in a temporary data folder
    bool showcase = false;
    bool help = false;
};

// False with error filled on a bad command line.
bool parse_app_options(int argc, const char* const* argv, AppOptions& out, std::string& error);
const char* app_usage();
// Points the persistent data folder at opt.data (made when missing); nothing when it is empty. False
// with error filled when the folder cannot be made or is not a folder.
bool apply_data_folder(const AppOptions& opt, std::string& error);

// With --demo-slimes: a new, empty temporary data folder becomes the persistent data folder (the
// player's own save is neither read nor written); its path is in folder. Nothing otherwise.
bool apply_demo_folder(const AppOptions& opt, std::filesystem::path& folder, std::string& error);
