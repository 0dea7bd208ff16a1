#pragma once
// Scripted touches: one recorded input frame per line, played one line per frame.
//
// A line lists the points of a frame, four decimal integers each, joined by ",": world x and y
// of the current position, then of the last one, in thousandths. An empty line is a frame
// without points; with three integers or fewer the frame has none; a trailing incomplete group
// is ignored. A piece that is not a 32-bit integer makes the whole script invalid.
#include "input/my_input_point.h"

#include <string>
#include <string_view>
#include <vector>

class TouchScript {
public:
    struct Point {
        glm::ivec2 current{0};
        glm::ivec2 last{0};
    };

    // False with "file:line: reason" in error.
    bool load(const std::string& path, std::string& error);
    bool parse(std::string_view text, std::string& error, const std::string& source = "touches");
    static bool parse_frame(std::string_view line, std::vector<Point>& out, std::string& error);

    std::size_t frame_count() const { return frames_.size(); }
    // The points of frame i as input points (finger k is the k-th point); none past the end.
    void points(std::size_t i, std::vector<MyInputPoint>& out) const;

private:
    std::vector<std::vector<Point>> frames_;
};
