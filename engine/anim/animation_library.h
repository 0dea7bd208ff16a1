#pragma once
// Loads and owns animation clips and controllers for the run; animators keep plain pointers.
//
// A data file is a JSON object with a "clips" and/or a "controllers" list (see AnimationClip and
// AnimatorController). A file that cannot be read or parsed, and every malformed clip or
// controller, is reported on the log ("ANIMATION DATA ERROR: " with the file and the reason) and
// skipped; the rest loads. Controllers find their clips by name once each load ends; a clip that
// is missing is reported and its state plays nothing.
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationLibrary {
public:
    // Each returns the number of errors reported.
    int load_folder(const std::filesystem::path& folder); // every *.json below, sorted by path
    int load_file(const std::filesystem::path& file);
    int load_text(std::string_view source_name, std::string_view text);

    // The last loaded of that name.
    const AnimationClip* clip(std::string_view name) const;
    const AnimatorController* controller(std::string_view name) const;
    std::size_t clip_count() const { return clips_.size(); }
    std::size_t controller_count() const { return controllers_.size(); }

private:
    int parse(std::string_view source_name, std::string_view text);
    int resolve();

    std::vector<std::unique_ptr<AnimationClip>> clips_;
    std::vector<std::unique_ptr<AnimatorController>> controllers_;
};

} // namespace engine
