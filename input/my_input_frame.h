#pragma once
// The text form of one frame of input points, as stored in recordings: four decimal integers per
// point (world x and y of Current, then of Last, in thousandths) joined by "," and nothing else.
// A frame without points is the empty string.
#include "sim/my_input_point.h"

#include <limits>
#include <string>
#include <string_view>
#include <vector>

class MyInputFrame {
public:
    std::vector<int> Vectors; // the integers of the last frame encoded or decoded (scratch)
    // Decoding keeps at most this many points (four integers each) of a frame; the rest of the
    // text is still checked, so a damaged frame stays damaged whatever its length.
    int MaxPoints = std::numeric_limits<int>::max();

    std::string SaveFrame(const std::vector<MyInputPoint>& points);
    // The same into out, reusing its storage.
    void SaveFrame(const std::vector<MyInputPoint>& points, std::string& out);

    // One point per complete group of four integers, the k-th with finger identifier k, world
    // positions stored as read, screen positions zero, not initialised, phase Began. Three
    // integers or fewer give no points.
    std::vector<MyInputPoint> LoadFrame(std::string_view text);
    // The same into out, reusing its storage. A damaged text (a piece that is not a decimal 32-bit
    // integer) gives no points, is reported and makes the result false.
    bool LoadFrame(std::string_view text, std::vector<MyInputPoint>& out);

private:
    bool Parse(std::string_view text);
};
