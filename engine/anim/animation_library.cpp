/*
 * Reads animation JSON into clips and controllers and links each controller state to its clip by
 * name. parse appends whatever is well formed and counts the rest as errors, while resolve fills
 * in clip pointers across everything loaded so far. Entries are held by unique_ptr and are not
 * removed, so pointers handed out stay valid as further loads grow the lists. A later entry of the
 * same name hides an earlier one from lookups, but states already linked keep the clip they have.
 */
#include "engine/anim/animation_library.h"

#include "engine/assets/asset_fields.h"
#include "engine/core/log.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace engine {
namespace {
// source is a file path or text name for parse errors, and the controller's name for a missing
// clip.
void report(std::string_view source, const std::string& reason) {
    Log::error("ANIMATION DATA ERROR: " + std::string(source) + ": " + reason);
}
} // namespace

int AnimationLibrary::load_folder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // The error_code forms report a failed open or step through ec instead of throwing, and a
    // failure ends the loop.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json")
            files.push_back(it->path());
    // A walk that fails partway loads nothing, not even the files already found, and counts as one
    // error.
    if (ec) {
        report(folder.string(), "cannot read the folder (" + ec.message() + ")");
        return 1;
    }
    // Directory order is unspecified, and the last entry loaded under a name wins, so sorting
    // makes the winner the same on each run.
    std::sort(files.begin(), files.end());
    int errors = 0;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        if (!in) {
            report(f.string(), "cannot open the file");
            ++errors;
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        errors += parse(f.string(), text.str());
    }
    // Runs after all files are parsed, so a controller may name a clip from a file that sorts
    // after its own.
    return errors + resolve();
}

int AnimationLibrary::load_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        report(file.string(), "cannot open the file");
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(file.string(), text.str()) + resolve();
}

int AnimationLibrary::load_text(std::string_view source_name, std::string_view text) {
    return parse(source_name, text) + resolve();
}

int AnimationLibrary::parse(std::string_view source, std::string_view text) {
    // With exceptions turned off, bad JSON comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        report(source, "not readable JSON");
        return 1;
    }
    if (!j.is_object() || (!j.contains("clips") && !j.contains("controllers"))) {
        report(source, "expected an object with \"clips\" or \"controllers\"");
        return 1;
    }
    int errors = 0;
    // Runs add on each item of one optional list. Each item gets its own error text, so a bad one
    // is reported and counted while those after it still load.
    auto each = [&](const char* key, auto&& add) {
        if (!j.contains(key))
            return;
        if (!j[key].is_array()) {
            report(source, std::string("\"") + key + "\" is not a list");
            ++errors;
            return;
        }
        for (const auto& item : j[key]) {
            std::string error;
            if (!add(item, error)) {
                report(source, error);
                ++errors;
            }
        }
    };
    each("clips", [&](const nlohmann::json& item, std::string& error) {
        auto clip = AnimationClip::from_json(item, error);
        if (clip)
            clips_.push_back(std::move(clip));
        // from_json fills error when it returns null, so an empty text means the item was stored.
        return error.empty();
    });
    each("controllers", [&](const nlohmann::json& item, std::string& error) {
        auto c = AnimatorController::from_json(item, error);
        if (c)
            controllers_.push_back(std::move(c));
        return error.empty();
    });
    return errors;
}

// Goes through the controllers of earlier loads too: a state that lacked its clip can find it now,
// and one still without it is reported and counted again.
int AnimationLibrary::resolve() {
    int errors = 0;
    for (auto& c : controllers_)
        for (auto& s : c->states) {
            // A state without a clip name is allowed and plays nothing.
            if (s.clip || s.clip_name.empty())
                continue;
            s.clip = clip(s.clip_name);
            if (!s.clip) {
                report(c->name, "state \"" + s.name + "\" names a missing clip \"" + s.clip_name + "\"");
                ++errors;
            }
        }
    return errors;
}

// Searches from the newest entry back, so a reloaded name finds its latest version.
const AnimationClip* AnimationLibrary::clip(std::string_view name) const {
    for (auto it = clips_.rbegin(); it != clips_.rend(); ++it)
        if ((*it)->name == name)
            return it->get();
    return nullptr;
}

const AnimatorController* AnimationLibrary::controller(std::string_view name) const {
    for (auto it = controllers_.rbegin(); it != controllers_.rend(); ++it)
        if ((*it)->name == name)
            return it->get();
    return nullptr;
}

} // namespace engine
