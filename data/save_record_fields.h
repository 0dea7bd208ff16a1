/*
 * Turns record structs into NRBF object graphs and JSON text and back, choosing the handling of
 * each field at compile time from its C++ type. Each pass hands R::Fields a generic lambda that
 * receives a name and a member pointer; a per-type function converts the field and calls the
 * record-level function again for nested records. Reading a graph carries on past a mismatch and
 * collects notes in SaveProblems, while reading JSON throws at the first one. Both readers pass
 * down a path that grows with each member name and index. A new field type needs its own branch in
 * the per-type functions.
 */
#pragma once
// One declaration of a saved record's fields serves the save file and the JSON text form:
//
//   struct Data_Thing : SaveRecord {
//       static constexpr std::string_view kRecordType = "Data_Thing";
//       std::string Name;
//       std::int32_t Count = 3;
//       template <class F> static void Fields(F&& f) {
//           f("Name", &Data_Thing::Name);
//           f("Count", &Data_Thing::Count);
//       }
//       std::string_view RecordType() const override { return kRecordType; }
//   };
//   PLUMBIX_SAVE_RECORD(Data_Thing)   // in its .cpp (save_record_class.h)
//
// Field types and what the file holds for them (member type of the class record):
//   std::string                 String            bool           Boolean
//   std::int32_t                Int32             std::int64_t   Int64
//   float                       Single            a record R     class R (a reference)
//   std::vector<std::string>    String[]          std::vector<R> R[] (a typed record array)
//   std::vector<std::uint8_t>   Byte[]        SaveList<std::string>  List`1 of String
//   SaveBytes                   Byte[] or null SaveList<R>           List`1 of R
//
// Reading from the file: a member the file lacks, a null, or a member of another type gives the field its
// zero value (empty, false, 0), the last with a note in SaveProblems; a member the record does not know is
// skipped; null elements of arrays are left out (strings: empty). Reading JSON text: keys that are present
// overwrite their field, absent keys leave it unchanged, a value of the wrong type throws RecordJsonError.
#include "core/save_value.h"
#include "data/json_node.h"
#include "data/json_writer.h"
#include "data/nrbf/value.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// What did not fit while reading saved data; each note names its place ("Slimes[3].Decorations[0].Type").
struct SaveProblems {
    std::vector<std::string> notes;
    // Joins place and reason into one line, such as "Slimes[3].Name: expected String, got Int32".
    void add(const std::string& where, const std::string& what) { notes.push_back(where + ": " + what); }
    bool empty() const { return notes.empty(); }
};

// Thrown through json_wrong, with the path of the offending value in the message.
class RecordJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An ordered list of a record (List`1 in the file); a vector otherwise.
template <class T> struct SaveList : std::vector<T> {
    using std::vector<T>::vector;
    // Compares the vector base, so two lists are equal when they have the same length and equal
    // elements in the same order.
    bool operator==(const SaveList& other) const = default;
};

// A byte array that may be absent (null in the file and in JSON).
using SaveBytes = std::optional<std::vector<std::uint8_t>>;

namespace save_fields {

// False for non-class types, so the per-type functions can test any field type with it. Fields is
// not checked here: a record without it fails only when one of the templates that walk its fields
// is instantiated.
template <class T>
concept Record = std::is_base_of_v<SaveRecord, T> && requires {
    T::kRecordType;
};

// Matches std::vector itself and not types derived from it, so a SaveList field does not count as
// a vector here and needs the separate trait below.
template <class T> struct is_vector : std::false_type {};
template <class T, class A> struct is_vector<std::vector<T, A>> : std::true_type { using element = T; };

template <class T> struct is_save_list : std::false_type {};
template <class T> struct is_save_list<SaveList<T>> : std::true_type { using element = T; };

// The declared type comes from the C++ type alone, never from a value: a SaveBytes field is
// declared as Byte[] even when it holds null.
template <class T> nrbf::MemberType member_type() {
    using nrbf::MemberType;
    using nrbf::PrimitiveType;
    // The order of the branches matters. The vectors of strings and bytes and
    // SaveList<std::string> are matched before the general list and vector cases, which read
    // kRecordType from the element type. The final assertion depends on T, so it fires only for a
    // field type that no branch accepts.
    if constexpr (std::is_same_v<T, std::string>)
        return MemberType::string();
    else if constexpr (std::is_same_v<T, bool>)
        return MemberType::of(PrimitiveType::Boolean);
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return MemberType::of(PrimitiveType::Int32);
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return MemberType::of(PrimitiveType::Int64);
    else if constexpr (std::is_same_v<T, float>)
        return MemberType::of(PrimitiveType::Single);
    else if constexpr (std::is_same_v<T, std::vector<std::string>>)
        return MemberType::string_array();
    else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>> || std::is_same_v<T, SaveBytes>)
        return MemberType::primitive_array(PrimitiveType::Byte);
    else if constexpr (std::is_same_v<T, SaveList<std::string>>)
        return MemberType::string_list();
    else if constexpr (is_save_list<T>::value)
        return MemberType::record_list(is_save_list<T>::element::kRecordType);
    else if constexpr (Record<T>)
        return MemberType::record(std::string(T::kRecordType));
    else if constexpr (is_vector<T>::value && Record<typename is_vector<T>::element>)
        return MemberType::record_array(std::string(is_vector<T>::element::kRecordType));
    else
        static_assert(sizeof(T) == 0, "unsupported saved field type");
}

// ---- Zero values -------------------------------------------------------------------------------

template <Record R> void zero_record(R& r);

// Gives the type's zero, not the default written in the struct. Nested records are zeroed field by
// field, an optional byte array becomes absent, and strings and vectors become empty.
template <class T> void zero(T& v) {
    if constexpr (Record<T>)
        zero_record(v);
    else if constexpr (std::is_arithmetic_v<T>)
        v = T{};
    else if constexpr (std::is_same_v<T, SaveBytes>)
        v.reset();
    else
        v.clear();
}

// Differs from assigning R{}: a field declared as Count = 3 ends up 0 here, but 3 after R{}.
template <Record R> void zero_record(R& r) {
    R::Fields([&r](std::string_view, auto member) { zero(r.*member); });
}

// Field by field; floats compare as values (a not-a-number field is unequal).
template <Record R> bool equal_records(const R& a, const R& b) {
    // Once a field differs, the && skips the remaining comparisons, though Fields still visits
    // every member.
    bool same = true;
    R::Fields([&](std::string_view, auto member) { same = same && a.*member == b.*member; });
    return same;
}

// ---- To the file -------------------------------------------------------------------------------

template <Record R> std::shared_ptr<nrbf::Record> record_to_nrbf(const R& r);

// Builds new objects on every call, so two fields with equal strings become two separate string
// objects and nothing in the result is shared with another conversion.
template <class T> nrbf::Value to_nrbf(const T& v) {
    using nrbf::Value;
    if constexpr (std::is_same_v<T, std::string>)
        return Value::string(v);
    else if constexpr (std::is_same_v<T, bool>)
        return Value::boolean(v);
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return Value::int32(v);
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return Value::int64(v);
    else if constexpr (std::is_same_v<T, float>)
        return Value::single(v);
    else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
        auto a = std::make_shared<nrbf::StringArray>();
        a->items.reserve(v.size());
        for (const std::string& s : v)
            a->items.push_back(Value::string(s));
        return a;
    } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
        auto a = std::make_shared<nrbf::PrimitiveArray>();
        a->element = nrbf::PrimitiveType::Byte;
        a->bytes = v;
        return a;
    } else if constexpr (std::is_same_v<T, SaveBytes>) {
        // An absent array becomes a null value, while a present but empty one becomes a Byte[] of
        // length zero, so the two stay distinct.
        return v ? to_nrbf(*v) : Value();
    } else if constexpr (is_save_list<T>::value) {
        using E = typename is_save_list<T>::element;
        auto l = std::make_shared<nrbf::List>();
        // An empty class_name is what marks a List as a list of strings, so it is set only for
        // records. Capacity and version stay unset and are then derived from the item count.
        if constexpr (!std::is_same_v<E, std::string>)
            l->class_name = std::string(E::kRecordType);
        l->items.reserve(v.size());
        for (const E& e : v) {
            if constexpr (std::is_same_v<E, std::string>)
                l->items.push_back(Value::string(e));
            else
                l->items.push_back(record_to_nrbf(e));
        }
        return l;
    } else if constexpr (Record<T>) {
        return record_to_nrbf(v);
    } else {
        using E = typename is_vector<T>::element;
        // Typed array of the element class; the library name keeps its default, kRecordLibrary.
        auto a = std::make_shared<nrbf::RecordArray>();
        a->class_name = std::string(E::kRecordType);
        a->items.reserve(v.size());
        for (const E& e : v)
            a->items.push_back(record_to_nrbf(e));
        return a;
    }
}

template <Record R> std::shared_ptr<nrbf::Record> record_to_nrbf(const R& r) {
    auto out = std::make_shared<nrbf::Record>();
    out->class_name = std::string(R::kRecordType);
    // Members are added in the order Fields lists them, and that becomes the declaration order in
    // the class record. Reordering the calls in Fields therefore changes the written layout.
    R::Fields([&](std::string_view name, auto member) {
        using M = std::remove_cvref_t<decltype(r.*member)>;
        out->add(std::string(name), member_type<M>(), to_nrbf(r.*member));
    });
    return out;
}

// ---- From the file -----------------------------------------------------------------------------

template <Record R>
void record_from_nrbf(R& out, const nrbf::Record& in, SaveProblems& problems, const std::string& where);

// Only records the note. The target has already been zeroed by from_nrbf, so it keeps its zero
// value; for an array element, nothing is appended.
inline void wrong_type(SaveProblems& problems, const std::string& where, std::string_view expected,
                       const nrbf::Value& got) {
    problems.add(where, "expected " + std::string(expected) + ", got " + got.describe());
}

// The elements of any array or list in the file; nullptr for other values.
inline const std::vector<nrbf::Value>* elements_of(const nrbf::Value& v) {
    // Lets a vector or SaveList field accept any of these containers, whichever one its own type
    // would be written as. A primitive array or a map is not accepted.
    if (const auto* a = v.object_array())
        return &a->items;
    if (const auto* a = v.string_array())
        return &a->items;
    if (const auto* a = v.record_array())
        return &a->items;
    if (const auto* l = v.list())
        return &l->items;
    return nullptr;
}

template <class T>
void from_nrbf(T& out, const nrbf::Value& v, SaveProblems& problems, const std::string& where) {
    // Zeroing first means that every early exit and mismatch below leaves a defined value. The
    // sequence branch also relies on it, because it appends to out.
    zero(out);
    // Null is accepted for every field type and leaves no note.
    if (v.is_null())
        return;
    if constexpr (std::is_same_v<T, std::string>) {
        if (const std::string* s = v.string())
            out = *s;
        else
            wrong_type(problems, where, "String", v);
    } else if constexpr (std::is_arithmetic_v<T>) {
        // The typed reads do not convert: an Int64 value in an std::int32_t field gives 0 and a
        // note, even if the number would fit.
        std::optional<T> got;
        if constexpr (std::is_same_v<T, bool>)
            got = v.as_bool();
        else if constexpr (std::is_same_v<T, std::int32_t>)
            got = v.as_int32();
        else if constexpr (std::is_same_v<T, std::int64_t>)
            got = v.as_int64();
        else
            got = v.as_single();
        if (got)
            out = *got;
        else
            wrong_type(problems, where, nrbf::primitive_name(member_type<T>().primitive), v);
    } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>> || std::is_same_v<T, SaveBytes>) {
        const nrbf::PrimitiveArray* a = v.primitive_array();
        // Arrays of other primitive types also keep their content in `bytes`, so without the
        // element check an Int32[] would be taken over as raw bytes.
        if (a && a->element == nrbf::PrimitiveType::Byte)
            out = a->bytes;
        else
            wrong_type(problems, where, "Byte[]", v);
    } else if constexpr (Record<T>) {
        const nrbf::Record* r = v.record();
        // Only the class name is compared; the library name plays no part in the match.
        if (r && r->class_name == T::kRecordType)
            record_from_nrbf(out, *r, problems, where);
        else
            wrong_type(problems, where, "record " + std::string(T::kRecordType), v);
    } else {
        using E = typename T::value_type;
        const std::vector<nrbf::Value>* items = elements_of(v);
        if (!items) {
            wrong_type(problems, where, "an array", v);
            return;
        }
        out.reserve(items->size());
        for (std::size_t i = 0; i < items->size(); ++i) {
            const nrbf::Value& item = (*items)[i];
            // The index is the position in the file, not in out. With the items record, null,
            // record, the last one is reported as [2] although it is stored as out[1].
            const std::string at = where + "[" + std::to_string(i) + "]";
            if constexpr (std::is_same_v<E, std::string>) {
                // A null string keeps its place as an empty string, but an element of another type
                // is dropped with a note, so the elements after it move up by one.
                if (const std::string* s = item.string())
                    out.push_back(*s);
                else if (item.is_null())
                    out.emplace_back();
                else
                    wrong_type(problems, at, "String", item);
            } else {
                if (item.is_null())
                    continue;
                const nrbf::Record* r = item.record();
                // The new element starts with the struct's defaults, but record_from_nrbf then
                // sets or zeroes each field, so none of those defaults survive.
                if (r && r->class_name == E::kRecordType)
                    record_from_nrbf(out.emplace_back(), *r, problems, at);
                else
                    wrong_type(problems, at, "record " + std::string(E::kRecordType), item);
            }
        }
    }
}

template <Record R>
void record_from_nrbf(R& out, const nrbf::Record& in, SaveProblems& problems, const std::string& where) {
    // Walks the fields of R, not the members of the input, so the order of members in the file
    // does not matter.
    R::Fields([&](std::string_view name, auto member) {
        const nrbf::Member* m = in.find(name);
        // A missing member is zeroed without a note. This overwrites the struct's default: a
        // record with Count = 3 read from a file without Count gets 0.
        if (m)
            from_nrbf(out.*member, m->value, problems, where + "." + std::string(name));
        else
            zero(out.*member);
    });
}

// ---- JSON text ---------------------------------------------------------------------------------

template <class T> void write_json(JsonWriter& w, const T& v) {
    // bool must be tested before the integral branch, because it is an integral type too and would
    // otherwise be written as a number.
    if constexpr (std::is_same_v<T, std::string>)
        w.string(v);
    else if constexpr (std::is_same_v<T, bool>)
        w.boolean(v);
    else if constexpr (std::is_integral_v<T>)
        w.integer(v);
    else if constexpr (std::is_same_v<T, float>)
        w.number(v);
    else if constexpr (std::is_same_v<T, SaveBytes>) {
        // A present array falls through to the general array branch, so bytes are written as an
        // array of whole numbers.
        if (v)
            write_json(w, *v);
        else
            w.null();
    } else if constexpr (Record<T>) {
        w.begin_object();
        T::Fields([&](std::string_view name, auto member) {
            w.key(name);
            write_json(w, v.*member);
        });
        w.end_object();
    } else {
        // Vectors and SaveLists look the same in JSON; on reading, the field's C++ type decides
        // which one is built.
        w.begin_array();
        for (const auto& e : v)
            write_json(w, e);
        w.end_array();
    }
}

// Being noreturn, it lets callers dereference their optionals right after the check without an
// else branch.
[[noreturn]] inline void json_wrong(const std::string& where, std::string_view expected,
                                    const JsonNode& got) {
    throw RecordJsonError("JSON RECORD ERROR " + where + ": expected " + std::string(expected) + ", got " +
                          got.describe());
}

template <Record R> void read_json_record(R& out, const JsonNode& n, const std::string& where);

template <class T> void read_json(T& out, const JsonNode& n, const std::string& where) {
    using K = JsonNode::Kind;
    if constexpr (std::is_same_v<T, std::string>) {
        // Null is accepted as an empty string here, whereas a bool field throws on it.
        if (n.kind == K::String)
            out = n.text;
        else if (n.kind == K::Null)
            out.clear();
        else
            json_wrong(where, "a string", n);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (n.kind != K::Bool)
            json_wrong(where, "true or false", n);
        out = n.boolean;
    } else if constexpr (std::is_integral_v<T>) {
        const std::optional<std::int64_t> v = n.as_int64();
        // The range is compared as 64-bit before narrowing, so the cast below keeps the value. For
        // a byte, 255 passes while 256 and -1 throw.
        if (!v || *v < std::numeric_limits<T>::min() || *v > std::numeric_limits<T>::max())
            json_wrong(where, std::is_same_v<T, std::uint8_t> ? "a byte" : "a whole number in range", n);
        out = static_cast<T>(*v);
    } else if constexpr (std::is_same_v<T, float>) {
        const std::optional<float> v = n.as_float();
        if (!v)
            json_wrong(where, "a number", n);
        out = *v;
    } else if constexpr (Record<T>) {
        // Null resets the record to its struct defaults, so Count = 3 becomes 3 again; a null from
        // the save file gives 0 instead. An object is merged into the existing record.
        if (n.kind == K::Null)
            out = T{};
        else
            read_json_record(out, n, where);
    } else if constexpr (std::is_same_v<T, SaveBytes>) {
        if (n.kind == K::Null) {
            out.reset();
        } else {
            // Read into a temporary, so an error in any byte leaves the field as it was.
            std::vector<std::uint8_t> bytes;
            read_json(bytes, n, where);
            out = std::move(bytes);
        }
    } else {
        using E = typename T::value_type;
        if (n.kind == K::Null) {
            out.clear();
            return;
        }
        if (n.kind != K::Array)
            json_wrong(where, "an array", n);
        // Elements are built aside and replace the whole sequence only after all have been read,
        // so an error leaves the old one intact. Each starts from its type's defaults, not from
        // the old element at that index: a key absent in an element gives the default.
        T items;
        items.reserve(n.items.size());
        for (std::size_t i = 0; i < n.items.size(); ++i) {
            const JsonNode& item = n.items[i];
            const std::string at = where + "[" + std::to_string(i) + "]";
            if constexpr (Record<E>) {
                // Null records are left out and the rest close up, while the path keeps the index
                // from the JSON array. A null in an array of strings stays as an empty string.
                if (item.kind == K::Null)
                    continue; // an absent record
                read_json_record(items.emplace_back(), item, at);
            } else {
                read_json(items.emplace_back(), item, at);
            }
        }
        out = std::move(items);
    }
}

template <Record R> void read_json_record(R& out, const JsonNode& n, const std::string& where) {
    // Checked before any field is touched, so a node of the wrong kind leaves the record
    // unchanged.
    if (n.kind != JsonNode::Kind::Object)
        json_wrong(where, "an object", n);
    // Looks up each declared field by name, so JSON keys the record does not declare are ignored
    // without an error. Fields are written in declared order, and those before a failing one keep
    // their new values.
    R::Fields([&](std::string_view name, auto member) {
        if (const JsonNode* value = n.find(name))
            read_json(out.*member, *value, where + "." + std::string(name));
    });
}

} // namespace save_fields
