#pragma once
// UTF-8 checks for strings read from a stream.
#include <string>
#include <string_view>

namespace nrbf {

// Well-formed UTF-8: no overlong forms, surrogates or code points above U+10FFFF.
bool valid_utf8(std::string_view s);
// s with each maximal ill-formed subpart replaced by U+FFFD, as a .NET UTF-8 decoder reads it.
std::string replace_invalid_utf8(std::string_view s);

} // namespace nrbf
