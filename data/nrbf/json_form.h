#pragma once
// A JSON form of an object graph that keeps every declared and boxed type, for the maintainer tool.
// Lossless: from_json(to_json(v)) encodes to the bytes v encodes to.
//
//   null, true/false, "text", 12            null, Boolean, String, Int32
//   {"utf8_bytes": "c3ff.."}                a string that is not UTF-8, as hex of its bytes (also as a
//                                           map key and as an array or member value)
//   {"Single": 0.5}, {"Int64": 7}, ...      other primitives, named by type; floats in shortest
//                                           round-trip form, "Infinity"/"-Infinity" when infinite,
//                                           "NaN" for the default quiet NaN (Single 7fc00000, Double
//                                           7ff8000000000000) and "NaN:<hex bits>" for any other
//   {"record": "Data_Slime", "members": [["Name", "String", "Glossy"], ...]}
//                                           optional "library" (when not the records' library) and
//                                           "value_type": true; member values are bare for primitive types
//   {"object[]": [...]}, {"string[]": [...]}, {"Byte[]": "00ff.."} (hex), {"Int32[]": [1, 2]}
//   {"records": "Data_Decoration", "items": [...]}           typed record array
//   {"list": "string" | "Data_X", "items": [...]}            List`1; optional "capacity", "version"
//   {"map": [["key", value], ...]}                           the root dictionary; optional "version",
//   "hash_size"
//
// Member types: "Int32", "Single", ... "String", "Object", "object[]", "string[]", "Byte[]",
// "list<string>", "list<Data_X>", "map", "class:Data_X", "class:Data_X[]" (with "@library" when not the
// records' library), "system:<full name>".
#include "data/nrbf/value.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace nrbf {

using Json = nlohmann::ordered_json;

// The JSON text does not describe a graph; the message names the place ("root.map[3]...").
class JsonFormError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Nesting that from_json accepts; a parser should refuse deeper text before building it (kMaxJsonDepth).
inline constexpr int kMaxJsonDepth = 512;

Json to_json(const Value& value);
// to_json as indented text, with scalar runs kept on one line ("[\"Name\", \"String\", \"Glossy\"]").
std::string to_json_text(const Value& value);
Value from_json(const Json& json);
// Parses text no deeper than kMaxJsonDepth; throws JsonFormError (or a Json exception for bad JSON).
Json parse_json_text(std::string_view text);

std::string member_type_to_string(const MemberType& type);
MemberType member_type_from_string(const std::string& text); // throws JsonFormError

} // namespace nrbf
