/*
 * Converts between UTF-8 bytes and code points and finds character boundaries. Counting and
 * stepping all go through decode(), so they agree on malformed input, where each rejected byte
 * counts as one character.
 */
#include "engine/text/utf8.h"

namespace engine::utf8 {

// The caller must ensure that i is below s.size(), as the first byte is read unchecked.
char32_t decode(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80)
        return ++i, b0;
    // n is the number of continuation bytes; -1 marks a stray one in lead position.
    int n = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
    if (n < 0 || b0 > 0xF4 || i + n >= s.size())
        return ++i, kReplacement;
    // Keeps the lead byte's payload bits. For E2 82 AC, n is 2 and c goes from 0x2 to 0x82 to
    // 0x20AC.
    char32_t c = b0 & (0x3F >> n);
    for (int k = 1; k <= n; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80)
            return ++i, kReplacement;
        c = (c << 6) | (b & 0x3F);
    }
    // The smallest value allowed for each n rejects overlong forms: C0 80 gives 0, below 0x80.
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return ++i, kReplacement;
    i += n + 1;
    return c;
}

// Surrogates and values past U+10FFFF are written as the replacement character, bytes EF BF BD.
void append(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = kReplacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::size_t length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n)
        decode(s, i);
    return n;
}

std::size_t next(std::string_view s, std::size_t i) {
    if (i >= s.size())
        return s.size();
    decode(s, i);
    return i;
}

std::size_t previous(std::string_view s, std::size_t i) {
    if (i > s.size())
        i = s.size();
    if (i == 0)
        return 0;
    // Step back over at most three continuation bytes, then check that they decode as one.
    std::size_t start = i - 1;
    while (start > 0 && i - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80)
        --start;
    std::size_t probe = start;
    decode(s, probe);
    // If the sequence does not end exactly at i, the step is one byte, matching how decode() skips
    // malformed input.
    return probe == i ? start : i - 1;
}

std::size_t offset_of(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t k = 0; k < n && i < s.size(); ++k)
        decode(s, i);
    return i;
}

} // namespace engine::utf8
