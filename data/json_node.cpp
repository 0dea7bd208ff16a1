/*
 * Turns JSON text into a tree of JsonNode and reads members and numbers back out of it. ParseJson
 * runs nlohmann's event parser with a TreeBuilder as the receiver; values and containers are
 * placed through slot(), and a container stays on the stack until its end event. An event that
 * returns false stops the parse, and ParseJson throws the recorded message as a JsonParseError.
 * Numbers stay text in the tree until as_int64 or as_float is called, so the requested type
 * decides the rounding.
 */
#include "data/json_node.h"
#include "engine/assets/asset_fields.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

// Both members of {"a":1,"a":2} stay in the list; the backward search meets the 2 first. The
// pointer leads into members and is valid only while that list is unchanged.
const JsonNode* JsonNode::find(std::string_view key) const {
    for (auto it = members.rbegin(); it != members.rend(); ++it)
        if (it->key == key)
            return &it->value;
    return nullptr;
}

std::optional<std::int64_t> JsonNode::as_int64() const {
    // Only the Integer kind qualifies: 1.0 is a Float node and gives nullopt although its value is
    // whole.
    if (kind != Kind::Integer)
        return std::nullopt;
    std::int64_t v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // 9223372036854775808 is an Integer node but one past the int64 maximum, so from_chars reports
    // it out of range. The ptr test demands that the whole text was used.
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return v;
}

std::optional<float> JsonNode::as_float() const {
    // These are the spellings JsonWriter::number gives to values JSON has no number for. The match
    // is exact; other strings are not tried as numbers.
    if (kind == Kind::String) {
        if (text == "NaN")
            return std::numeric_limits<float>::quiet_NaN();
        if (text == "Infinity")
            return std::numeric_limits<float>::infinity();
        if (text == "-Infinity")
            return -std::numeric_limits<float>::infinity();
        return std::nullopt;
    }
    if (kind != Kind::Integer && kind != Kind::Float)
        return std::nullopt;
    // from_chars reads the decimal text straight to the nearest float, in no locale.
    float v = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // A number a double can hold but a float cannot, such as 1e300, gives nullopt, not infinity.
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return v;
}

std::string JsonNode::describe() const {
    switch (kind) {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return "a boolean";
    case Kind::Integer:
        return "the integer " + text;
    case Kind::Float:
        return "the number " + text;
    case Kind::String:
        return "a string";
    case Kind::Array:
        return "an array";
    case Kind::Object:
        return "an object";
    }
    return "?";
}

namespace {

// Builds the tree from the parser's events. Pointers on the stack stay valid: only the innermost open
// container grows, and it is never on the stack below another open container of its own items.
class TreeBuilder {
public:
    explicit TreeBuilder(std::size_t maxDepth) : maxDepth_(maxDepth) {}

    using json = nlohmann::json;

    bool null() { return put(JsonNode{}); }
    bool boolean(bool v) {
        JsonNode n;
        n.kind = JsonNode::Kind::Bool;
        n.boolean = v;
        return put(std::move(n));
    }
    bool number_integer(json::number_integer_t v) {
        return put(number(JsonNode::Kind::Integer, std::to_string(v)));
    }
    // Non-negative integers arrive here, up to 18446744073709551615. Kept as text, they need no
    // wider field in JsonNode; as_int64 sorts out those that do not fit.
    bool number_unsigned(json::number_unsigned_t v) {
        return put(number(JsonNode::Kind::Integer, std::to_string(v)));
    }
    // The parsed double is ignored and the token kept, so that only one rounding happens, in
    // as_float. Integers too large for 64 bits also arrive here and become Float nodes.
    bool number_float(json::number_float_t, const json::string_t& raw) {
        // The lexer puts the C locale's decimal separator into its token; a JSON number's only other
        // characters are digits, signs and exponent letters.
        std::string text = raw;
        for (char& c : text)
            if (!(c >= '0' && c <= '9') && c != '-' && c != '+' && c != 'e' && c != 'E')
                c = '.';
        return put(number(JsonNode::Kind::Float, std::move(text)));
    }
    bool string(json::string_t& v) {
        JsonNode n;
        n.kind = JsonNode::Kind::String;
        n.text = std::move(v);
        return put(std::move(n));
    }
    bool binary(json::binary_t&) { return fail("binary values are not JSON text"); }
    bool start_object(std::size_t) { return open(JsonNode::Kind::Object); }
    bool key(json::string_t& k) {
        // The member goes in with a Null value, which the next value event fills through slot().
        stack_.back()->members.push_back(JsonNode::Member{std::move(k), JsonNode{}});
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(JsonNode::Kind::Array); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // nlohmann's message already names the line and column.
        return fail(e.what());
    }

    JsonNode root;
    std::string error;

private:
    static JsonNode number(JsonNode::Kind kind, std::string text) {
        JsonNode n;
        n.kind = kind;
        n.text = std::move(text);
        return n;
    }

    // The place for the next value: the root when nothing is open, a new element of an open array,
    // or the value of the key just read. For an array each call appends, so it must be called once
    // per value.
    JsonNode* slot() {
        if (stack_.empty())
            return &root;
        JsonNode* top = stack_.back();
        if (top->kind == JsonNode::Kind::Array)
            return &top->items.emplace_back();
        return &top->members.back().value;
    }

    bool put(JsonNode n) {
        *slot() = std::move(n);
        return true;
    }

    bool open(JsonNode::Kind kind) {
        // Tested before slot(), so a refused container adds no node. With a limit of 64 the 65th
        // nested container fails. The bound also limits the recursion when the tree is destroyed.
        if (stack_.size() >= maxDepth_)
            return fail("nested deeper than " + std::to_string(maxDepth_) + " levels");
        JsonNode* n = slot();
        n->kind = kind;
        stack_.push_back(n);
        return true;
    }

    bool close() {
        stack_.pop_back();
        return true;
    }

    bool fail(std::string message) {
        // The first message wins; the false result is what makes the parser stop.
        if (error.empty())
            error = std::move(message);
        return false;
    }

    std::size_t maxDepth_;
    std::vector<JsonNode*> stack_;
};

} // namespace

JsonNode ParseJson(std::string_view text, std::size_t max_depth) {
    TreeBuilder builder(max_depth);
    bool ok = false;
    try {
        // The last two arguments demand that the input ends after the value and that comments
        // count as errors.
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder,
                                       nlohmann::json::input_format_t::json, true, false);
    } catch (const nlohmann::json::exception& e) {
        builder.error = e.what();
        ok = false;
    }
    if (!ok)
        throw JsonParseError("JSON TEXT ERROR: " + (builder.error.empty() ? "not JSON" : builder.error));
    return std::move(builder.root);
}
