/*
 * Turns a serialized object stream into a Value in two passes. The first reads the records in file
 * order into RawObjects, whose slots hold nulls, primitives or object ids; an id may point
 * forward, so no reference is followed before the message ends. The second starts at the root id
 * and builds values by following the ids, checking types, cycles and depth. A last walk measures
 * how large the result becomes when shared objects are counted at every reference. Limits come
 * from DecodeOptions, and a broken rule ends in a DecodeError.
 */
#include "data/nrbf/decoder.h"

#include "data/nrbf/stream_format.h"
#include "data/nrbf/utf8.h"

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <unordered_map>
#include <unordered_set>

namespace nrbf {

// The offset goes into the text for people and into offset_ for callers, so both name the same
// byte.
DecodeError::DecodeError(std::size_t offset, const std::string& message)
    : std::runtime_error("at byte " + std::to_string(offset) + ": " + message), offset_(offset) {}

namespace {

struct MemberMeta {
    std::string name;
    MemberType type;
};

// The layout shared by objects of one class. The record that defines it stores names and types
// once, and later ClassWithId records point back to it.
struct ClassMeta {
    std::string name;
    std::string library; // empty for system classes
    std::vector<MemberMeta> members;
};

// A member or element as read: null, a primitive, or a reference to an object by id (inline strings and
// structs are registered as objects and referenced).
struct Slot {
    enum class Tag : std::uint8_t { Null, Primitive, Ref };
    Tag tag = Tag::Null;
    // Meaningful with Tag::Ref: an object id from the file, not a position in objects_.
    std::int32_t ref = 0;
    // Where the value starts in the file, kept so that errors found while building can still name
    // the byte.
    std::uint32_t offset = 0;
    std::uint32_t primitive = 0; // index into Parser::primitives_
};

enum class ObjectKind { String, Class, ObjectArray, StringArray, PrimitiveArray, RecordArray, PairArray };

// One object as read, before its references are followed. Which fields mean something depends on
// kind. text and primitive_bytes are views, so the file's bytes, or repaired_ for mended strings,
// must outlive the object.
struct RawObject {
    ObjectKind kind = ObjectKind::Class;
    std::int32_t id = 0;
    std::size_t offset = 0;
    std::string_view text;           // String
    const ClassMeta* meta = nullptr; // Class
    std::vector<Slot> slots;         // Class members, array elements
    PrimitiveType element = PrimitiveType::Byte;
    std::span<const std::uint8_t> primitive_bytes;
    std::string element_name; // RecordArray, PairArray
    std::string library;      // RecordArray
    bool nested = false;      // written inline inside another object: a struct
};

std::string in_quotes(std::string_view s) {
    std::string out = "'";
    out += s;
    out += "'";
    return out;
}

class Parser {
public:
    // The element limit scales with the file: if elements_per_byte were 2, a file of 1000 bytes
    // would get 4096 + 2 * 1000 = 6096, or max_elements if that is lower.
    Parser(std::span<const std::uint8_t> bytes, const DecodeOptions& options, std::vector<std::string>* notes)
        : in_(bytes), options_(options), notes_(notes),
          allowed_(options.record_classes.begin(), options.record_classes.end()),
          element_limit_(std::min(options.max_elements, 4096 + options.elements_per_byte * bytes.size())) {}

    // Reads all records, then builds from the root alone: an object the root does not reach is
    // parsed and counted against the limit but never built.
    Value run() {
        if (in_.remaining() > options_.max_bytes)
            fail(0, "the file is " + std::to_string(in_.remaining()) + " bytes, more than the limit of " +
                        std::to_string(options_.max_bytes));
        // Faults of the byte reader are rethrown with their offset, so reading and building errors
        // reach the caller as one exception type.
        try {
            parse_stream();
        } catch (const ReadError& e) {
            throw DecodeError(e.offset(), e.detail());
        }
        const auto it = index_.find(root_id_);
        if (it == index_.end())
            fail(header_offset_, "the root object id " + std::to_string(root_id_) + " is missing");
        // Both vectors are addressed like objects_, whose size is final now. A state is 0 for an
        // untouched object, 1 while it is being built and 2 once built_ holds its value.
        built_.resize(objects_.size());
        state_.assign(objects_.size(), 0);
        Value root = build(it->second, 0, header_offset_);
        // Runs after build, so that a cycle is reported as a cycle and not as excessive depth.
        // Build alone is not enough: it visits a shared object once and does not see what its
        // repetitions add up to.
        measure_tree(it->second);
        return root;
    }

private:
    [[noreturn]] void fail(std::size_t offset, const std::string& message) const {
        throw DecodeError(offset, message);
    }

    void note(std::size_t offset, const std::string& message) {
        if (notes_)
            notes_->push_back("at byte " + std::to_string(offset) + ": " + message);
    }

    // ---- Reading the records ----

    void parse_stream() {
        // The stream must be a header, then library and object records, then MessageEnd with
        // nothing after it.
        header_offset_ = in_.offset();
        if (in_.remaining() == 0)
            fail(0, "the file is empty");
        const auto type = in_.u8();
        if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
            fail(0, "the file does not start with a serialization header (record type " +
                        std::to_string(type) + ")");
        // Only remembered here; whether an object with this id exists can be told once all records
        // are read.
        root_id_ = in_.i32();
        in_.i32(); // header id
        const auto major = in_.i32();
        const auto minor = in_.i32();
        if (major != 1 || minor != 0)
            fail(header_offset_,
                 "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        // Other objects may have negative ids, but the root may not.
        if (root_id_ <= 0)
            fail(header_offset_, "invalid root id " + std::to_string(root_id_));
        for (;;) {
            const std::size_t at = in_.offset();
            const auto type_code = in_.u8();
            const auto type = static_cast<RecordType>(type_code);
            if (type == RecordType::MessageEnd)
                break;
            if (type == RecordType::BinaryLibrary) {
                parse_library(at);
                continue;
            }
            if (!is_object_record(type))
                fail(at, unexpected(type_code, "at the top level"));
            parse_object(type, at, 0);
        }
        if (!in_.at_end())
            fail(in_.offset(), std::to_string(in_.remaining()) + " bytes follow the end of the message");
    }

    // The record types parse_object can read. Nulls, references and boxed primitives are left out
    // because they are values inside an object, and class records without member types because
    // their members could not be interpreted.
    static bool is_object_record(RecordType t) {
        switch (t) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return true;
        default:
            return false;
        }
    }

    // Picks the message for a refused record. The named cases come before the range test, so the
    // method call codes, which lie above 17, are not reported as unknown.
    static std::string unexpected(std::uint8_t code, std::string_view where) {
        switch (static_cast<RecordType>(code)) {
        case RecordType::MethodCall:
        case RecordType::MethodReturn:
            return "method call records are refused";
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
            return "class records without member types are not supported";
        case RecordType::SerializedStreamHeader:
            return "a second serialization header";
        default:
            break;
        }
        if (code > 17)
            return "unknown record type " + std::to_string(code);
        return "record type " + std::to_string(code) + " is not expected " + std::string(where);
    }

    // Libraries have their own table, so library 1 and object 1 do not collide. Outside system
    // classes, a library must be read before the first type that names it.
    void parse_library(std::size_t at) {
        const auto id = in_.i32();
        const auto name = in_.string();
        if (!libraries_.emplace(id, std::string(name)).second)
            fail(at, "library id " + std::to_string(id) + " is defined twice");
    }

    const std::string& library_name(std::int32_t id, std::size_t at) const {
        const auto it = libraries_.find(id);
        if (it == libraries_.end())
            fail(at, "unknown library id " + std::to_string(id));
        return it->second;
    }

    // Charged before room for the slots is reserved. elements_ never exceeds the limit, so the
    // subtraction cannot wrap, while adding first could: with a limit of 6096 and 6000 spent, 96
    // more pass and 97 fail.
    void spend(std::size_t count, std::size_t at) {
        if (count > element_limit_ - elements_)
            fail(at, "more than " + std::to_string(element_limit_) + " members and elements in the file");
        elements_ += count;
    }

    // For objects with slots this runs before the slots are read, so an inline child that reuses
    // the id is refused. The index stored is the position emplace_back is about to fill. Negative
    // ids are accepted; only 0 is not.
    RawObject& new_object(ObjectKind kind, std::int32_t id, std::size_t at) {
        if (id == 0)
            fail(at, "object id 0");
        if (!index_.emplace(id, objects_.size()).second)
            fail(at, "object id " + std::to_string(id) + " is defined twice");
        RawObject& o = objects_.emplace_back();
        o.kind = kind;
        o.id = id;
        o.offset = at;
        return o;
    }

    // Strips one pair of brackets: Item[] is allowed when Item is listed, while Item[][] becomes
    // Item[] and fails unless that is listed itself.
    bool allowed_class_type(std::string_view name) const {
        if (name.ends_with("[]"))
            name.remove_suffix(2);
        return allowed_.contains(std::string(name));
    }

    // System class types pass here whatever their name; build_object judges such objects later by
    // their members.
    void check_member_type(const MemberType& type, std::size_t at) const {
        if (type.binary == BinaryType::Class && !allowed_class_type(type.name))
            fail(at, "member type " + in_quotes(type.name) + " is not an allowed record class");
        if (type.binary == BinaryType::PrimitiveArray && primitive_size(type.primitive) == 0)
            fail(at, "arrays of " + std::string(primitive_name(type.primitive)) + " are not supported");
    }

    PrimitiveType read_primitive_type(std::size_t at) {
        const auto code = in_.u8();
        if (!is_valid_primitive(code))
            fail(at, "invalid primitive type " + std::to_string(code));
        return static_cast<PrimitiveType>(code);
    }

    // In a system class, a record type's library is not checked: it decides nothing there.
    MemberType read_type_info(BinaryType binary, std::size_t at, bool in_system_class = false) {
        MemberType t;
        t.binary = binary;
        switch (binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            t.primitive = read_primitive_type(at);
            break;
        case BinaryType::SystemClass:
            t.name = std::string(in_.string());
            break;
        case BinaryType::Class: {
            t.name = std::string(in_.string());
            const auto library = in_.i32();
            const auto it = libraries_.find(library);
            // The condition groups as "found, or not in a system class": library_name then returns
            // the name or fails. Only an unknown id inside a system class gives the empty string.
            t.library = it != libraries_.end() || !in_system_class ? library_name(library, at) : std::string();
            break;
        }
        default:
            break;
        }
        return t;
    }

    // Reads one object record whose type byte has already been consumed, and returns its id.
    // Inline children come back here through read_slot with depth + 1, so max_depth also bounds
    // the recursion of this pass.
    std::int32_t parse_object(RecordType type, std::size_t at, std::size_t depth) {
        if (depth > options_.max_depth)
            fail(at, "objects nested deeper than " + std::to_string(options_.max_depth));
        switch (type) {
        case RecordType::BinaryObjectString: {
            const auto id = in_.i32();
            std::string_view text = in_.string();
            // With keep_invalid_utf8 the bytes stay as they are. Otherwise the mended copy goes
            // into repaired_, a deque whose elements do not move when more are appended, so the
            // view into it stays valid.
            if (!valid_utf8(text) && !options_.keep_invalid_utf8) {
                note(at, "a string is not UTF-8; it was read with U+FFFD replacements");
                text = repaired_.emplace_back(replace_invalid_utf8(text));
            }
            new_object(ObjectKind::String, id, at).text = text;
            return id;
        }
        case RecordType::ClassWithId: {
            const auto id = in_.i32();
            const auto meta_id = in_.i32();
            // meta_id is the object id of an earlier class record: once object 5 has defined a
            // class, a record with id 6 and metadata 5 carries only its member values.
            const auto it = metadata_.find(meta_id);
            if (it == metadata_.end())
                fail(at, "class record refers to metadata of object id " + std::to_string(meta_id) +
                             ", not defined before");
            parse_members(new_object(ObjectKind::Class, id, at), it->second, depth);
            return id;
        }
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: {
            const auto id = in_.i32();
            // metas_ is a deque so that this reference, and the pointers kept in metadata_ and
            // RawObject::meta, survive the classes that inline members add.
            auto& meta = metas_.emplace_back();
            meta.name = std::string(in_.string());
            const auto count = in_.i32();
            // Each member takes at least one byte for its name, so a count above the bytes left
            // cannot be right. Testing it first keeps resize from allocating for such a count.
            if (count < 0 || static_cast<std::size_t>(count) > in_.remaining())
                fail(at,
                     "class " + in_quotes(meta.name) + " has an invalid member count " + std::to_string(count));
            meta.members.resize(static_cast<std::size_t>(count));
            for (auto& m : meta.members)
                m.name = std::string(in_.string());
            // The stream lists the type codes of all members first and their extra type data after
            // that, hence two loops. An Int32 member and a String member give two codes, followed
            // only by the primitive type of the first.
            std::vector<BinaryType> binaries;
            for (std::int32_t i = 0; i < count; ++i) {
                const auto b = in_.u8();
                if (b > 7)
                    fail(at,
                         "class " + in_quotes(meta.name) + " has an invalid member type " + std::to_string(b));
                binaries.push_back(static_cast<BinaryType>(b));
            }
            const bool system = type == RecordType::SystemClassWithMembersAndTypes;
            for (std::int32_t i = 0; i < count; ++i)
                meta.members[i].type = read_type_info(binaries[i], at, system);
            // A system class has no library id to read and skips the allow-list; build_object
            // accepts or refuses it by its members.
            if (!system) {
                meta.library = library_name(in_.i32(), at);
                if (!allowed_.contains(meta.name))
                    fail(at, "class " + in_quotes(meta.name) + " is not in the allow-list");
            }
            for (const auto& m : meta.members)
                check_member_type(m.type, at);
            RawObject& o = new_object(ObjectKind::Class, id, at);
            // Stored before the members are read, because an inline member may be another object
            // of the same class that names this id as its metadata.
            metadata_.emplace(id, &meta);
            parse_members(o, &meta, depth);
            return id;
        }
        case RecordType::ArraySinglePrimitive: {
            const auto id = in_.i32();
            const auto length = read_length(at);
            const auto element = read_primitive_type(at);
            const std::size_t size = primitive_size(element);
            if (size == 0)
                fail(at, "arrays of " + std::string(primitive_name(element)) + " are not supported");
            // Dividing avoids the overflow that length * size could have. With 10 bytes left and
            // 4-byte elements, 10 / 4 = 2, so a length of 3 is refused.
            if (length > in_.remaining() / size)
                fail(at, "array of " + std::to_string(length) + " " + std::string(primitive_name(element)) +
                             " runs past the end of the file");
            auto bytes = in_.bytes(length * size);
            RawObject& o = new_object(ObjectKind::PrimitiveArray, id, at);
            o.element = element;
            o.primitive_bytes = bytes;
            return id;
        }
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
            const auto id = in_.i32();
            const auto length = read_length(at);
            const auto kind =
                type == RecordType::ArraySingleObject ? ObjectKind::ObjectArray : ObjectKind::StringArray;
            // The element type matters to read_slot, which accepts boxed primitives among Object
            // elements and refuses them among String ones. A string array can still refer to some
            // other object; build_object catches that.
            parse_elements(new_object(kind, id, at), length,
                           kind == ObjectKind::StringArray ? BinaryType::String : BinaryType::Object, depth);
            return id;
        }
        case RecordType::BinaryArray:
            return parse_binary_array(at, depth);
        default:
            fail(at, unexpected(static_cast<std::uint8_t>(type), "here"));
        }
    }

    std::size_t read_length(std::size_t at) {
        const auto length = in_.i32();
        // Tested before the cast, which would turn -1 into a huge size.
        if (length < 0)
            fail(at, "negative array length " + std::to_string(length));
        return static_cast<std::size_t>(length);
    }

    // The general array record. It yields the same kinds as the short array records, and also
    // arrays of records and of key-value pairs.
    std::int32_t parse_binary_array(std::size_t at, std::size_t depth) {
        const auto id = in_.i32();
        const auto shape = in_.u8();
        const auto rank = in_.i32();
        // Shape 0 with rank 1 has a single length and no lower bounds, so the element type follows
        // the length directly.
        if (shape != 0 || rank != 1)
            fail(at, "only single-dimension arrays are supported (shape " + std::to_string(shape) +
                         ", rank " + std::to_string(rank) + ")");
        const auto length = read_length(at);
        const auto b = in_.u8();
        if (b > 7)
            fail(at, "invalid array element type " + std::to_string(b));
        const MemberType element = read_type_info(static_cast<BinaryType>(b), at);
        switch (element.binary) {
        case BinaryType::Primitive: {
            const std::size_t size = primitive_size(element.primitive);
            if (size == 0)
                fail(at,
                     "arrays of " + std::string(primitive_name(element.primitive)) + " are not supported");
            if (length > in_.remaining() / size)
                fail(at, "array runs past the end of the file");
            auto bytes = in_.bytes(length * size);
            RawObject& o = new_object(ObjectKind::PrimitiveArray, id, at);
            o.element = element.primitive;
            o.primitive_bytes = bytes;
            return id;
        }
        case BinaryType::String:
            parse_elements(new_object(ObjectKind::StringArray, id, at), length, element.binary, depth);
            return id;
        case BinaryType::Object:
            parse_elements(new_object(ObjectKind::ObjectArray, id, at), length, element.binary, depth);
            return id;
        case BinaryType::Class: {
            // Compared without stripping brackets, so an array whose elements are themselves
            // arrays does not pass on the strength of the inner class name.
            if (!allowed_.contains(element.name))
                fail(at, "array of " + in_quotes(element.name) + ", which is not in the allow-list");
            RawObject& o = new_object(ObjectKind::RecordArray, id, at);
            o.element_name = element.name;
            o.library = element.library;
            parse_elements(o, length, element.binary, depth);
            return id;
        }
        case BinaryType::SystemClass: {
            // Key-value pairs, whatever the name: build_map checks them member by member.
            RawObject& o = new_object(ObjectKind::PairArray, id, at);
            o.element_name = element.name;
            parse_elements(o, length, element.binary, depth);
            return id;
        }
        default:
            fail(at, "arrays of arrays are not supported");
        }
    }

    // objects_ is a deque: the object stays in place while inline objects are added after it.
    void parse_members(RawObject& object, const ClassMeta* meta, std::size_t depth) {
        object.meta = meta;
        spend(meta->members.size(), object.offset);
        std::vector<Slot> slots;
        slots.reserve(meta->members.size());
        for (const auto& m : meta->members) {
            const std::size_t at = in_.offset();
            // A primitive member is written as bare bytes with no record type in front, so it has
            // to be read by its declared type and cannot go through read_slot.
            if (m.type.binary == BinaryType::Primitive) {
                slots.push_back(primitive_slot(in_.primitive(m.type.primitive), at));
                continue;
            }
            // No null counter is needed: a single null gives a Null slot, and read_slot refuses a
            // run of nulls outside an array before it would write the count.
            slots.push_back(read_slot(m.type.binary, false, depth, nullptr));
        }
        object.slots = std::move(slots);
    }

    void parse_elements(RawObject& object, std::size_t length, BinaryType element, std::size_t depth) {
        // The whole length is charged at once, because a null run can stand for many elements in a
        // few bytes. The reservation is capped by the bytes left, so a long array of nulls grows
        // only as its runs are read.
        spend(length, object.offset);
        std::vector<Slot> slots;
        slots.reserve(std::min(length, in_.remaining()));
        while (slots.size() < length) {
            std::size_t nulls = 0;
            Slot s = read_slot(element, true, depth, &nulls);
            // With length 5 and one element read, a run of 4 fills the array and a run of 5 is
            // refused. The run becomes that many Null slots, which keeps slot positions equal to
            // element positions.
            if (nulls > 0) {
                if (nulls > length - slots.size())
                    fail(s.offset, "a run of " + std::to_string(nulls) + " nulls overruns the array (" +
                                       std::to_string(length - slots.size()) + " elements left)");
                slots.insert(slots.end(), nulls, s);
                continue;
            }
            slots.push_back(s);
        }
        object.slots = std::move(slots);
    }

    // The value goes into primitives_ and the slot keeps its index, so slots stay small and cheap
    // to copy.
    Slot primitive_slot(Primitive p, std::size_t at) {
        Slot s;
        s.tag = Slot::Tag::Primitive;
        s.offset = static_cast<std::uint32_t>(at);
        s.primitive = static_cast<std::uint32_t>(primitives_.size());
        primitives_.push_back(std::move(p));
        return s;
    }

    // One member or element record. `nulls` (arrays only) receives the length of a null run.
    Slot read_slot(BinaryType declared, bool in_array, std::size_t depth, std::size_t* nulls) {
        for (;;) {
            const std::size_t at = in_.offset();
            const auto code = in_.u8();
            const auto type = static_cast<RecordType>(code);
            Slot s;
            s.offset = static_cast<std::uint32_t>(at);
            switch (type) {
            // A library record may stand in front of the value that needs it. It gives no slot, so
            // the loop goes on to the next record.
            case RecordType::BinaryLibrary:
                parse_library(at);
                continue;
            case RecordType::ObjectNull:
                if (nulls)
                    *nulls = 1;
                return s;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                if (!in_array)
                    fail(at, "a run of nulls outside an array");
                // The count is one byte in the first form and four in the second. A signed 64-bit
                // value holds both, so a zero or negative count is caught before the cast to a
                // size.
                const std::int64_t count = type == RecordType::ObjectNullMultiple256 ? in_.u8() : in_.i32();
                if (count < 1)
                    fail(at, "a run of " + std::to_string(count) + " nulls");
                *nulls = static_cast<std::size_t>(count);
                return s;
            }
            // The id is not looked up here, since the object may come later in the file; resolve
            // does so once all records are read.
            case RecordType::MemberReference: {
                s.tag = Slot::Tag::Ref;
                s.ref = in_.i32();
                if (s.ref == 0)
                    fail(at, "reference to object id 0");
                return s;
            }
            // A boxed primitive carries its own type code, because a declaration of Object says
            // nothing about how many bytes to read.
            case RecordType::MemberPrimitiveTyped: {
                if (declared != BinaryType::Object)
                    fail(at, "a boxed primitive where the declared type is not Object");
                const auto p = read_primitive_type(at);
                return primitive_slot(in_.primitive(p), at);
            }
            default:
                if (!is_object_record(type))
                    fail(at, unexpected(code, in_array ? "in an array" : "as a member value"));
                s.tag = Slot::Tag::Ref;
                s.ref = parse_object(type, at, depth + 1);
                // An inline object is stored like any other, and the slot keeps just its id. It is
                // found again by id because its own children may have been added after it, so it
                // need not be the last object. The mark ends up as Record::value_type.
                objects_[index_.at(s.ref)].nested = true;
                return s;
            }
        }
    }

    // ---- Building the values ----

    const RawObject& resolve(const Slot& s, std::size_t& index) const {
        // Called only while building, when the table of ids is complete and a missing id is an
        // error. The position is handed back because built_ and state_ are addressed by it.
        const auto it = index_.find(s.ref);
        if (it == index_.end())
            fail(s.offset, "reference to object id " + std::to_string(s.ref) + ", which is not in the file");
        index = it->second;
        return objects_[index];
    }

    // Following a reference adds 1 to the depth. The slot's offset goes along so that a cycle or
    // depth error points at the reference and not at the object.
    Value slot_value(const Slot& s, std::size_t depth) {
        switch (s.tag) {
        case Slot::Tag::Null:
            return {};
        case Slot::Tag::Primitive:
            return primitives_[s.primitive];
        case Slot::Tag::Ref: {
            std::size_t index = 0;
            resolve(s, index);
            return build(index, depth + 1, s.offset);
        }
        }
        return {};
    }

    std::string type_name(const RawObject& o) const {
        switch (o.kind) {
        case ObjectKind::String:
            return "String";
        case ObjectKind::Class:
            return o.meta->name;
        case ObjectKind::ObjectArray:
            return "object[]";
        case ObjectKind::StringArray:
            return "string[]";
        case ObjectKind::PrimitiveArray:
            return std::string(primitive_name(o.element)) + "[]";
        case ObjectKind::RecordArray:
        case ObjectKind::PairArray:
            return o.element_name + "[]";
        }
        return "?";
    }

    // Whether a slot fits the member's declared type.
    void check_slot(const MemberType& type, const Slot& s, std::string_view what) const {
        // Null fits every type, and read_slot let a boxed primitive through only where Object is
        // declared, so only references are left to check.
        if (s.tag != Slot::Tag::Ref || type.binary == BinaryType::Object)
            return;
        std::size_t index = 0;
        const RawObject& o = resolve(s, index);
        bool ok = false;
        switch (type.binary) {
        case BinaryType::String:
            ok = o.kind == ObjectKind::String;
            break;
        case BinaryType::ObjectArray:
            ok = o.kind == ObjectKind::ObjectArray;
            break;
        case BinaryType::StringArray:
            ok = o.kind == ObjectKind::StringArray;
            break;
        case BinaryType::PrimitiveArray:
            ok = o.kind == ObjectKind::PrimitiveArray && o.element == type.primitive;
            break;
        case BinaryType::Class:
            // A class must come from a library and match the declared name exactly. A declared
            // Item[] matches a record array whose elements are Item.
            ok = (o.kind == ObjectKind::Class && !o.meta->library.empty() && o.meta->name == type.name) ||
                 (o.kind == ObjectKind::RecordArray && o.element_name + "[]" == type.name);
            break;
        case BinaryType::SystemClass:
            // The system class name is not compared; whether the object is usable is decided by
            // its members when it is built.
            ok = (o.kind == ObjectKind::Class && o.meta->library.empty()) || o.kind == ObjectKind::PairArray;
            break;
        default:
            break;
        }
        if (!ok)
            fail(s.offset, std::string(what) + " is declared " +
                               in_quotes(type.name.empty() ? describe(type) : type.name) + " but holds " +
                               in_quotes(type_name(o)));
    }

    static std::string describe(const MemberType& t) {
        switch (t.binary) {
        case BinaryType::String:
            return "String";
        case BinaryType::ObjectArray:
            return "object[]";
        case BinaryType::StringArray:
            return "string[]";
        case BinaryType::PrimitiveArray:
            return std::string(primitive_name(t.primitive)) + "[]";
        default:
            return t.name;
        }
    }

    // Builds each object at most once and returns the stored value for further references. Meeting
    // state 1 means that the object is reached from its own contents. A finished object returns
    // before the depth check, which is why tree_measure tests the depth of shared objects again.
    Value build(std::size_t index, std::size_t depth, std::size_t from) {
        if (state_[index] == 2)
            return built_[index];
        const RawObject& o = objects_[index];
        if (state_[index] == 1)
            fail(from, "object id " + std::to_string(o.id) + " refers back to itself (a cycle)");
        if (depth > options_.max_depth)
            fail(from, "objects nested deeper than " + std::to_string(options_.max_depth));
        state_[index] = 1;
        Value v = build_object(o, depth);
        state_[index] = 2;
        built_[index] = v;
        return v;
    }

    Value build_object(const RawObject& o, std::size_t depth) {
        switch (o.kind) {
        case ObjectKind::String:
            return Value(std::make_shared<const std::string>(o.text));
        case ObjectKind::ObjectArray: {
            auto a = std::make_shared<ObjectArray>();
            a->items.reserve(o.slots.size());
            for (const auto& s : o.slots)
                a->items.push_back(slot_value(s, depth));
            return a;
        }
        case ObjectKind::StringArray: {
            auto a = std::make_shared<StringArray>();
            a->items.reserve(o.slots.size());
            for (const auto& s : o.slots) {
                Value v = slot_value(s, depth);
                if (!v.is_null() && !v.string())
                    fail(s.offset, "a string array holds " + v.describe());
                a->items.push_back(std::move(v));
            }
            return a;
        }
        case ObjectKind::PrimitiveArray: {
            auto a = std::make_shared<PrimitiveArray>();
            a->element = o.element;
            // Copied, so the array no longer depends on the file's bytes.
            a->bytes.assign(o.primitive_bytes.begin(), o.primitive_bytes.end());
            return a;
        }
        case ObjectKind::RecordArray: {
            auto a = std::make_shared<RecordArray>();
            a->class_name = o.element_name;
            a->library = o.library;
            a->items = record_items(o, o.slots.size(), depth);
            return a;
        }
        // build_map reads its pair array directly, so this case is reached only when the root or
        // some other object refers to one.
        case ObjectKind::PairArray:
            fail(o.offset, "a key-value pair array outside a dictionary");
        case ObjectKind::Class:
            break;
        }
        const ClassMeta& meta = *o.meta;
        if (meta.library.empty()) {
            // Containers are recognised by their exact member names, not by the class name. The
            // three-member form is a dictionary without pairs, which build_map turns into an empty
            // map.
            if (has_members(meta, {"Version", "Comparer", "HashSize", "KeyValuePairs"}) ||
                has_members(meta, {"Version", "Comparer", "HashSize"}))
                return build_map(o, depth);
            if (has_members(meta, {"_items", "_size", "_version"}))
                return build_list(o, depth);
            fail(o.offset, "system class " + in_quotes(meta.name) + " is not allowed here" + members_of(meta));
        }
        auto r = std::make_shared<Record>();
        r->class_name = meta.name;
        r->library = meta.library;
        r->value_type = o.nested;
        r->members.reserve(meta.members.size());
        for (std::size_t i = 0; i < meta.members.size(); ++i) {
            const auto& m = meta.members[i];
            // Checked before the member is built, so a wrong type is reported as such and not as a
            // fault deeper inside the object.
            check_slot(m.type, o.slots[i], "member " + meta.name + "." + m.name);
            r->members.push_back({m.name, m.type, slot_value(o.slots[i], depth)});
        }
        return r;
    }

    // count can be smaller than the number of slots, since a list passes its _size. Null items
    // pass; a record must have exactly the array's class name.
    std::vector<Value> record_items(const RawObject& array, std::size_t count, std::size_t depth) {
        std::vector<Value> items;
        items.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const Slot& s = array.slots[i];
            Value v = slot_value(s, depth);
            if (!v.is_null() && !(v.record() && v.record()->class_name == array.element_name))
                fail(s.offset, "an array of " + array.element_name + " holds " + v.describe());
            items.push_back(std::move(v));
        }
        return items;
    }

    // Members of a container, by name. Missing members are null.
    const Slot* member(const RawObject& o, std::string_view name) const {
        for (std::size_t i = 0; i < o.meta->members.size(); ++i) {
            if (o.meta->members[i].name == name)
                return &o.slots[i];
        }
        return nullptr;
    }

    // A missing or null member counts as 0, while a value of another type is an error. The message
    // cuts the class name at the backtick, so the generic arguments do not fill it.
    std::int32_t int_member(const RawObject& o, std::string_view name) const {
        const Slot* s = member(o, name);
        if (!s || s->tag == Slot::Tag::Null)
            return 0;
        const Primitive* p = s->tag == Slot::Tag::Primitive ? &primitives_[s->primitive] : nullptr;
        if (!p || p->type() != PrimitiveType::Int32)
            fail(s->offset, o.meta->name.substr(0, o.meta->name.find('`')) + "." + std::string(name) +
                                " is not an Int32");
        return p->as_int32();
    }

    // Exactly these members, in any order.
    static bool has_members(const ClassMeta& meta, std::initializer_list<std::string_view> names) {
        // The wanted names are distinct, so equal counts with every name present leave no room for
        // extra or repeated members.
        if (meta.members.size() != names.size())
            return false;
        for (std::string_view n : names)
            if (std::none_of(meta.members.begin(), meta.members.end(),
                             [n](const MemberMeta& m) { return m.name == n; }))
                return false;
        return true;
    }

    static std::string members_of(const ClassMeta& meta) {
        std::string s = meta.members.empty() ? " (no members)" : " (members";
        for (std::size_t i = 0; i < meta.members.size(); ++i)
            s += (i ? ", " : " ") + meta.members[i].name;
        return meta.members.empty() ? s : s + ")";
    }

    // The element class comes from the _items array, not from the list's type name.
    Value build_list(const RawObject& o, std::size_t depth) {
        auto l = std::make_shared<List>();
        std::string_view element;
        // A first look at _items settles the element type. element stays empty for anything but a
        // record array, and then only a string array is accepted below.
        if (const Slot* items = member(o, "_items"); items && items->tag == Slot::Tag::Ref) {
            std::size_t index = 0;
            const RawObject& array = resolve(*items, index);
            if (array.kind == ObjectKind::RecordArray) {
                element = array.element_name;
                l->class_name = array.element_name;
                l->library = array.library;
            }
        }
        const std::int32_t size = int_member(o, "_size");
        l->version = int_member(o, "_version");
        const Slot* items = member(o, "_items");
        std::size_t length = 0;
        const RawObject* array = nullptr;
        std::uint8_t array_state = 0;
        if (items && items->tag == Slot::Tag::Ref) {
            std::size_t index = 0;
            array = &resolve(*items, index);
            const bool fits = element.empty()
                                  ? array->kind == ObjectKind::StringArray
                                  : array->kind == ObjectKind::RecordArray && array->element_name == element;
            if (!fits)
                fail(items->offset, "List`1._items holds " + in_quotes(type_name(*array)));
            // The list reads the array's slots itself instead of calling build on it, so the cycle
            // test that build would make has to be made here.
            if (state_[index] == 1)
                fail(items->offset, "List`1._items refers back to the list (a cycle)");
            // Remembered so the state can be put back after the walk. Setting it to 2 instead
            // would make build return whatever built_ holds for an array that was never built as a
            // value.
            array_state = state_[index];
            length = array->slots.size();
        } else if (items && items->tag != Slot::Tag::Null) {
            fail(items->offset, "List`1._items is not an array");
        }
        // _size may be below the array length but not above it. A list of 3 in a 4-slot array gets
        // 3 items and a capacity of 4, and the spare slot is not built. Without an array the
        // length is 0, so only a size of 0 passes.
        if (size < 0 || static_cast<std::size_t>(size) > length)
            fail(o.offset, "List`1._size " + std::to_string(size) + " is outside its " +
                               std::to_string(length) + "-element array");
        l->capacity = static_cast<std::int32_t>(length);
        if (array) {
            const std::size_t index = index_.at(array->id);
            // While the items are built the array counts as in progress, so an item that leads
            // back to it is reported as a cycle.
            state_[index] = 1;
            if (element.empty()) {
                l->items.reserve(static_cast<std::size_t>(size));
                for (std::int32_t i = 0; i < size; ++i) {
                    Value v = slot_value(array->slots[i], depth + 1);
                    if (!v.is_null() && !v.string())
                        fail(array->slots[i].offset, "a string list holds " + v.describe());
                    l->items.push_back(std::move(v));
                }
            } else {
                l->items = record_items(*array, static_cast<std::size_t>(size), depth + 1);
            }
            state_[index] = array_state;
        }
        return l;
    }

    Value build_map(const RawObject& o, std::size_t depth) {
        auto m = std::make_shared<Map>();
        m->version = int_member(o, "Version");
        m->hash_size = int_member(o, "HashSize");
        // The comparer decides nothing: keys compare as ordinal strings whatever it names.
        if (const Slot* c = member(o, "Comparer"); c->tag == Slot::Tag::Primitive)
            fail(c->offset, "the dictionary's comparer is a primitive value");
        // May be a null pointer, because the three-member form lacks KeyValuePairs. Comparer needs
        // no such test: both accepted forms contain it.
        const Slot* pairs = member(o, "KeyValuePairs");
        if (!pairs || pairs->tag == Slot::Tag::Null)
            return m;
        if (pairs->tag != Slot::Tag::Ref)
            fail(pairs->offset, "Dictionary.KeyValuePairs is not an array");
        std::size_t index = 0;
        const RawObject& array = resolve(*pairs, index);
        if (array.kind != ObjectKind::PairArray)
            fail(pairs->offset, "Dictionary.KeyValuePairs holds " + in_quotes(type_name(array)));
        if (state_[index] == 1)
            fail(pairs->offset, "Dictionary.KeyValuePairs refers back to the dictionary (a cycle)");
        const std::uint8_t array_state = state_[index];
        // Marked during the walk and restored at the end, as in build_list, so that an entry
        // leading back to this array is caught.
        state_[index] = 1;
        // Holds views, so the text of a key must outlive the loop pass that adds it.
        std::unordered_set<std::string_view> keys;
        m->entries.reserve(array.slots.size());
        for (const Slot& s : array.slots) {
            if (s.tag != Slot::Tag::Ref)
                fail(s.offset, "a dictionary entry is null");
            std::size_t pair_index = 0;
            const RawObject& pair = resolve(s, pair_index);
            // A pair must be a system class with exactly the members key and value. It is read in
            // place, since build_object would refuse a class of that shape.
            if (pair.kind != ObjectKind::Class || !pair.meta->library.empty())
                fail(s.offset, "a dictionary entry holds " + in_quotes(type_name(pair)));
            if (!has_members(*pair.meta, {"key", "value"}))
                fail(pair.offset, "a dictionary entry is not a key-value pair" + members_of(*pair.meta));
            const Slot* key = member(pair, "key");
            if (key->tag != Slot::Tag::Ref)
                fail(pair.offset, "a dictionary key is missing or not a string");
            Value k = slot_value(*key, depth + 1);
            if (!k.string())
                fail(key->offset, "a dictionary key is " + k.describe() + ", not a string");
            // A repeated key only adds a note. Its entry is still appended, so entries keeps the
            // order and number of the pairs in the file.
            if (!keys.insert(*k.string()).second)
                note(key->offset, "dictionary key " + in_quotes(*k.string()) +
                                      " appears twice; the first value is used");
            const Slot* value = member(pair, "value");
            Map::Entry entry{*k.string_ref(), slot_value(*value, depth + 1)};
            m->entries.push_back(std::move(entry));
        }
        state_[index] = array_state;
        return m;
    }

    // ---- The graph as a tree ----

    // What one object costs where it is referenced: itself, its slots, its bytes.
    std::size_t own_cost(const RawObject& o) const {
        // A string of 40 bytes costs 1 + 40 / 16 = 3, and a record with 3 members costs 1 + 3 = 4.
        // Counting bytes makes long text that is referenced many times weigh on the limit too.
        constexpr std::size_t bytes_per_element = 16;
        switch (o.kind) {
        case ObjectKind::String:
            return 1 + o.text.size() / bytes_per_element;
        case ObjectKind::PrimitiveArray:
            return 1 + o.primitive_bytes.size() / bytes_per_element;
        default:
            return 1 + o.slots.size();
        }
    }

    // Refuses a graph whose tree (each shared object copied at every reference) exceeds the element
    // bound or the depth bound. Each object is visited once; sizes saturate at the bound.
    void measure_tree(std::size_t root) {
        // Sharing lets a small file describe a large tree. An array with two references to the
        // same child costs 3 plus twice the child, so three such levels above a child of cost 1
        // give 5, 13 and 29.
        tree_size_.assign(objects_.size(), 0);
        tree_depth_.assign(objects_.size(), 0);
        const std::size_t size = tree_measure(root, 0);
        if (size > element_limit_)
            fail(objects_[root].offset, "shared references expand to more than " +
                                            std::to_string(element_limit_) + " members and elements");
    }

    // Follows every reference that resolves, including those build leaves out: a list's spare
    // slots and the comparer. A loop among these ends at the level check, because an unfinished
    // object still has tree_depth_ 0 and is entered again one level deeper.
    std::size_t tree_measure(std::size_t index, std::size_t level) {
        const RawObject& o = objects_[index];
        if (level > options_.max_depth)
            fail(o.offset, "objects nested deeper than " + std::to_string(options_.max_depth) +
                               " through shared references");
        if (tree_depth_[index] != 0) {
            // A depth of 1 means no children, so the subtree's lowest level is level + depth - 1.
            // With max_depth 10, a subtree of depth 3 fits at level 8, where it ends at 10, but
            // not at level 9.
            if (level + tree_depth_[index] > options_.max_depth + 1)
                fail(o.offset, "objects nested deeper than " + std::to_string(options_.max_depth) +
                                   " through shared references");
            return tree_size_[index];
        }
        std::size_t size = own_cost(o), depth = 1;
        for (const Slot& s : o.slots) {
            if (s.tag != Slot::Tag::Ref)
                continue;
            const auto it = index_.find(s.ref);
            if (it == index_.end())
                continue; // the comparer, never built, may name a missing object
            // Stopping at limit + 1 keeps repeated doubling from overflowing and is still enough
            // to fail the test in measure_tree.
            size = std::min(element_limit_ + 1, size + tree_measure(it->second, level + 1));
            depth = std::max(depth, 1 + tree_depth_[it->second]);
        }
        tree_size_[index] = size;
        tree_depth_[index] = depth;
        return size;
    }

    ByteReader in_;
    // Held by reference, so the options must outlive the parser; in decode the parser lives for a
    // single expression.
    const DecodeOptions& options_;
    // May be null, in which case note does nothing.
    std::vector<std::string>* notes_;
    std::deque<std::string> repaired_; // strings read with replacements; RawObject::text views them
    std::vector<std::size_t> tree_size_, tree_depth_;
    std::unordered_set<std::string> allowed_;
    std::int32_t root_id_ = 0;
    std::size_t header_offset_ = 0;
    // Slots charged so far by spend; it only grows and stays at or below element_limit_.
    std::size_t elements_ = 0;
    const std::size_t element_limit_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    std::deque<ClassMeta> metas_;
    // Keyed by the object id of the class record that defined the layout.
    std::unordered_map<std::int32_t, const ClassMeta*> metadata_;
    std::deque<RawObject> objects_;
    // Maps an object id to its position in objects_; built_, state_ and the two tree vectors use
    // the same positions.
    std::unordered_map<std::int32_t, std::size_t> index_;
    std::vector<Primitive> primitives_;
    std::vector<Value> built_;
    std::vector<std::uint8_t> state_;
};

} // namespace

// Gives the same value as the other overload, but replaced strings and repeated keys go
// unreported.
Value decode(std::span<const std::uint8_t> bytes, const DecodeOptions& options) {
    return Parser(bytes, options, nullptr).run();
}

// Notes are appended as they arise, so what the vector held before stays, and notes made before a
// DecodeError remain in it.
Value decode(std::span<const std::uint8_t> bytes, const DecodeOptions& options,
             std::vector<std::string>* notes) {
    return Parser(bytes, options, notes).run();
}

} // namespace nrbf
