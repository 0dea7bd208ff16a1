/*
 * Converts input points to a line of comma-joined integers and back. Each point takes four
 * numbers, the x and y of W.C followed by those of W.L. Finger numbers are not written, so loaded
 * points are numbered by their place in the line. Saving and parsing share Vectors as working
 * storage, and each call overwrites what the last one left there.
 */
#include "input/my_input_frame.h"

#include "engine/core/log.h"

#include <charconv>

std::string MyInputFrame::SaveFrame(const std::vector<MyInputPoint>& points) {
    std::string text;
    SaveFrame(points, text);
    return text;
}

void MyInputFrame::SaveFrame(const std::vector<MyInputPoint>& points, std::string& out) {
    Vectors.clear();
    for (const MyInputPoint& p : points) {
        Vectors.push_back(p.W.C.x);
        Vectors.push_back(p.W.C.y);
        Vectors.push_back(p.W.L.x);
        Vectors.push_back(p.W.L.y);
    }
    out.clear();
    // The longest 32-bit integer, -2147483648, takes 11 characters, so the conversion has room and
    // its error code is not read.
    char buf[16];
    for (std::size_t i = 0; i < Vectors.size(); ++i) {
        if (i > 0) out += ',';
        auto r = std::to_chars(buf, buf + sizeof buf, Vectors[i]);
        out.append(buf, r.ptr);
    }
}

namespace {

// Whether text is decimal 32-bit integers joined by "," (as from_chars reads them), without
// converting the short ones: nine digits or fewer always fit.
bool AllIntegers(std::string_view text) {
    const std::size_t n = text.size();
    // The loop ends only by returning. A trailing comma, as in "1,2,", fails because the next
    // round finds no digits.
    for (std::size_t i = 0;;) {
        const std::size_t begin = i;
        if (i < n && text[i] == '-') ++i;
        const std::size_t digits = i;
        while (i < n && text[i] >= '0' && text[i] <= '9') ++i;
        if (i == digits) return false;
        // Ten digits or more may overflow: 2147483648 is rejected, while 0000000001 passes.
        if (i - digits > 9) {
            int v = 0;
            auto [p, ec] = std::from_chars(text.data() + begin, text.data() + i, v);
            if (ec != std::errc() || p != text.data() + i) return false;
        }
        if (i == n) return true;
        if (text[i] != ',') return false;
        ++i;
    }
}

} // namespace

bool MyInputFrame::Parse(std::string_view text) {
    Vectors.clear();
    if (text.empty()) return true;
    // Four numbers per point, so a MaxPoints of 2 keeps 8; zero or less keeps none, but the text
    // is still checked.
    const std::size_t keep = MaxPoints > 0 ? static_cast<std::size_t>(MaxPoints) * 4 : 0;
    if (keep == 0) return AllIntegers(text);
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        const std::string_view piece = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        int v = 0;
        const char* end = piece.data() + piece.size();
        auto [p, ec] = std::from_chars(piece.data(), end, v);
        // from_chars stops at the first character it cannot use, so "12x" converts to 12 and only
        // the comparison with end rejects it. The empty piece covers "1,,2".
        if (piece.empty() || ec != std::errc() || p != end) {
            Vectors.clear();
            return false;
        }
        Vectors.push_back(v);
        if (comma == std::string_view::npos) return true;
        if (Vectors.size() == keep) {
            // The rest cannot be kept, only checked.
            if (AllIntegers(text.substr(comma + 1))) return true;
            // Numbers already read are dropped too, so a damaged tail makes the whole frame fail.
            Vectors.clear();
            return false;
        }
        start = comma + 1;
    }
}

std::vector<MyInputPoint> MyInputFrame::LoadFrame(std::string_view text) {
    std::vector<MyInputPoint> points;
    LoadFrame(text, points);
    return points;
}

bool MyInputFrame::LoadFrame(std::string_view text, std::vector<MyInputPoint>& out) {
    out.clear();
    if (!Parse(text)) {
        // Only the first 80 characters are logged, which bounds the message for long frames.
        engine::Log::error("DAMAGED INPUT FRAME " + std::string(text.substr(0, 80)));
        return false;
    }
    // An empty text or fewer than four numbers is a valid frame without points, not an error.
    if (Vectors.size() <= 3) return true;
    // The division drops an incomplete last group: 10 numbers give 2 points and the last two are
    // ignored.
    const std::size_t count = Vectors.size() / 4;
    for (std::size_t k = 0; k < count; ++k) {
        MyInputPoint& point = out.emplace_back(static_cast<int>(k));
        // Point 1 reads Vectors 4 to 7. Only W is filled, so S stays as the constructor left it.
        point.W.C = {Vectors[4 * k], Vectors[4 * k + 1]};
        point.W.L = {Vectors[4 * k + 2], Vectors[4 * k + 3]};
    }
    return true;
}
