/*
 * Builds JSON text by appending to one string in call order. Keys and values first go through
 * separate(), which decides on the comma from two flags, so no stack of open containers is needed.
 * In return the caller has to pair begin with end and give a key before each value of an object.
 * Keys and strings share append_escaped, which decodes UTF-8 and writes ASCII only.
 */
#include "data/json_writer.h"

#include <charconv>
#include <cmath>

namespace {

void append_u(std::string& out, unsigned unit) {
    static constexpr char digits[] = "0123456789abcdef";
    out += "\\u";
    out += digits[(unit >> 12) & 15];
    out += digits[(unit >> 8) & 15];
    out += digits[(unit >> 4) & 15];
    out += digits[unit & 15];
}

// Decodes one UTF-8 sequence at s[i]; returns its code point and advances i, or U+FFFD for a byte that
// does not start a well-formed sequence (overlong forms, surrogates and values past U+10FFFF included).
char32_t next_code_point(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(s[at]); };
    const unsigned char b0 = byte(i);
    int length = 0;
    char32_t cp = 0;
    // C0 and C1 could only start overlong forms, and F5 and above only values past U+10FFFF, so
    // they fall to the last branch together with stray continuation bytes.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + static_cast<std::size_t>(length) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char b = byte(i + static_cast<std::size_t>(k));
        // Only the lead byte is skipped, so the bytes after it are looked at afresh: E2 82 41
        // gives U+FFFD twice and then the letter A, which is not swallowed.
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // E0 80 80 decodes to 0 and F4 90 80 80 to 0x110000; both are caught only here. Two-byte forms
    // need no test, as C2 already starts at 0x80.
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(length);
    return cp;
}

} // namespace

void JsonWriter::append_escaped(std::string& out, std::string_view s) {
    out += '"';
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7F)
                    append_u(out, c);
                else
                    out += static_cast<char>(c);
            }
            continue;
        }
        const char32_t cp = next_code_point(s, i);
        if (cp >= 0x10000) {
            const char32_t v = cp - 0x10000;
            append_u(out, 0xD800 + static_cast<unsigned>(v >> 10));
            append_u(out, 0xDC00 + static_cast<unsigned>(v & 0x3FF));
        } else {
            append_u(out, static_cast<unsigned>(cp));
        }
    }
    out += '"';
}

void JsonWriter::separate() {
    // A value right after its key takes no comma. In {"a":1,"b":2} the key a clears first_, the 1
    // only clears after_key_, and the key b then gets the comma.
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (!first_)
        out_ += ',';
    first_ = false;
}

void JsonWriter::begin_object() {
    separate();
    out_ += '{';
    first_ = true;
}

void JsonWriter::end_object() {
    out_ += '}';
    // The closed container is itself an element of the one around it, so the next sibling needs a
    // comma, even after an empty container.
    first_ = false;
}

void JsonWriter::begin_array() {
    separate();
    out_ += '[';
    first_ = true;
}

void JsonWriter::end_array() {
    out_ += ']';
    first_ = false;
}

void JsonWriter::key(std::string_view name) {
    separate();
    append_escaped(out_, name);
    out_ += ':';
    after_key_ = true;
}

void JsonWriter::null() {
    separate();
    out_ += "null";
}

void JsonWriter::boolean(bool v) {
    separate();
    out_ += v ? "true" : "false";
}

void JsonWriter::integer(std::int64_t v) {
    separate();
    // The longest int64 takes 20 characters with its sign, so to_chars cannot run out of room.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, r.ptr);
}

void JsonWriter::number(float v) {
    separate();
    if (std::isnan(v)) {
        out_ += "\"NaN\"";
        return;
    }
    if (std::isinf(v)) {
        out_ += v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    // Marks where this number begins, so the search ignores earlier output. 1 comes out as "1" and
    // gets ".0"; "1e+20" is left alone because of its e.
    const std::size_t start = out_.size();
    out_.append(buf, r.ptr);
    // A float always reads as one ("1.0", "-0.0"), never as an integer: a reader would lose the sign of -0.
    if (out_.find_first_not_of("-0123456789", start) == std::string::npos)
        out_ += ".0";
}

void JsonWriter::string(std::string_view utf8) {
    separate();
    append_escaped(out_, utf8);
}
