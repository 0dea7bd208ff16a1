// Included first in every browser-build file: what Emscripten's older libc++ lacks of C++20
// (std::bit_cast, floating-point to_chars and from_chars), with the standard's results (to_chars
// gives the shortest text that reads back exactly).
#pragma once
#ifdef __cplusplus
#include <bit>
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace std {
#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

namespace plumbix_compat {
template <class T>
to_chars_result shortest(char* first, char* last, T value) {
    char buf[64];
    int n = 0;
    for (int precision = 1; precision <= 17; ++precision) {
        n = snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
        if (static_cast<T>(strtod(buf, nullptr)) == value || value != value) break;
    }
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    memcpy(first, buf, static_cast<size_t>(n));
    return {first + n, errc()};
}
template <class T>
from_chars_result parse(const char* first, const char* last, T& value) {
    char buf[128];
    size_t len = static_cast<size_t>(last - first);
    if (len >= sizeof buf) len = sizeof buf - 1;
    memcpy(buf, first, len);
    buf[len] = 0;
    // from_chars takes no leading whitespace or plus sign; strtod would.
    if (len == 0 || buf[0] == ' ' || buf[0] == '+' || buf[0] == '\t' || buf[0] == '\n') return {first, errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const double d = strtod(buf, &end);
    if (end == buf) return {first, errc::invalid_argument};
    const T v = static_cast<T>(d);
    const bool finite = d - d == 0;
    if (errno == ERANGE || (finite && v - v != 0)) return {first + (end - buf), errc::result_out_of_range};
    value = v;
    return {first + (end - buf), errc()};
}
} // namespace plumbix_compat

inline to_chars_result to_chars(char* first, char* last, float value) { return plumbix_compat::shortest(first, last, value); }
inline to_chars_result to_chars(char* first, char* last, double value) { return plumbix_compat::shortest(first, last, value); }
inline from_chars_result from_chars(const char* first, const char* last, float& value) { return plumbix_compat::parse(first, last, value); }
inline from_chars_result from_chars(const char* first, const char* last, double& value) { return plumbix_compat::parse(first, last, value); }
} // namespace std
#endif
