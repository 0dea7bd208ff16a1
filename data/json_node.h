#pragma once
// A parsed JSON text that keeps the source text of every number, so that a float reads back to the very
// bits it was written from (a double in between could round twice). Parsing is bounded in depth and never
// depends on the C locale.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class JsonNode {
public:
    enum class Kind { Null, Bool, Integer, Float, String, Array, Object };
    struct Member;

    Kind kind = Kind::Null;
    bool boolean = false;
    std::string text;            // String: the decoded UTF-8; Integer and Float: the number as written
    std::vector<JsonNode> items; // Array
    std::vector<Member> members; // Object, in text order

    // The last member named key (a repeated key takes the later value); nullptr when absent.
    const JsonNode* find(std::string_view key) const;

    // The value when the node is a number that fits; nullopt otherwise.
    std::optional<std::int64_t> as_int64() const;
    // Integers and floats; also "NaN", "Infinity" and "-Infinity" as strings.
    std::optional<float> as_float() const;

    // "a string", "an integer", ... for messages.
    std::string describe() const;
};

struct JsonNode::Member {
    std::string key;
    JsonNode value;
};

class JsonParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses one JSON value (trailing blanks allowed, nothing else). Throws JsonParseError with the place of
// the fault; arrays and objects nested deeper than max_depth are refused.
JsonNode ParseJson(std::string_view text, std::size_t max_depth = 64);
