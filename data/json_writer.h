#pragma once
// Writes compact JSON text. Floats are the shortest text that reads back to the same bits (std::to_chars,
// the same on every machine and in every locale), with ".0" when that text has no point or exponent;
// not-a-number and infinities, which JSON cannot hold, are the strings "NaN", "Infinity" and "-Infinity".
// Strings come out as pure ASCII: quotes, backslashes, control characters and every non-ASCII character
// are escaped, and bytes that are not UTF-8 become U+FFFD.
#include <cstdint>
#include <string>
#include <string_view>

class JsonWriter {
public:
    void begin_object();
    void end_object();
    void begin_array();
    void end_array();
    // The key of the next member of the open object.
    void key(std::string_view name);

    void null();
    void boolean(bool v);
    void integer(std::int64_t v);
    void number(float v);
    void string(std::string_view utf8);

    const std::string& text() const { return out_; }
    std::string take() { return std::move(out_); }

    static void append_escaped(std::string& out, std::string_view utf8);

private:
    void separate();

    std::string out_;
    bool first_ = true; // no member or element yet in the open container
    bool after_key_ = false;
};
