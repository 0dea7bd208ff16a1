#pragma once
// In-memory model of an MS-NRBF object graph of the kinds a save file holds: primitives, strings,
// records (classes of the records' library), object[], string[], record arrays, primitive arrays,
// List`1 of strings or records, and the Dictionary`2[String,Object] root.
//
// Objects are shared: two Values holding the same pointer are one object in the stream (written once,
// referenced afterwards). Decoding keeps that sharing.
#include "data/nrbf/primitive.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nrbf {

// Library (assembly) name written for the record classes.
inline constexpr std::string_view kRecordLibrary =
    "Plumbix, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Names of the system containers.
std::string system_qualified(std::string_view type_name); // "[System.String, mscorlib, ...]" without brackets
std::string dictionary_type_name();                       // Dictionary`2[[String],[Object]]
std::string comparer_type_name();                         // GenericEqualityComparer`1[[String]]
std::string key_value_pair_type_name();                   // KeyValuePair`2[[String],[Object]]
std::string string_list_type_name();                      // List`1[[String]]
std::string record_list_type_name(std::string_view class_name, std::string_view library);

// Member type tags of a class record.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// The declared type of a member, as written in the class metadata.
struct MemberType {
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32; // Primitive and PrimitiveArray
    std::string name;                               // SystemClass and Class: full type name
    std::string library;                            // Class: library name

    static MemberType of(PrimitiveType type);
    static MemberType string() { return {BinaryType::String, PrimitiveType::Int32, {}, {}}; }
    static MemberType object() { return {BinaryType::Object, PrimitiveType::Int32, {}, {}}; }
    static MemberType object_array() { return {BinaryType::ObjectArray, PrimitiveType::Int32, {}, {}}; }
    static MemberType string_array() { return {BinaryType::StringArray, PrimitiveType::Int32, {}, {}}; }
    static MemberType primitive_array(PrimitiveType element);
    static MemberType record(std::string class_name, std::string library = std::string(kRecordLibrary));
    static MemberType record_array(std::string class_name, std::string library = std::string(kRecordLibrary));
    static MemberType string_list();
    static MemberType record_list(std::string_view class_name, std::string_view library = kRecordLibrary);

    bool operator==(const MemberType& other) const = default;
};

struct Record;
struct ObjectArray;
struct StringArray;
struct RecordArray;
struct PrimitiveArray;
struct List;
struct Map;
using StringRef = std::shared_ptr<const std::string>;

// One slot of the graph: null, a primitive, or a shared object.
class Value {
public:
    enum class Kind {
        Null,
        Primitive,
        String,
        Record,
        ObjectArray,
        StringArray,
        RecordArray,
        PrimitiveArray,
        List,
        Map
    };

    Value() = default;
    Value(Primitive p) : v_(std::move(p)) {}
    Value(StringRef s);
    Value(std::shared_ptr<Record> r);
    Value(std::shared_ptr<ObjectArray> a);
    Value(std::shared_ptr<StringArray> a);
    Value(std::shared_ptr<RecordArray> a);
    Value(std::shared_ptr<PrimitiveArray> a);
    Value(std::shared_ptr<List> l);
    Value(std::shared_ptr<Map> m);

    static Value boolean(bool v) { return Primitive::boolean(v); }
    static Value int32(std::int32_t v) { return Primitive::int32(v); }
    static Value int64(std::int64_t v) { return Primitive::int64(v); }
    static Value single(float v) { return Primitive::single(v); }
    // A new string object.
    static Value string(std::string utf8);

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool is_null() const { return kind() == Kind::Null; }

    // Each returns nullptr when the value is of another kind.
    const Primitive* primitive() const { return std::get_if<Primitive>(&v_); }
    const std::string* string() const;
    const StringRef* string_ref() const { return std::get_if<StringRef>(&v_); }
    Record* record() const { return get<Record>(); }
    ObjectArray* object_array() const { return get<ObjectArray>(); }
    StringArray* string_array() const { return get<StringArray>(); }
    RecordArray* record_array() const { return get<RecordArray>(); }
    PrimitiveArray* primitive_array() const { return get<PrimitiveArray>(); }
    List* list() const { return get<List>(); }
    Map* map() const { return get<Map>(); }

    // Typed primitive reads; nullopt for another kind or another primitive type.
    std::optional<bool> as_bool() const;
    std::optional<std::int32_t> as_int32() const;
    std::optional<std::int64_t> as_int64() const;
    std::optional<float> as_single() const;

    // The object's address (same object, same identity); nullptr for null and primitives.
    const void* identity() const;

    // Short type description for messages: "Int32", "String", "record Data_Slime", "object[]", ...
    std::string describe() const;

private:
    template <class T> T* get() const {
        const auto* p = std::get_if<std::shared_ptr<T>>(&v_);
        return p ? p->get() : nullptr;
    }

    std::variant<std::monostate, Primitive, StringRef, std::shared_ptr<Record>, std::shared_ptr<ObjectArray>,
                 std::shared_ptr<StringArray>, std::shared_ptr<RecordArray>, std::shared_ptr<PrimitiveArray>,
                 std::shared_ptr<List>, std::shared_ptr<Map>>
        v_;
};

struct Member {
    std::string name;
    MemberType type;
    Value value;
};

// An object of a record class: its members in declaration order with their declared types.
struct Record {
    std::string class_name;
    std::string library = std::string(kRecordLibrary);
    bool value_type = false; // a struct: written inline (negative id) where it is used
    std::vector<Member> members;

    Record& add(std::string name, MemberType type, Value value);
    const Member* find(std::string_view name) const;
    Member* find(std::string_view name);
};

struct ObjectArray {
    std::vector<Value> items;
};

// Elements are strings or nulls.
struct StringArray {
    std::vector<Value> items;
};

// A typed array of a record class; elements are records of that class or nulls.
struct RecordArray {
    std::string class_name;
    std::string library = std::string(kRecordLibrary);
    std::vector<Value> items;
};

// A single-dimension array of a fixed-size primitive type, as little-endian bytes.
struct PrimitiveArray {
    PrimitiveType element = PrimitiveType::Byte;
    std::vector<std::uint8_t> bytes;

    std::size_t size() const;
    Primitive at(std::size_t index) const;
    void push_back(const Primitive& p);
};

// List`1 of strings (empty class_name) or of a record class. `capacity` and `version` are the
// _items length and _version; unset, they are what adding the items one by one gives.
struct List {
    std::string class_name;
    std::string library = std::string(kRecordLibrary);
    std::vector<Value> items;
    std::optional<std::int32_t> capacity;
    std::optional<std::int32_t> version;

    bool of_strings() const { return class_name.empty(); }
    std::int32_t effective_capacity() const;
    std::int32_t effective_version() const;
};

// Dictionary`2[String,Object] in insertion order. `version` and `hash_size` are the stored Version and
// HashSize; unset (or, for the hash size, too small), they are what adding the entries one by one gives.
struct Map {
    struct Entry {
        StringRef key;
        Value value;
    };
    std::vector<Entry> entries;
    std::optional<std::int32_t> version;
    std::optional<std::int32_t> hash_size;

    Map& add(std::string key, Value value);
    const Value* find(std::string_view key) const;
    std::int32_t effective_version() const;
    std::int32_t effective_hash_size() const;
};

// The bucket count .NET's Dictionary reaches after `count` additions.
std::int32_t dictionary_hash_size(std::size_t count);
// The capacity .NET's List reaches after `count` additions.
std::int32_t list_capacity(std::size_t count);

} // namespace nrbf
