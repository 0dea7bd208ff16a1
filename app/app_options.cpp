/*
 * Turns the command line into an AppOptions and, where asked, moves the engine's persistent data
 * to another folder. main calls parse_app_options first; the two apply functions then act on what
 * it accepted. Parsing refuses --data together with --demo-slimes, so at most one of them sets the
 * storage path in a run. Each of the three reports failure by returning false with a message in
 * error, which main prints before it exits with status 2.
 */
#include "app_options.h"

#include "engine/io/storage.h"

#include <charconv>
#include <chrono>
#include <filesystem>
#include <string_view>

namespace {
// The whole text must be one decimal number. "60" gives 60, while "60x" stops before its end and
// is refused, as are an empty text and a number too large for long. from_chars takes a minus sign
// but no leading space or plus, so callers check the range themselves.
bool to_long(std::string_view s, long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
} // namespace

// The limits and defaults in this text are typed by hand. A change to MaxDemoSlimes, MinSide,
// MaxSide, MaxAspect or the default width and height in AppOptions has to be repeated here.
const char* app_usage() {
    return "usage: plumbix [options]\n"
           "  --headless        render offscreen (EGL, no display needed) instead of a window\n"
           "  --frames N        run N frames, then quit (headless default: 60)\n"
           "  --touches FILE    scripted live touches: one recorded frame per line, four comma-separated\n"
           "                    integers per finger (world x, y now and one frame before, in thousandths)\n"
           "  --record FILE     record the play from the first frame (at most 600 frames) and write it\n"
           "                    to FILE at the end, one frame per line (the --touches format)\n"
           "  --replay FILE     play a recording back from the first frame; live touches are ignored\n"
           "                    until it ends. With --record or --replay a window steps 1/60 s a frame,\n"
           "                    as --headless does, so that a replay is exact\n"
           "  --png OUT         write the last frame as a PNG\n"
           "  --walk DIR        headless: walk through every screen, one PNG each in DIR\n"
           "  --demo-slimes N   open the collection with N made slimes (1 to 1000) to try its grid; the\n"
           "                    run keeps its save in a temporary folder, removed at the end, and never\n"
           "                    reads or writes your own save (cannot be combined with --data)\n"
           "  --play            open on the play screen (reached from the collection) instead of the "
           "collection\n"
           "  --morph           play the shipping animation from the first frame: the slime rolls into a\n"
           "                    ball, its decorations pushed in, and springs back at the end (about 2.2 s;\n"
           "                    with --png and --frames N the picture of frame N). In a window the M key\n"
           "                    plays it at any time\n"
           "  --vertices OUT    write the sheet's vertex positions after the last frame, one \"x y z\" a "
           "line\n"
           "  --size WxH        window or offscreen size in pixels (default 540x960), each side 64 to 8192,\n"
           "                    neither more than 4 times the other\n"
           "  --assets DIR      folder of the authored assets\n"
           "  --data DIR        folder of the save file \"SaveFile\" (created when missing; default: the\n"
           "                    per-user data folder, $XDG_DATA_HOME/plumbix or ~/.local/share/plumbix)\n"
           "  --showcase        the engine showcase instead of the game: panels, labels in Latin and\n"
           "                    Chinese, a text field, a list, a jelly, sparkles and falling coins (with\n"
           "                    --headless a scripted pointer and typing drive it; --png, --frames, --size\n"
           "                    apply)\n"
           "  --help            show this text\n";
}

// Options that are not given keep the values already in o. A repeated option overwrites the
// earlier one, so "--frames 5 --frames 9" runs 9 frames. On failure o may be partly filled and
// should not be used.
bool parse_app_options(int argc, const char* const* argv, AppOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the word after the option and moves i onto it, so the loop does not read it again
        // as an option. The word is taken as it stands, even when it begins with a dash; only the
        // end of the command line counts as a missing value.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        // Parsing goes on after this, so a later mistake still makes the whole command line fail.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--showcase") {
            o.showcase = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            if (!value(v))
                return false;
            // The sign is checked because -1 is the internal mark for "no count given" and must
            // not come from the user. 0 is accepted.
            if (!to_long(v, o.frames) || o.frames < 0)
                return error = "--frames needs a count, not \"" + v + "\"", false;
        } else if (a == "--touches") {
            if (!value(o.touches))
                return false;
        } else if (a == "--record") {
            if (!value(o.record))
                return false;
        } else if (a == "--replay") {
            if (!value(o.replay))
                return false;
        } else if (a == "--png") {
            if (!value(o.png))
                return false;
        } else if (a == "--demo-slimes") {
            if (!value(v))
                return false;
            if (!to_long(v, o.demoSlimes) || o.demoSlimes < 1 || o.demoSlimes > AppOptions::MaxDemoSlimes)
                return error = "--demo-slimes needs a count from 1 to " +
                               std::to_string(AppOptions::MaxDemoSlimes) + ", not \"" + v + "\"",
                       false;
        } else if (a == "--play") {
            o.play = true;
        } else if (a == "--morph") {
            o.morph = true;
        } else if (a == "--walk") {
            if (!value(o.walk))
                return false;
        } else if (a == "--vertices") {
            if (!value(o.vertices))
                return false;
        } else if (a == "--assets") {
            if (!value(o.assets))
                return false;
        } else if (a == "--data") {
            if (!value(o.data))
                return false;
            // An empty folder name would look to apply_data_folder as if the option had not been
            // given, so it is refused here.
            if (o.data.empty())
                return error = "--data needs a folder", false;
        } else if (a == "--size") {
            if (!value(v))
                return false;
            // "540x960" splits at index 3 into 540 and 960. In "540x960x2" the second part is
            // "960x2", which to_long refuses. The tests run left to right: the missing x is ruled
            // out before x is used as an index, and both sides are known to be at most 8192 before
            // they are multiplied. 64x8192 passes the side limits but fails the aspect, as 8192 is
            // more than 4 * 64 = 256.
            auto x = v.find('x');
            long w = 0, h = 0;
            // The sheet follows the screen's aspect: a sane range keeps it a sheet, not a strip.
            if (x == std::string::npos || !to_long(std::string_view(v).substr(0, x), w) ||
                !to_long(std::string_view(v).substr(x + 1), h) || w < AppOptions::MinSide ||
                h < AppOptions::MinSide || w > AppOptions::MaxSide || h > AppOptions::MaxSide ||
                w > AppOptions::MaxAspect * h || h > AppOptions::MaxAspect * w)
                return error = "--size needs WIDTHxHEIGHT, each " + std::to_string(AppOptions::MinSide) +
                               " to " + std::to_string(AppOptions::MaxSide) + " and neither more than " +
                               std::to_string(AppOptions::MaxAspect) + " times the other, not \"" + v + "\"",
                       false;
            // The range check above makes both values fit an int.
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else {
            error = "unknown option " + std::string(a);
            return false;
        }
    }
    // Pairs are checked after the loop, so the order of the options does not matter.
    if (!o.record.empty() && !o.replay.empty())
        return error = "--record and --replay cannot be combined", false;
    if (o.demoSlimes > 0 && !o.data.empty())
        return error = "--demo-slimes and --data cannot be combined: the demo keeps its own temporary save",
               false;
    return true;
}

// The path is made absolute first, so a later change of the working directory cannot move the
// save. Storage is told about the folder only once it is known to exist.
bool apply_data_folder(const AppOptions& opt, std::string& error) {
    if (opt.data.empty())
        return true;
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = fs::absolute(opt.data, ec);
    if (!ec)
        fs::create_directories(folder, ec);
    // A folder that already exists is no error for create_directories. The is_directory call runs
    // only when ec is clear, and the system's reason is added to the message only when there is
    // one.
    if (ec || !fs::is_directory(folder)) {
        error = "--data " + opt.data + ": not a folder" + (ec ? " (" + ec.message() + ")" : std::string());
        return false;
    }
    engine::Storage::set_persistent_data_path(folder);
    return true;
}

// The folder argument is set only after this function has made the directory itself. That matters
// because main deletes the path with all its contents at the end of the run, and leaves the disk
// alone when the path is empty.
bool apply_demo_folder(const AppOptions& opt, std::filesystem::path& folder, std::string& error) {
    if (opt.demoSlimes <= 0)
        return true;
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    // A folder of its own that did not exist before: create_directory reports whether it made it.
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // A name that is already taken makes create_directory return false without an error, and the
    // next attempt changes the last number, from "...-0" to "...-1" and so on up to 99. A real
    // error, such as a folder that cannot be written, sets ec and ends the loop at once, as does a
    // failed search for the temporary folder.
    for (int attempt = 0; !ec && attempt < 100; ++attempt) {
        const fs::path candidate =
            base / ("plumbix-demo-" + std::to_string(stamp) + "-" + std::to_string(attempt));
        if (fs::create_directory(candidate, ec) && !ec) {
            folder = candidate;
            engine::Storage::set_persistent_data_path(folder);
            return true;
        }
    }
    error =
        "--demo-slimes: no temporary folder could be made" + (ec ? " (" + ec.message() + ")" : std::string());
    return false;
}
