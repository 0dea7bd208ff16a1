#pragma once
// Scripted live touches for the desktop shell: one recorded frame per line (world positions in
// thousandths, see MyInputFrame), turned into the platform touches that produce them, so that the
// play loop sees them as live play (and can record it). Point k of a line is finger k; a finger
// missing from a line lifts where it last was; one whose current position repeats the previous
// line's, with a stroke of its own, is held still (Stationary), so it keeps that stroke.
#include "sim/my_input_point.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
}

// Why a line is not a frame: the first piece that is not a decimal 32-bit integer.
std::string frame_damage(std::string_view line);
// Checks every frame; false with "file:line: reason" in error.
bool check_frames(const std::string& source, const std::vector<std::string>& frames, std::string& error);

class ScriptedTouches {
public:
    // False with "file:line: reason" in error; nothing is kept then.
    bool load(const std::filesystem::path& path, std::string& error);
    std::size_t frame_count() const { return frames_.size(); }
    // Sets the platform touch list for frame i (empty past the end, after the last lift).
    void apply(std::size_t i, const engine::Camera& camera);

private:
    std::vector<std::vector<MyInputPoint>> frames_;
    std::vector<glm::vec2> down_;  // screen position of each finger still down, by finger index
    std::vector<glm::ivec2> last_; // its world position in the previous line, in thousandths
};
