/*
 * Turns recorded touch text into frames of points and hands them out by frame index. load() reads
 * a file and passes it to parse(), which splits it into lines for parse_frame(); points() then
 * converts one stored frame into input points.
 */
#include "touch_script.h"

#include <charconv>
#include <fstream>
#include <sstream>

bool TouchScript::parse_frame(std::string_view line, std::vector<Point>& out, std::string& error) {
    out.clear();
    // Files are opened in binary mode, so a CRLF line still carries its \r here.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) return true;
    std::vector<int> values;
    for (std::size_t start = 0;;) {
        std::size_t comma = line.find(',', start);
        std::string_view piece = line.substr(start, comma == std::string_view::npos ? line.npos : comma - start);
        int v = 0;
        auto [p, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
        // from_chars stops at the first character it cannot use, so the end check rejects "12x";
        // an overflow shows in ec, and "1,,2" or a trailing comma gives an empty piece.
        if (piece.empty() || ec != std::errc() || p != piece.data() + piece.size()) {
            error = "\"" + std::string(piece) + "\" is not a 32-bit integer";
            return false;
        }
        values.push_back(v);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (values.size() <= 3) return true;
    // Seven values give one point; the last three are dropped, though they had to be valid
    // integers.
    for (std::size_t k = 0; k + 3 < values.size(); k += 4)
        out.push_back(Point{{values[k], values[k + 1]}, {values[k + 2], values[k + 3]}});
    return true;
}

bool TouchScript::parse(std::string_view text, std::string& error, const std::string& source) {
    std::vector<std::vector<Point>> frames;
    std::size_t line_no = 0;
    // A final newline adds no frame: "a\n" is one line, "a\n\n" two.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t nl = text.find('\n', start);
        std::string_view line = text.substr(start, nl == std::string_view::npos ? text.npos : nl - start);
        ++line_no;
        std::vector<Point> pts;
        std::string why;
        if (!parse_frame(line, pts, why)) {
            error = source + ":" + std::to_string(line_no) + ": " + why;
            return false;
        }
        frames.push_back(std::move(pts));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    // Reached only when every line parsed, so a failure keeps the script loaded before.
    frames_ = std::move(frames);
    return true;
}

bool TouchScript::load(const std::string& path, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return parse(ss.str(), error, path);
}

void TouchScript::points(std::size_t i, std::vector<MyInputPoint>& out) const {
    out.clear();
    // Past the end, out is left empty, which reads as no fingers down.
    if (i >= frames_.size()) return;
    int finger = 0;
    for (const Point& p : frames_[i]) {
        MyInputPoint& point = out.emplace_back(finger++);
        point.W.C = p.current;
        point.W.L = p.last;
    }
}
