/*
 * Converts a graph of nrbf values to JSON and back, and prints that JSON in a compact layout.
 * to_json and value_from are the two halves of one format: a form added to one needs its
 * counterpart in the other, and the same holds for member_type_to_string and
 * member_type_from_string. Reading usually starts at parse_json_text, which bounds the nesting,
 * and goes on through from_json into the recursive value_from. Writing goes from to_json_text
 * through to_json into pretty. Readers pass a path such as root.Item.members[0] down the
 * recursion, so that an error names the place in the document.
 */
#include "data/nrbf/json_form.h"

#include "data/nrbf/utf8.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace nrbf {
namespace {

// Being noreturn, it lets the readers end in a fail call without a return value after it.
[[noreturn]] void fail(const std::string& where, const std::string& message) {
    throw JsonFormError(where + ": " + message);
}

// For a Single, the plain widening of 0.1f would print as 0.10000000149011612. Going through the
// text "0.1" gives the double 0.1, which prints as 0.1, and single_from_double takes it back to
// the same float.
Json float_json(double v, bool single) {
    if (std::isnan(v))
        return "NaN";
    if (std::isinf(v))
        return v > 0 ? "Infinity" : "-Infinity";
    if (!single)
        return v;
    // The shortest text that reads back as this float, carried as the double of that text. to_chars and
    // from_chars are exact and ignore the C locale.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
    double d = 0.0;
    std::from_chars(buf, r.ptr, d);
    return d;
}

// Takes integers as well as fractions, so {"Double": 1} is accepted. The infinities arrive as text
// because JSON numbers cannot express them. primitive_from asks nan_bits first, so a NaN text has
// already been handled there.
double float_from_json(const Json& j, const std::string& where) {
    if (j.is_number())
        return j.get<double>();
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN")
            return std::numeric_limits<double>::quiet_NaN();
        if (s == "Infinity")
            return std::numeric_limits<double>::infinity();
        if (s == "-Infinity")
            return -std::numeric_limits<double>::infinity();
    }
    fail(where, "expected a number, got " + j.dump());
}

// Undoes float_json by parsing the shortest decimal text of the double straight into a float. A
// plain cast would round a value that was already rounded once to double, and near a midpoint
// between two floats that can land on the neighbour.
float single_from_double(double d) {
    if (!std::isfinite(d))
        return static_cast<float>(d);
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, d);
    float f = 0.0f;
    // On a range error from_chars leaves f unset by the text, so the result is chosen here by
    // magnitude: 1e300 becomes infinity and 1e-300 becomes zero, each with the sign of d.
    if (std::from_chars(buf, r.ptr, f).ec == std::errc::result_out_of_range) // beyond float, or below it
        return std::copysign(std::fabs(d) > 1.0 ? std::numeric_limits<float>::infinity() : 0.0f,
                             static_cast<float>(d > 0 ? 1 : -1));
    return f;
}

std::string hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string s;
    s.reserve(bytes.size() * 2);
    for (auto b : bytes) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

// Reads what hex writes, and upper-case digits too. The even length is checked first because the
// loop reads s[i + 1] for each i it visits.
std::vector<std::uint8_t> unhex(const std::string& s, const std::string& where) {
    if (s.size() % 2)
        fail(where, "odd number of hex digits");
    auto digit = [&](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        fail(where, std::string("not a hex digit: '") + c + "'");
    };
    std::vector<std::uint8_t> out;
    out.reserve(s.size() / 2);
    for (std::size_t i = 0; i < s.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(digit(s[i]) * 16 + digit(s[i + 1])));
    return out;
}

// Encodes one code unit in one to three bytes, which is enough for values up to 0xffff. For 0x20ac
// the top four bits give 0xe2, the middle six 0x82 and the low six 0xac.
void append_utf8(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xc0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        s += static_cast<char>(0xe0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        s += static_cast<char>(0x80 | (c & 0x3f));
    }
}

// The bit patterns that the bare text "NaN" stands for. nan_json and nan_bits must agree on them,
// or a default NaN would come back with other bits.
constexpr std::uint64_t kQuietNanSingle = 0x7fc00000, kQuietNanDouble = 0x7ff8000000000000;

// A NaN by its bits: "NaN" for the default one, "NaN:<hex>" otherwise.
Json nan_json(std::uint64_t bits, std::uint64_t quiet) {
    // Any other payload or sign is spelled out, since a NaN turned into plain "NaN" would lose its
    // bits and the encoded bytes would differ. The Single 0xffc00000 gives "NaN:ffc00000".
    if (bits == quiet)
        return "NaN";
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, bits, 16);
    return "NaN:" + std::string(buf, r.ptr);
}

// The bits of a "NaN:<hex>" text that is a NaN of the type; nullopt for other text.
std::optional<std::uint64_t> nan_bits(const Json& j, bool single, const std::string& where) {
    if (!j.is_string())
        return std::nullopt;
    const auto& s = j.get_ref<const std::string&>();
    if (s == "NaN")
        return single ? kQuietNanSingle : kQuietNanDouble;
    if (!s.starts_with("NaN:"))
        return std::nullopt;
    std::uint64_t bits = 0;
    const char* end = s.data() + s.size();
    const auto r = std::from_chars(s.data() + 4, end, bits, 16);
    // For a Single the range test must come before the narrowing cast: 0x17fc00000 would otherwise
    // lose its top bit and pass as 0x7fc00000.
    const bool nan = single ? bits <= 0xffffffffu && std::isnan(std::bit_cast<float>(static_cast<std::uint32_t>(bits)))
                            : std::isnan(std::bit_cast<double>(bits));
    // Requiring r.ptr to reach the end refuses trailing characters, and the nan test refuses
    // well-formed hex that is an ordinary number, such as "NaN:0".
    if (r.ec != std::errc() || r.ptr != end || !nan)
        fail(where, "\"" + s + "\" is not the bits of a " + (single ? "Single" : "Double") + " NaN");
    return bits;
}

// JSON text must be UTF-8, so other bytes travel as hex inside a one-key object. string_from
// recognises exactly that shape and restores the bytes.
Json string_json(const std::string& s) {
    if (valid_utf8(s))
        return s;
    return Json{{"utf8_bytes", hex(std::vector<std::uint8_t>(s.begin(), s.end()))}};
}

// The bare JSON of a primitive of a known type.
Json primitive_json(const Primitive& p) {
    switch (p.type()) {
    case PrimitiveType::Boolean:
        return p.as_bool();
    case PrimitiveType::Single:
        if (std::isnan(p.as_single()))
            return nan_json(p.bits(), kQuietNanSingle);
        return float_json(p.as_single(), true);
    case PrimitiveType::Double:
        if (std::isnan(p.as_double()))
            return nan_json(p.bits(), kQuietNanDouble);
        return float_json(p.as_double(), false);
    // Unsigned types go out as an unsigned JSON number, so a UInt64 above INT64_MAX does not turn
    // negative.
    case PrimitiveType::Byte:
    case PrimitiveType::UInt16:
    case PrimitiveType::UInt32:
    case PrimitiveType::UInt64:
        return p.bits();
    case PrimitiveType::Char: {
        std::string s;
        append_utf8(s, static_cast<char32_t>(p.bits()));
        return s;
    }
    case PrimitiveType::Decimal:
        return p.text();
    default:
        return p.as_int64();
    }
}

// Reads the bare JSON of a primitive whose type is already known, from a tag, a declared member
// type or an array's element type. Nothing is coerced between JSON kinds: an integer type refuses
// 1.0 as well as "1", and out-of-range numbers fail instead of wrapping.
Primitive primitive_from(PrimitiveType type, const Json& j, const std::string& where) {
    const std::string name(primitive_name(type));
    switch (type) {
    case PrimitiveType::Boolean:
        if (!j.is_boolean())
            fail(where, "expected a Boolean, got " + j.dump());
        return Primitive::boolean(j.get<bool>());
    case PrimitiveType::Single:
        // NaN texts are taken by their bits before the numeric path, because float_from_json knows
        // a single NaN and would drop the payload.
        if (const auto bits = nan_bits(j, true, where))
            return Primitive::from_bits(type, *bits);
        return Primitive::single(single_from_double(float_from_json(j, where)));
    case PrimitiveType::Double:
        if (const auto bits = nan_bits(j, false, where))
            return Primitive::from_bits(type, *bits);
        return Primitive::double_(float_from_json(j, where));
    case PrimitiveType::Decimal:
        if (!j.is_string())
            fail(where, "expected a Decimal as text, got " + j.dump());
        return Primitive::decimal(j.get<std::string>());
    case PrimitiveType::Char: {
        if (!j.is_string() || j.get_ref<const std::string&>().empty())
            fail(where, "expected a one-character string");
        const auto& s = j.get_ref<const std::string&>();
        // Reverses append_utf8, with the lead byte choosing the length. The bytes e2 82 ac give (2
        // << 12) | (2 << 6) | 0x2c = 0x20ac. Masking with 0x3f also removes the sign extension
        // where char is signed.
        const auto b0 = static_cast<unsigned char>(s[0]);
        char32_t c = b0;
        if (b0 >= 0xe0 && s.size() >= 3)
            c = ((b0 & 0x0f) << 12) | ((s[1] & 0x3f) << 6) | (s[2] & 0x3f);
        else if (b0 >= 0xc0 && s.size() >= 2)
            c = ((b0 & 0x1f) << 6) | (s[1] & 0x3f);
        return Primitive::char_(c);
    }
    default:
        break;
    }
    if (!j.is_number_integer())
        fail(where, "expected an integer " + name + ", got " + j.dump());
    const bool is_unsigned = type == PrimitiveType::Byte || type == PrimitiveType::UInt16 ||
                             type == PrimitiveType::UInt32 || type == PrimitiveType::UInt64;
    if (is_unsigned) {
        // A Json built in code may hold a non-negative number as signed, so both representations
        // are accepted and just negative values fall through to the error.
        if (j.is_number_unsigned() || j.get<std::int64_t>() >= 0) {
            const std::uint64_t v = j.get<std::uint64_t>();
            const std::size_t bits = primitive_size(type) * 8;
            // For a Byte, 255 >> 8 is 0 and passes, while 256 >> 8 is 1 and fails. The bits < 64
            // test comes first because shifting a 64-bit value by 64 is undefined; a UInt64 needs
            // no check anyway.
            if (bits < 64 && v >> bits)
                fail(where, name + " out of range: " + j.dump());
            return Primitive::from_bits(type, v);
        }
        fail(where, name + " out of range: " + j.dump());
    }
    // Must precede the signed read below, where a number above INT64_MAX would turn negative and
    // could then pass the range check.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        fail(where, name + " out of range: " + j.dump());
    const std::int64_t v = j.get<std::int64_t>();
    const std::size_t bits = primitive_size(type) * 8;
    if (bits < 64) {
        // With 16 bits the range is -32768 to 32767. Eight-byte types skip this, as every int64
        // fits them.
        const std::int64_t lo = -(std::int64_t{1} << (bits - 1)), hi = (std::int64_t{1} << (bits - 1)) - 1;
        if (v < lo || v > hi)
            fail(where, name + " out of range: " + j.dump());
    }
    return Primitive::from_bits(type, static_cast<std::uint64_t>(v));
}

// The library is left out when it is kRecordLibrary, and split_class_name fills the same default
// back in, so "Item" and "Item@Lib" both survive a round trip.
std::string class_spec(const std::string& name, const std::string& library) {
    return library == kRecordLibrary ? name : name + "@" + library;
}

void split_class_name(const std::string& text, std::string& name, std::string& library) {
    const auto at = text.find('@');
    name = text.substr(0, at);
    library = at == std::string::npos ? std::string(kRecordLibrary) : text.substr(at + 1);
}

const Json& field(const Json& j, const char* key, const std::string& where) {
    const auto it = j.find(key);
    if (it == j.end())
        fail(where, std::string("missing \"") + key + "\"");
    return *it;
}

const Json& array_field(const Json& j, const char* key, const std::string& where) {
    const Json& a = field(j, key, where);
    if (!a.is_array())
        fail(where, std::string("\"") + key + "\" must be an array");
    return a;
}

std::string library_of(const Json& j) {
    const auto it = j.find("library");
    return it == j.end() ? std::string(kRecordLibrary) : it->get<std::string>();
}

// Goes through primitive_from for its Int32 range check. An absent key gives nullopt, whereas a
// key present with null is an error.
std::optional<std::int32_t> optional_int(const Json& j, const char* key, const std::string& where) {
    const auto it = j.find(key);
    if (it == j.end())
        return std::nullopt;
    return primitive_from(PrimitiveType::Int32, *it, where + "." + key).as_int32();
}

Value value_from(const Json& j, const std::string& where);

// Recurses into value_from for each element and adds the index to the path, so the third item of
// root fails as root[2].
std::vector<Value> items_from(const Json& a, const std::string& where) {
    std::vector<Value> items;
    items.reserve(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        items.push_back(value_from(a[i], where + "[" + std::to_string(i) + "]"));
    return items;
}

// A string, or {"utf8_bytes": hex} for one that is not UTF-8; nullopt for other JSON.
std::optional<std::string> string_from(const Json& j, const std::string& where) {
    if (j.is_string())
        return j.get<std::string>();
    if (j.is_object() && j.size() == 1 && j.contains("utf8_bytes")) {
        const Json& h = j["utf8_bytes"];
        if (!h.is_string())
            fail(where, "\"utf8_bytes\" must be hex text");
        const std::vector<std::uint8_t> bytes = unhex(h.get<std::string>(), where);
        return std::string(bytes.begin(), bytes.end());
    }
    return std::nullopt;
}

// Reads one value in any of the forms to_json writes, plus a few that are handy by hand. Bare JSON
// covers null, strings, booleans and Int32. Everything else is an object recognised by its marker
// key; forms that may carry several keys are tested first, then those with exactly one.
Value value_from(const Json& j, const std::string& where) {
    if (j.is_null())
        return {};
    // Comes before the object forms so that {"utf8_bytes": ...} is read as a string and not
    // refused as an unknown kind.
    if (auto s = string_from(j, where))
        return Value::string(std::move(*s));
    if (j.is_boolean())
        return Value::boolean(j.get<bool>());
    if (j.is_string())
        return Value::string(j.get<std::string>());
    // A bare integer means Int32, matching to_json, and one outside that range fails. An Int64 has
    // to be tagged, as in {"Int64": 5}.
    if (j.is_number_integer())
        return primitive_from(PrimitiveType::Int32, j, where);
    if (j.is_number())
        fail(where, "a bare number must be an Int32; tag other numbers, e.g. {\"Single\": 0.5}");
    if (!j.is_object() || j.empty())
        fail(where, "expected a value, got " + j.dump());
    // Read here but relied on only after the size check below. With several keys, which one comes
    // first depends on the object's iteration order.
    const std::string& kind = j.begin().key();
    if (j.contains("record")) {
        auto r = std::make_shared<Record>();
        r->class_name = field(j, "record", where).get<std::string>();
        r->library = library_of(j);
        r->value_type = j.value("value_type", false);
        const Json& members = array_field(j, "members", where);
        for (std::size_t i = 0; i < members.size(); ++i) {
            const Json& m = members[i];
            const std::string at = where + "." + r->class_name + ".members[" + std::to_string(i) + "]";
            if (!m.is_array() || m.size() != 3 || !m[0].is_string() || !m[1].is_string())
                fail(at, "a member is [name, type, value]");
            MemberType type;
            try {
                type = member_type_from_string(m[1].get<std::string>());
            } catch (const JsonFormError& e) {
                // member_type_from_string does not know where the text stood, so its error is
                // raised again with the path of the member.
                fail(at, e.what());
            }
            // A primitive member takes its type from the declaration, so ["n", "Int64", 5] needs
            // no tag. Other members are read as free values. This must be done before type is
            // moved into add below.
            Value v = type.binary == BinaryType::Primitive ? Value(primitive_from(type.primitive, m[2], at))
                                                           : value_from(m[2], at);
            r->add(m[0].get<std::string>(), std::move(type), std::move(v));
        }
        return r;
    }
    if (j.contains("records")) {
        auto a = std::make_shared<RecordArray>();
        a->class_name = field(j, "records", where).get<std::string>();
        a->library = library_of(j);
        a->items = items_from(array_field(j, "items", where), where);
        return a;
    }
    if (j.contains("list")) {
        auto l = std::make_shared<List>();
        const std::string element = field(j, "list", where).get<std::string>();
        // "string" is the reserved element name for a list of strings, so class_name and library
        // are left at their defaults for it and a "library" key is not read.
        if (element != "string") {
            l->class_name = element;
            l->library = library_of(j);
        }
        l->items = items_from(array_field(j, "items", where), where);
        // Absent values stay nullopt. to_json leaves these two out when the capacity equals
        // list_capacity of the item count and the version equals that count.
        l->capacity = optional_int(j, "capacity", where);
        l->version = optional_int(j, "version", where);
        return l;
    }
    if (j.contains("map")) {
        auto m = std::make_shared<Map>();
        const Json& entries = array_field(j, "map", where);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Json& e = entries[i];
            const std::string at = where + ".map[" + std::to_string(i) + "]";
            std::optional<std::string> key;
            // The order of the tests matters: e[0] is read only once e is known to be an array of
            // two. string_from also accepts the utf8_bytes form, so keys need not be UTF-8.
            if (!e.is_array() || e.size() != 2 || !(key = string_from(e[0], at)))
                fail(at, "an entry is [key, value]");
            // The key becomes part of the path for errors inside its value. The replace handler
            // keeps dump from throwing on bytes that are not UTF-8.
            m->add(*key, value_from(e[1], at + "[" + e[0].dump(-1, ' ', false, Json::error_handler_t::replace) + "]"));
        }
        m->version = optional_int(j, "version", where);
        m->hash_size = optional_int(j, "hash_size", where);
        return m;
    }
    // From here on an object must have exactly one key, which makes the first key the kind. The
    // quoted JSON is cut to 80 bytes to keep the message short.
    if (j.size() != 1)
        fail(where, "unknown object form " + j.dump().substr(0, 80));
    if (kind == "object[]") {
        auto a = std::make_shared<ObjectArray>();
        a->items = items_from(array_field(j, "object[]", where), where);
        return a;
    }
    if (kind == "string[]") {
        auto a = std::make_shared<StringArray>();
        a->items = items_from(array_field(j, "string[]", where), where);
        // items_from accepts any value, so the restriction to strings and null is applied
        // afterwards.
        for (const auto& v : a->items) {
            if (!v.is_null() && !v.string())
                fail(where, "a string[] holds " + v.describe());
        }
        return a;
    }
    if (kind.ends_with("[]")) {
        const auto element = primitive_from_name(std::string_view(kind).substr(0, kind.size() - 2));
        // Types for which primitive_size gives 0 have no primitive array form.
        // member_type_from_string applies the same rule.
        if (!element || primitive_size(*element) == 0)
            fail(where, "unknown array kind \"" + kind + "\"");
        auto a = std::make_shared<PrimitiveArray>();
        a->element = *element;
        const Json& items = j.begin().value();
        // Bytes are normally one hex text, as to_json writes them, but {"Byte[]": [1, 255]} is
        // read too, through the general loop.
        if (*element == PrimitiveType::Byte && items.is_string()) {
            a->bytes = unhex(items.get<std::string>(), where);
        } else {
            if (!items.is_array())
                fail(where, "\"" + kind + "\" must be an array");
            for (std::size_t i = 0; i < items.size(); ++i)
                a->push_back(primitive_from(*element, items[i], where + "[" + std::to_string(i) + "]"));
        }
        return a;
    }
    // A tagged spelling of a string; to_json itself writes strings bare.
    if (kind == "String") {
        if (!j.begin().value().is_string())
            fail(where, "expected a string");
        return Value::string(j.begin().value().get<std::string>());
    }
    if (const auto type = primitive_from_name(kind))
        return primitive_from(*type, j.begin().value(), where);
    fail(where, "unknown value kind \"" + kind + "\"");
}

} // namespace

// Gives the type text stored as the second element of a member triple. member_type_from_string is
// its reader, so each spelling here needs a branch there.
std::string member_type_to_string(const MemberType& type) {
    switch (type.binary) {
    case BinaryType::Primitive:
        return std::string(primitive_name(type.primitive));
    case BinaryType::String:
        return "String";
    case BinaryType::Object:
        return "Object";
    case BinaryType::ObjectArray:
        return "object[]";
    case BinaryType::StringArray:
        return "string[]";
    case BinaryType::PrimitiveArray:
        return std::string(primitive_name(type.primitive)) + "[]";
    case BinaryType::Class:
        return "class:" + class_spec(type.name, type.library);
    case BinaryType::SystemClass: {
        // The two well-known collection types get short names, compared by their full type name
        // before the general list pattern is tried.
        if (type.name == string_list_type_name())
            return "list<string>";
        if (type.name == dictionary_type_name())
            return "map";
        constexpr std::string_view prefix = "System.Collections.Generic.List`1[[";
        std::string_view n = type.name;
        if (n.starts_with(prefix) && n.ends_with("]]")) {
            const std::string_view inner = n.substr(prefix.size(), n.size() - prefix.size() - 2);
            const auto comma = inner.find(", ");
            // A '[' inside means the element is itself generic or an array, where the first comma
            // may belong to a nested name. Such types keep their full name under "system:".
            if (comma != std::string_view::npos && inner.find('[') == std::string_view::npos)
                return "list<" +
                       class_spec(std::string(inner.substr(0, comma)), std::string(inner.substr(comma + 2))) +
                       ">";
        }
        return "system:" + type.name;
    }
    }
    return "?";
}

// Exact words are tested before patterns, and that order matters: "list<string>" would otherwise
// match "list<...>" and become a list of a class named string.
MemberType member_type_from_string(const std::string& text) {
    if (text == "String")
        return MemberType::string();
    if (text == "Object")
        return MemberType::object();
    if (text == "object[]")
        return MemberType::object_array();
    if (text == "string[]")
        return MemberType::string_array();
    if (text == "list<string>")
        return MemberType::string_list();
    // The Int32 is only a filler here and in the "system:" case: this code reads the primitive
    // field just for Primitive and PrimitiveArray.
    if (text == "map")
        return {BinaryType::SystemClass, PrimitiveType::Int32, dictionary_type_name(), {}};
    if (const auto p = primitive_from_name(text))
        return MemberType::of(*p);
    if (text.ends_with("[]")) {
        if (const auto p = primitive_from_name(std::string_view(text).substr(0, text.size() - 2));
            p && primitive_size(*p) > 0)
            return MemberType::primitive_array(*p);
    }
    if (text.starts_with("class:") && text.size() > 6) {
        std::string name, library;
        split_class_name(text.substr(6), name, library);
        return MemberType::record(name, library);
    }
    // A size above 6 guarantees a non-empty name between "list<" and ">". For "list<A@L>", nine
    // characters, substr(5, 3) leaves "A@L".
    if (text.starts_with("list<") && text.ends_with(">") && text.size() > 6) {
        std::string name, library;
        split_class_name(text.substr(5, text.size() - 6), name, library);
        return MemberType::record_list(name, library);
    }
    if (text.starts_with("system:") && text.size() > 7)
        return {BinaryType::SystemClass, PrimitiveType::Int32, text.substr(7), {}};
    throw JsonFormError("unknown member type \"" + text + "\"");
}

// Builds the JSON recursively, without tracking object identity: an object reached by two paths is
// written in full at both, and reading gives two separate objects.
Json to_json(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Null:
        return nullptr;
    case Value::Kind::Primitive: {
        const Primitive& p = *value.primitive();
        // Only these two types go untagged, because value_from reads a bare boolean or integer as
        // exactly them. Others name their type, as in {"Int64": 5}.
        if (p.type() == PrimitiveType::Boolean || p.type() == PrimitiveType::Int32)
            return primitive_json(p);
        Json j = Json::object();
        j[std::string(primitive_name(p.type()))] = primitive_json(p);
        return j;
    }
    case Value::Kind::String:
        return string_json(*value.string());
    case Value::Kind::Record: {
        const Record& r = *value.record();
        Json j = Json::object();
        j["record"] = r.class_name;
        if (r.library != kRecordLibrary)
            j["library"] = r.library;
        if (r.value_type)
            j["value_type"] = true;
        Json members = Json::array();
        for (const auto& m : r.members) {
            // The declared type stands beside the value in the triple, so a tag would be
            // redundant. If the member is declared primitive but holds something else, the general
            // form is written.
            Json v = m.type.binary == BinaryType::Primitive && m.value.primitive()
                         ? primitive_json(*m.value.primitive())
                         : to_json(m.value);
            members.push_back(Json::array({m.name, member_type_to_string(m.type), std::move(v)}));
        }
        j["members"] = std::move(members);
        return j;
    }
    case Value::Kind::ObjectArray:
    case Value::Kind::StringArray: {
        const auto& items = value.object_array() ? value.object_array()->items : value.string_array()->items;
        Json a = Json::array();
        for (const auto& v : items)
            a.push_back(to_json(v));
        return Json{{value.object_array() ? "object[]" : "string[]", std::move(a)}};
    }
    case Value::Kind::RecordArray: {
        const RecordArray& ra = *value.record_array();
        Json j = Json::object();
        j["records"] = ra.class_name;
        if (ra.library != kRecordLibrary)
            j["library"] = ra.library;
        Json a = Json::array();
        for (const auto& v : ra.items)
            a.push_back(to_json(v));
        j["items"] = std::move(a);
        return j;
    }
    case Value::Kind::PrimitiveArray: {
        const PrimitiveArray& pa = *value.primitive_array();
        const std::string key = std::string(primitive_name(pa.element)) + "[]";
        if (pa.element == PrimitiveType::Byte)
            return Json{{key, hex(pa.bytes)}};
        Json a = Json::array();
        for (std::size_t i = 0; i < pa.size(); ++i)
            a.push_back(primitive_json(pa.at(i)));
        return Json{{key, std::move(a)}};
    }
    case Value::Kind::List: {
        const List& l = *value.list();
        Json j = Json::object();
        j["list"] = l.of_strings() ? std::string("string") : l.class_name;
        if (!l.of_strings() && l.library != kRecordLibrary)
            j["library"] = l.library;
        Json a = Json::array();
        for (const auto& v : l.items)
            a.push_back(to_json(v));
        j["items"] = std::move(a);
        // Capacity and version appear only when they differ from what the item count gives: three
        // items with version 3 write no version, with version 5 they do.
        if (l.effective_capacity() != list_capacity(l.items.size()))
            j["capacity"] = l.effective_capacity();
        if (l.effective_version() != static_cast<std::int32_t>(l.items.size()))
            j["version"] = l.effective_version();
        return j;
    }
    case Value::Kind::Map: {
        const Map& m = *value.map();
        Json entries = Json::array();
        for (const auto& e : m.entries)
            entries.push_back(Json::array({string_json(*e.key), to_json(e.value)}));
        Json j = Json::object();
        j["map"] = std::move(entries);
        if (m.effective_version() != static_cast<std::int32_t>(m.entries.size()))
            j["version"] = m.effective_version();
        if (m.effective_hash_size() != dictionary_hash_size(m.entries.size()))
            j["hash_size"] = m.effective_hash_size();
        return j;
    }
    }
    return nullptr;
}

namespace {

// Empty arrays and objects count as scalars, so they print as [] and {} without line breaks.
bool scalar(const Json& j) {
    return !j.is_structured() || j.empty();
}

// A negative indent gives the compact one-line form. Bytes that are not UTF-8 are replaced instead
// of making dump throw.
std::string scalar_text(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Arrays and objects of scalars print on one line; an array whose elements but the last are scalars
// prints them inline and the last one indented.
void pretty(const Json& j, int indent, std::string& out) {
    const std::string pad(static_cast<std::size_t>(indent) * 2, ' ');
    const std::string inner(static_cast<std::size_t>(indent + 1) * 2, ' ');
    if (scalar(j)) {
        out += scalar_text(j);
        return;
    }
    if (j.is_array()) {
        bool head_scalar = true;
        for (std::size_t i = 0; i + 1 < j.size(); ++i)
            head_scalar = head_scalar && scalar(j[i]);
        // The limit of three keeps member triples and map pairs on one line up to their value.
        // Longer arrays put each element on its own line, even when all are scalars.
        if (head_scalar && j.size() <= 3) {
            out += "[";
            for (std::size_t i = 0; i < j.size(); ++i) {
                if (i)
                    out += ", ";
                // The indent is passed unchanged because the element starts on the current line;
                // its closing bracket then lines up with that line's start.
                pretty(j[i], indent, out);
            }
            out += "]";
            return;
        }
        out += "[\n";
        for (std::size_t i = 0; i < j.size(); ++i) {
            out += inner;
            pretty(j[i], indent + 1, out);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        out += pad + "]";
        return;
    }
    bool all_scalar = true;
    for (const auto& [k, v] : j.items())
        all_scalar = all_scalar && scalar(v);
    // Small tagged values such as {"Int64":5} stay on one line this way.
    if (all_scalar) {
        out += scalar_text(j);
        return;
    }
    out += "{\n";
    std::size_t n = 0;
    for (const auto& [k, v] : j.items()) {
        out += inner + scalar_text(Json(k)) + ": ";
        pretty(v, indent + 1, out);
        out += ++n < j.size() ? ",\n" : "\n";
    }
    out += pad + "}";
}

} // namespace

std::string to_json_text(const Value& value) {
    std::string out;
    pretty(to_json(value), 0, out);
    out += "\n";
    return out;
}

Value from_json(const Json& json) {
    return value_from(json, "root");
}

// An exception thrown by the callback leaves through Json::parse, so too deep a nesting surfaces
// as JsonFormError, while malformed text surfaces as the JSON library's own parse error. Callers
// need to expect both.
Json parse_json_text(std::string_view text) {
    // Refused while parsing, before any of it is built: the building recurses.
    const Json::parser_callback_t depth_bound = [](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxJsonDepth)
            throw JsonFormError("the JSON is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        return true;
    };
    return Json::parse(text.begin(), text.end(), depth_bound);
}

} // namespace nrbf
