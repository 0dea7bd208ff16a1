/*
 * Checks a recorded script of touch frames, decodes it into memory and replays it one frame at a
 * time as platform touches. Every line is checked before any is decoded into the object, so a bad
 * file leaves the earlier script in place. Each replayed frame is compared with the fingers
 * remembered from the previous call to choose the touch phases, so frames have to be applied one
 * after another.
 */
#include "scripted_touches.h"

#include "engine/platform/touches.h"
#include "engine/render/camera.h"
#include "input/my_input_frame.h"
#include "input/recording_file.h"

#include <charconv>

std::string frame_damage(std::string_view line) {
    for (std::size_t start = 0;;) {
        // The whole piece must parse: "12x", "+3", a leading space and the empty piece in "5,,7"
        // are each reported. If every piece is an integer, the line was refused for another
        // reason.
        const std::size_t comma = line.find(',', start);
        const std::string_view piece = line.substr(start, comma == std::string_view::npos ? line.npos : comma - start);
        int v = 0;
        auto [p, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
        if (piece.empty() || ec != std::errc() || p != piece.data() + piece.size())
            return "\"" + std::string(piece) + "\" is not a 32-bit integer";
        if (comma == std::string_view::npos) return "not a frame";
        start = comma + 1;
    }
}

bool check_frames(const std::string& source, const std::vector<std::string>& frames, std::string& error) {
    MyInputFrame decoder;
    std::vector<MyInputPoint> points;
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (!frames[i].empty() && !decoder.LoadFrame(frames[i], points)) {
            error = source + ":" + std::to_string(i + 1) + ": " + frame_damage(frames[i]);
            return false;
        }
    return true;
}

bool ScriptedTouches::load(const std::filesystem::path& path, std::string& error) {
    std::vector<std::string> lines;
    if (!RecordingFile::Read(path, lines, error) || !check_frames(path.string(), lines, error)) return false;
    MyInputFrame decoder;
    std::vector<std::vector<MyInputPoint>> frames(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) decoder.LoadFrame(lines[i], frames[i]);
    frames_ = std::move(frames);
    down_.clear();
    last_.clear();
    return true;
}

void ScriptedTouches::apply(std::size_t i, const engine::Camera& camera) {
    static const std::vector<MyInputPoint> none;
    const std::vector<MyInputPoint>& points = i < frames_.size() ? frames_[i] : none;
    std::vector<engine::Touch> touches;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const MyInputPosition& w = points[k].W;
        if (k >= down_.size()) {
            const glm::vec3 s = camera.world_to_screen_point(glm::vec3(w.Current(), 0.0f));
            touches.push_back({static_cast<int>(k), engine::TouchPhase::Began, {s.x, s.y}});
        } else if (w.C == last_[k] && w.L != w.C) {
            // A finger held still keeps its last stroke, as the platform's Stationary does.
            touches.push_back({static_cast<int>(k), engine::TouchPhase::Stationary, down_[k]});
        } else {
            // A repeated position without a stroke (L equal to C) also lands here, as a move to
            // where the finger already is.
            const glm::vec3 s = camera.world_to_screen_point(glm::vec3(w.Current(), 0.0f));
            touches.push_back({static_cast<int>(k), engine::TouchPhase::Moved, {s.x, s.y}});
        }
    }
    // Lifts need the old down_, so they come before the resize. With two fingers down and one
    // point in the line, finger 1 ends at down_[1].
    for (std::size_t k = points.size(); k < down_.size(); ++k)
        touches.push_back({static_cast<int>(k), engine::TouchPhase::Ended, down_[k]});
    down_.resize(points.size());
    last_.resize(points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        // touches[k] is still finger k, because the first loop added one touch per point and the
        // lifts follow them.
        down_[k] = touches[k].position;
        last_[k] = points[k].W.C;
    }
    engine::Touches::set(touches);
}
