/*
 * Implements the object graph's values, the type names its members carry, and the sizes .NET
 * collections would have. A Value holds either a primitive directly or a shared pointer to a
 * string, record, array, list or map, and its typed accessors answer empty when the content is of
 * another kind. Lists and maps may carry a stored capacity, version or hash size; the effective_
 * methods use it when it is present and, for the two sizes, large enough, and otherwise derive it
 * from the item count.
 */
#include "data/nrbf/value.h"
#include "engine/assets/asset_fields.h"

#include <array>

namespace nrbf {

std::string system_qualified(std::string_view type_name) {
    std::string s(type_name);
    s += ", ";
    s += kSystemLibrary;
    return s;
}

// Each type argument has its own inner brackets because its qualified name contains commas, which
// would otherwise read as separators between arguments.
std::string dictionary_type_name() {
    return "System.Collections.Generic.Dictionary`2[[" + system_qualified("System.String") + "],[" +
           system_qualified("System.Object") + "]]";
}

std::string comparer_type_name() {
    return "System.Collections.Generic.GenericEqualityComparer`1[[" + system_qualified("System.String") +
           "]]";
}

std::string key_value_pair_type_name() {
    return "System.Collections.Generic.KeyValuePair`2[[" + system_qualified("System.String") + "],[" +
           system_qualified("System.Object") + "]]";
}

std::string string_list_type_name() {
    return "System.Collections.Generic.List`1[[" + system_qualified("System.String") + "]]";
}

std::string record_list_type_name(std::string_view class_name, std::string_view library) {
    std::string s = "System.Collections.Generic.List`1[[";
    s += class_name;
    s += ", ";
    s += library;
    s += "]]";
    return s;
}

MemberType MemberType::of(PrimitiveType type) {
    return {BinaryType::Primitive, type, {}, {}};
}

MemberType MemberType::primitive_array(PrimitiveType element) {
    return {BinaryType::PrimitiveArray, element, {}, {}};
}

MemberType MemberType::record(std::string class_name, std::string library) {
    // The binary type and the names describe this member; Int32 merely fills the primitive slot,
    // as it does in the other class and list forms.
    return {BinaryType::Class, PrimitiveType::Int32, std::move(class_name), std::move(library)};
}

MemberType MemberType::record_array(std::string class_name, std::string library) {
    // An array differs from a single record only by the suffix: Data_X becomes "Data_X[]".
    return {BinaryType::Class, PrimitiveType::Int32, std::move(class_name) + "[]", std::move(library)};
}

MemberType MemberType::string_list() {
    return {BinaryType::SystemClass, PrimitiveType::Int32, string_list_type_name(), {}};
}

MemberType MemberType::record_list(std::string_view class_name, std::string_view library) {
    return {BinaryType::SystemClass, PrimitiveType::Int32, record_list_type_name(class_name, library), {}};
}

// A null pointer leaves v_ at its default instead of storing an empty pointer. The constructors
// below do the same, and describe dereferences what record() and its siblings return without
// testing it.
Value::Value(StringRef s) {
    if (s)
        v_ = std::move(s);
}
Value::Value(std::shared_ptr<Record> r) {
    if (r)
        v_ = std::move(r);
}
Value::Value(std::shared_ptr<ObjectArray> a) {
    if (a)
        v_ = std::move(a);
}
Value::Value(std::shared_ptr<StringArray> a) {
    if (a)
        v_ = std::move(a);
}
Value::Value(std::shared_ptr<RecordArray> a) {
    if (a)
        v_ = std::move(a);
}
Value::Value(std::shared_ptr<PrimitiveArray> a) {
    if (a)
        v_ = std::move(a);
}
Value::Value(std::shared_ptr<List> l) {
    if (l)
        v_ = std::move(l);
}
Value::Value(std::shared_ptr<Map> m) {
    if (m)
        v_ = std::move(m);
}

Value Value::string(std::string utf8) {
    return Value(std::make_shared<const std::string>(std::move(utf8)));
}

// Null when the value is not a string. The pointer is borrowed and lasts only as long as the
// shared string does.
const std::string* Value::string() const {
    const auto* s = std::get_if<StringRef>(&v_);
    return s ? s->get() : nullptr;
}

std::optional<bool> Value::as_bool() const {
    const auto* p = primitive();
    if (!p || p->type() != PrimitiveType::Boolean)
        return std::nullopt;
    return p->as_bool();
}

// The type must match exactly, with no widening or narrowing: an Int64 7 gives nullopt here. The
// other as_ methods follow the same rule.
std::optional<std::int32_t> Value::as_int32() const {
    const auto* p = primitive();
    if (!p || p->type() != PrimitiveType::Int32)
        return std::nullopt;
    return p->as_int32();
}

std::optional<std::int64_t> Value::as_int64() const {
    const auto* p = primitive();
    if (!p || p->type() != PrimitiveType::Int64)
        return std::nullopt;
    return p->as_int64();
}

std::optional<float> Value::as_single() const {
    const auto* p = primitive();
    if (!p || p->type() != PrimitiveType::Single)
        return std::nullopt;
    return p->as_single();
}

// The address of the shared object, so two Values that hold the same object agree, while equal
// contents in separate objects differ.
const void* Value::identity() const {
    return std::visit(
        [](const auto& v) -> const void* {
            using T = std::decay_t<decltype(v)>;
            // A primitive is stored inside the Value and has no shared object to identify.
            if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, Primitive>) {
                return nullptr;
            } else {
                return v.get();
            }
        },
        v_);
}

std::string Value::describe() const {
    switch (kind()) {
    case Kind::Null:
        return "null";
    case Kind::Primitive:
        return std::string(primitive_name(primitive()->type()));
    case Kind::String:
        return "String";
    case Kind::Record:
        return "record " + record()->class_name;
    case Kind::ObjectArray:
        return "object[]";
    case Kind::StringArray:
        return "string[]";
    case Kind::RecordArray:
        return record_array()->class_name + "[]";
    case Kind::PrimitiveArray:
        return std::string(primitive_name(primitive_array()->element)) + "[]";
    case Kind::List:
        return list()->of_strings() ? "list<string>" : "list<" + list()->class_name + ">";
    case Kind::Map:
        return "map";
    }
    return "?";
}

// Appends without looking for an existing member of that name; with duplicates, find returns the
// earliest. Returning the record lets calls be chained.
Record& Record::add(std::string name, MemberType type, Value value) {
    members.push_back({std::move(name), std::move(type), std::move(value)});
    return *this;
}

const Member* Record::find(std::string_view name) const {
    for (const auto& m : members) {
        if (m.name == name)
            return &m;
    }
    return nullptr;
}

Member* Record::find(std::string_view name) {
    for (auto& m : members) {
        if (m.name == name)
            return &m;
    }
    return nullptr;
}

// An incomplete element at the end is not counted, and an element type without a fixed width gives
// 0 instead of a division by zero.
std::size_t PrimitiveArray::size() const {
    const std::size_t n = primitive_size(element);
    return n ? bytes.size() / n : 0;
}

// The index must be below size(); it is not checked here. For Int16 bytes 01 00 fe ff, index 1
// starts at byte 2, gathers 0xfffe and comes back from from_bits as -2.
Primitive PrimitiveArray::at(std::size_t index) const {
    const std::size_t n = primitive_size(element);
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < n; ++i)
        bits |= std::uint64_t{bytes[index * n + i]} << (8 * i);
    return Primitive::from_bits(element, bits);
}

// The width comes from the array's element type, not from p, so p must have that same type for
// at() to return it unchanged.
void PrimitiveArray::push_back(const Primitive& p) {
    const std::size_t n = primitive_size(element);
    for (std::size_t i = 0; i < n; ++i)
        bytes.push_back(static_cast<std::uint8_t>(p.bits() >> (8 * i)));
}

std::int32_t List::effective_capacity() const {
    // A stored capacity counts only while it can hold the items: 4 with five items gives way to 8.
    // The signed comparison makes a negative capacity fail too.
    if (capacity && *capacity >= static_cast<std::int64_t>(items.size()))
        return *capacity;
    return list_capacity(items.size());
}

std::int32_t List::effective_version() const {
    // Without a stored version, assumes one change for each item added.
    return version ? *version : static_cast<std::int32_t>(items.size());
}

// Keys are not checked for duplicates; a repeated key adds another entry, and find keeps returning
// the first.
Map& Map::add(std::string key, Value value) {
    entries.push_back({std::make_shared<const std::string>(std::move(key)), std::move(value)});
    return *this;
}

const Value* Map::find(std::string_view key) const {
    for (const auto& e : entries) {
        if (*e.key == key)
            return &e.value;
    }
    return nullptr;
}

std::int32_t Map::effective_version() const {
    return version ? *version : static_cast<std::int32_t>(entries.size());
}

std::int32_t Map::effective_hash_size() const {
    // A stored size of 0 is accepted only for an empty map; with one entry it is replaced by 3.
    if (hash_size && *hash_size >= static_cast<std::int64_t>(entries.size()) &&
        (*hash_size > 0 || entries.empty()))
        return *hash_size;
    return dictionary_hash_size(entries.size());
}

namespace {

// .NET's HashHelpers prime table and rule.
constexpr std::array<std::int32_t, 72> kPrimes{
    3,       7,       11,      17,      23,      29,     37,      47,      59,      71,      89,
    107,     131,     163,     197,     239,     293,    353,     431,     521,     631,     761,
    919,     1103,    1327,    1597,    1931,    2333,   2801,    3371,    4049,    4861,    5839,
    7013,    8419,    10103,   12143,   14591,   17519,  21023,   25229,   30293,   36353,   43627,
    52361,   62851,   75431,   90523,   108631,  130363, 156437,  187751,  225307,  270371,  324449,
    389357,  467237,  560689,  672827,  807403,  968897, 1162687, 1395263, 1674319, 2009191, 2411033,
    2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

bool is_prime(std::int64_t n) {
    if (n % 2 == 0)
        return n == 2;
    // The divisor is 64 bits wide, so d * d does not overflow for candidates near the 32-bit
    // limit.
    for (std::int64_t d = 3; d * d <= n; d += 2) {
        if (n % d == 0)
            return false;
    }
    return true;
}

std::int64_t get_prime(std::int64_t min) {
    // The table is in ascending order, so the first match is the smallest listed prime that is
    // large enough: 6 gives 7, and 0 gives 3.
    for (auto p : kPrimes) {
        if (p >= min)
            return p;
    }
    // Past the table only odd numbers are tried, which is why the start is forced odd. A prime
    // that is one more than a multiple of 101 is passed over as part of the same rule.
    for (std::int64_t i = min | 1; i < 0x7fffffff; i += 2) {
        if (is_prime(i) && (i - 1) % 101 != 0)
            return i;
    }
    return min;
}

} // namespace

// Replays the growth of a dictionary filled one entry at a time, because the final size depends on
// the steps taken. Ten entries go through 3, 7 and 17, whereas asking get_prime for 10 directly
// would give 11.
std::int32_t dictionary_hash_size(std::size_t count) {
    std::int64_t size = 0;
    for (std::size_t n = 0; n < count; ++n) {
        if (size == 0) {
            // The first entry allocates the smallest prime, so an empty dictionary keeps size 0.
            size = get_prime(0);
        } else if (static_cast<std::int64_t>(n) == size) {
            std::int64_t doubled = 2 * size;
            // The product is computed in 64 bits and capped before the prime search, which keeps
            // doubling from running past the 32-bit range.
            if (doubled > 0x7FEFFFFD)
                doubled = 0x7FEFFFFD;
            size = get_prime(doubled);
        }
    }
    return static_cast<std::int32_t>(size);
}

// Starts at 4 on the first item and doubles when full, as a .NET list does when items are added
// singly: 0 items give 0, 4 give 4 and 5 give 8.
std::int32_t list_capacity(std::size_t count) {
    std::int64_t capacity = 0;
    while (capacity < static_cast<std::int64_t>(count))
        capacity = capacity == 0 ? 4 : capacity * 2;
    return static_cast<std::int32_t>(capacity);
}

} // namespace nrbf
