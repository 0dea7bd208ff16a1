#pragma once
// UTF-8 helpers: decoding one code point at a time, encoding, and boundaries.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at byte i and advances i past it. A malformed or truncated sequence, an
// overlong form, a surrogate or a value past U+10FFFF yields kReplacement and skips one byte.
char32_t decode(std::string_view s, std::size_t& i);
void append(std::string& out, char32_t c);
// Number of code points.
std::size_t length(std::string_view s);
// Byte offset of the code point before / after byte i (clamped to the string).
std::size_t previous(std::string_view s, std::size_t i);
std::size_t next(std::string_view s, std::size_t i);
// Byte offset after the first n code points (the size when there are fewer).
std::size_t offset_of(std::string_view s, std::size_t n);

} // namespace engine::utf8
