/*
 * Walks a string one UTF-8 sequence at a time, either to accept or reject it or to copy it with
 * the bad parts replaced. Both public functions rely on sequence_at for the length of a good
 * sequence; the check stops at the first bad one, while the copy skips the reported subpart, which
 * is at least one byte, so its loop moves on.
 */
#include "data/nrbf/utf8.h"

#include <cstdint>

namespace nrbf {
namespace {

// Length of the well-formed sequence at s[i], or 0 with `subpart` set to the bytes of the maximal
// ill-formed subpart there (at least 1).
std::size_t sequence_at(std::string_view s, std::size_t i, std::size_t& subpart) {
    const auto b = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t b0 = b(i);
    subpart = 1;
    if (b0 < 0x80)
        return 1;
    std::size_t length = 0;
    std::uint8_t lo = 0x80, hi = 0xbf; // range of the second byte
    // Leads c0 and c1 are left out because they could only start overlong forms.
    if (b0 >= 0xc2 && b0 <= 0xdf) {
        length = 2;
    } else if (b0 >= 0xe0 && b0 <= 0xef) {
        length = 3;
        // The narrowed second byte rules out overlong forms after e0 and f0, surrogates after ed,
        // and code points above U+10FFFF after f4.
        if (b0 == 0xe0)
            lo = 0xa0;
        else if (b0 == 0xed)
            hi = 0x9f;
    } else if (b0 >= 0xf0 && b0 <= 0xf4) {
        length = 4;
        if (b0 == 0xf0)
            lo = 0x90;
        else if (b0 == 0xf4)
            hi = 0x8f;
    } else {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= s.size())
            return 0;
        const std::uint8_t c = b(i + k);
        const bool ok = k == 1 ? (c >= lo && c <= hi) : (c >= 0x80 && c <= 0xbf);
        if (!ok)
            return 0;
        // Grows only once a byte has passed, so e2 82 41 leaves 2: one replacement is written and
        // reading resumes at 41.
        subpart = k + 1;
    }
    return length;
}

} // namespace

bool valid_utf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        std::size_t subpart = 0;
        const std::size_t n = sequence_at(s, i, subpart);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::string replace_invalid_utf8(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 8);
    for (std::size_t i = 0; i < s.size();) {
        std::size_t subpart = 0;
        const std::size_t n = sequence_at(s, i, subpart);
        if (n > 0) {
            out.append(s.substr(i, n));
            i += n;
        } else {
            // U+FFFD in UTF-8.
            out += "\xef\xbf\xbd";
            i += subpart;
        }
    }
    return out;
}

} // namespace nrbf
