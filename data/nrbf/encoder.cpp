/*
 * Serializes a Value graph into a .NET binary-format stream in two passes. Lowering walks the
 * graph depth first, checks each record member against its declared type, throws EncodeError on a
 * mismatch and builds Nodes. Writer then takes nodes from a queue in breadth-first order, gives
 * out ids and emits the records, with strings and inline structs written where they are used and
 * other objects as references to bodies that follow later. Nodes hold pointers and views into the
 * Value graph and into Lowering's storage, so both must stay alive and unchanged until Writer has
 * finished.
 */
#include "data/nrbf/encoder.h"

#include "data/nrbf/stream_format.h"

#include <deque>
#include <string_view>
#include <unordered_map>

namespace nrbf {
namespace {

// The graph lowered to what the serializer sees: strings, class objects (records and the containers'
// system classes) and arrays.
struct Node;

// A place that holds a value: prim for a primitive, node for anything with an identity or a body,
// neither for null. At most one is set, and neither is owned.
struct Slot {
    const Primitive* prim = nullptr;
    Node* node = nullptr;
};

enum class NodeKind { String, Class, Array };
enum class ArrayKind { Object, String, Primitive, Class, SystemClass };

// name and type are borrowed from the Record, from names() or from Lowering's owned_types_. The
// order of a node's fields is the order they are written in.
struct Field {
    std::string_view name;
    const MemberType* type;
    Slot slot;
};

struct Node {
    NodeKind kind = NodeKind::Class;
    const std::string* text = nullptr; // String
    // Class
    std::string_view class_name;
    std::string_view library; // empty for system classes
    bool value_type = false;
    std::vector<Field> fields;
    // Array
    ArrayKind array_kind = ArrayKind::Object;
    // Left empty for object, string and primitive arrays, whose record type already says what they
    // hold.
    std::string_view element_name; // Class and SystemClass element type
    PrimitiveType element_primitive = PrimitiveType::Byte;
    std::vector<Slot> items;
    // A primitive array keeps its elements here and leaves items empty, so its length has to be
    // taken from here as well.
    const PrimitiveArray* primitives = nullptr;

    // The library a reader must know before it meets this node. Strings, system classes and the
    // other array kinds give an empty view, which need_library() skips.
    std::string_view assembly() const {
        if (kind == NodeKind::Class)
            return library;
        if (kind == NodeKind::Array && array_kind == ArrayKind::Class)
            return library;
        return {};
    }
};

// Names and member types shared by all containers. Nodes and fields keep views and pointers into
// this object, so it has to outlive every encode, which the static in names() ensures.
struct ContainerNames {
    std::string dictionary = dictionary_type_name();
    std::string comparer = comparer_type_name();
    std::string pair = key_value_pair_type_name();
    std::string pair_array = key_value_pair_type_name() + "[]";
    MemberType int32 = MemberType::of(PrimitiveType::Int32);
    MemberType string = MemberType::string();
    MemberType object = MemberType::object();
    MemberType string_array = MemberType::string_array();
    MemberType comparer_type{BinaryType::SystemClass, PrimitiveType::Int32, comparer_type_name(), {}};
    MemberType pairs_type{
        BinaryType::SystemClass, PrimitiveType::Int32, key_value_pair_type_name() + "[]", {}};
};

const ContainerNames& names() {
    static const ContainerNames n;
    return n;
}

std::string where(std::string_view owner, std::string_view member) {
    std::string s(owner);
    s += ".";
    s += member;
    return s;
}

class Lowering {
public:
    explicit Lowering(const EncodeOptions& options) : options_(options) {}

    // Returns the slot for a value, building its node on first sight. Primitives are pointed at,
    // not given nodes; strings go through string_node(). context is the path used in error
    // messages, such as root[3].
    Slot lower(const Value& value, const std::string& context) {
        switch (value.kind()) {
        case Value::Kind::Null:
            return {};
        case Value::Kind::Primitive:
            return {value.primitive(), nullptr};
        case Value::Kind::String:
            return {nullptr, string_node(*value.string_ref())};
        default:
            break;
        }
        // A value reached by a second path gets the node already built, so sharing in the graph
        // becomes references in the stream instead of copies.
        if (auto it = memo_.find(value.identity()); it != memo_.end())
            return {nullptr, it->second};
        Node& node = nodes_.emplace_back();
        // Registered before the children are lowered, so a child that leads back to this value
        // finds the node instead of recursing again. The reference stays valid while children add
        // nodes, because a deque does not move its elements on emplace_back.
        memo_.emplace(value.identity(), &node);
        if (auto* r = value.record()) {
            lower_record(*r, node);
        } else if (auto* a = value.object_array()) {
            node.kind = NodeKind::Array;
            node.array_kind = ArrayKind::Object;
            node.items.reserve(a->items.size());
            for (std::size_t i = 0; i < a->items.size(); ++i)
                node.items.push_back(lower(a->items[i], context + "[" + std::to_string(i) + "]"));
        } else if (auto* a = value.string_array()) {
            node.kind = NodeKind::Array;
            node.array_kind = ArrayKind::String;
            lower_strings(a->items, node, context);
        } else if (auto* a = value.record_array()) {
            node.kind = NodeKind::Array;
            node.array_kind = ArrayKind::Class;
            node.element_name = a->class_name;
            node.library = a->library;
            lower_records(a->items, a->class_name, node, context);
        } else if (auto* a = value.primitive_array()) {
            // write_array() computes the byte count as length × element size, so an element type
            // without a fixed size cannot be written that way.
            if (primitive_size(a->element) == 0)
                throw EncodeError(context + ": arrays of " + std::string(primitive_name(a->element)) +
                                  " are not supported");
            node.kind = NodeKind::Array;
            node.array_kind = ArrayKind::Primitive;
            node.element_primitive = a->element;
            node.primitives = a;
        } else if (auto* l = value.list()) {
            lower_list(*l, node, context);
        } else if (auto* m = value.map()) {
            lower_map(*m, node, context);
        }
        return {nullptr, &node};
    }

private:
    // Finds or makes the node of a string. With share_equal_strings two separate strings of equal
    // text become one node; without it only the same string object is shared, through memo_ and
    // its address.
    Node* string_node(const StringRef& s) {
        if (options_.share_equal_strings) {
            auto it = strings_.find(*s);
            if (it != strings_.end())
                return it->second;
        } else if (auto it = memo_.find(s.get()); it != memo_.end()) {
            return it->second;
        }
        Node& node = nodes_.emplace_back();
        node.kind = NodeKind::String;
        node.text = s.get();
        if (options_.share_equal_strings) {
            strings_.emplace(*s, &node);
        } else {
            memo_.emplace(s.get(), &node);
        }
        return &node;
    }

    // Stores a primitive that has no Value behind it, such as a size or version, so that a Slot
    // can point at it.
    const Primitive* keep(Primitive p) { return &primitives_.emplace_back(p); }

    void lower_record(const Record& r, Node& node) {
        node.kind = NodeKind::Class;
        node.class_name = r.class_name;
        node.library = r.library;
        node.value_type = r.value_type;
        node.fields.reserve(r.members.size());
        for (const auto& m : r.members) {
            // The path starts afresh at the class name, so an error deep in the graph names the
            // nearest record and member, not the whole way from the root.
            const std::string context = where(r.class_name, m.name);
            // Checked before lowering because Writer trusts the declared type: a primitive member
            // goes out as bare bytes without a tag, and one of another type would shift all that
            // follows.
            check_member(m.type, m.value, context);
            node.fields.push_back({m.name, &m.type, lower(m.value, context)});
        }
    }

    // Nulls are allowed and become empty slots. Anything else that is not a string is refused, as
    // the array's record type promises strings.
    void lower_strings(const std::vector<Value>& items, Node& node, const std::string& context) {
        node.items.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto& v = items[i];
            if (!v.is_null() && !v.string())
                throw EncodeError(context + "[" + std::to_string(i) + "]: a string array holds " +
                                  v.describe());
            node.items.push_back(lower(v, context));
        }
    }

    void lower_records(const std::vector<Value>& items, std::string_view class_name, Node& node,
                       const std::string& context) {
        node.items.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto& v = items[i];
            if (!v.is_null() && !(v.record() && v.record()->class_name == class_name))
                throw EncodeError(context + "[" + std::to_string(i) + "]: an array of " +
                                  std::string(class_name) + " holds " + v.describe());
            node.items.push_back(lower(v, context + "[" + std::to_string(i) + "]"));
        }
    }

    // A List`1 is its _items array (sized to the capacity, padded with nulls; all empty lists of one
    // element type share one empty array), _size and _version.
    void lower_list(const List& l, Node& node, const std::string& context) {
        node.kind = NodeKind::Class;
        // The node holds just a view of this name, so the string must live in owned_. A deque
        // matters here: a vector would move short strings, and their characters with them, when it
        // grows.
        auto& name = owned_.emplace_back(l.of_strings() ? string_list_type_name()
                                                        : record_list_type_name(l.class_name, l.library));
        node.class_name = name;
        const MemberType* items_type = &names().string_array;
        if (!l.of_strings())
            items_type = &owned_types_.emplace_back(MemberType::record_array(l.class_name, l.library));

        const std::int32_t capacity = l.effective_capacity();
        Node* items = nullptr;
        // Element class and library together form the key, so empty lists of two different record
        // classes do not share an array of the wrong element type.
        const std::string key = l.of_strings() ? std::string() : l.class_name + ", " + l.library;
        if (capacity == 0) {
            if (auto it = empty_arrays_.find(key); it != empty_arrays_.end())
                items = it->second;
        }
        if (!items) {
            items = &nodes_.emplace_back();
            items->kind = NodeKind::Array;
            if (l.of_strings()) {
                items->array_kind = ArrayKind::String;
                lower_strings(l.items, *items, context);
            } else {
                items->array_kind = ArrayKind::Class;
                items->element_name = l.class_name;
                items->library = l.library;
                lower_records(l.items, l.class_name, *items, context);
            }
            // Pads with empty slots, which are nulls: 3 items at capacity 4 give one trailing
            // null. A capacity below the item count would cut items off while _size still counted
            // them, so effective_capacity() must not return less.
            items->items.resize(static_cast<std::size_t>(capacity));
            if (capacity == 0)
                empty_arrays_.emplace(key, items);
        }
        node.fields.push_back({"_items", items_type, {nullptr, items}});
        // _size counts the real items, not the padding, which is how a reader tells a stored null
        // from spare capacity.
        node.fields.push_back({"_size",
                               &names().int32,
                               {keep(Primitive::int32(static_cast<std::int32_t>(l.items.size()))), nullptr}});
        node.fields.push_back(
            {"_version", &names().int32, {keep(Primitive::int32(l.effective_version())), nullptr}});
    }

    // Dictionary`2: Version, Comparer (one shared comparer object), HashSize and, when not empty, the
    // KeyValuePairs array of inline key-value structs.
    void lower_map(const Map& m, Node& node, const std::string& context) {
        node.kind = NodeKind::Class;
        node.class_name = names().dictionary;
        // Made by the first map and reused by every later one in this encode. It has no fields, so
        // its class record carries a member count of 0.
        if (!comparer_) {
            comparer_ = &nodes_.emplace_back();
            comparer_->kind = NodeKind::Class;
            comparer_->class_name = names().comparer;
        }
        node.fields.push_back(
            {"Version", &names().int32, {keep(Primitive::int32(m.effective_version())), nullptr}});
        node.fields.push_back({"Comparer", &names().comparer_type, {nullptr, comparer_}});
        node.fields.push_back(
            {"HashSize", &names().int32, {keep(Primitive::int32(m.effective_hash_size())), nullptr}});
        // An empty map has three members and a filled one four. The two layouts share a class
        // name, which is why Writer compares members before it reuses metadata.
        if (m.entries.empty())
            return;
        Node& pairs = nodes_.emplace_back();
        pairs.kind = NodeKind::Array;
        pairs.array_kind = ArrayKind::SystemClass;
        pairs.element_name = names().pair;
        pairs.items.reserve(m.entries.size());
        for (const auto& e : m.entries) {
            if (!e.key)
                throw EncodeError(context + ": a map key is null");
            Node& pair = nodes_.emplace_back();
            pair.kind = NodeKind::Class;
            pair.class_name = names().pair;
            // Makes write_item() put each pair inside the array with a negative id, instead of
            // queueing it as an object of its own.
            pair.value_type = true;
            pair.fields.push_back({"key", &names().string, {nullptr, string_node(e.key)}});
            // Declared as object, so any value is accepted without check_member(), and a primitive
            // is written with its type tag.
            pair.fields.push_back(
                {"value", &names().object, lower(e.value, context + "[\"" + *e.key + "\"]")});
            pairs.items.push_back({nullptr, &pair});
        }
        node.fields.push_back({"KeyValuePairs", &names().pairs_type, {nullptr, &pairs}});
    }

    // Throws unless the value fits the declared type. Null passes for everything but a primitive,
    // and an object member takes any value. Classes are matched by name alone.
    static void check_member(const MemberType& type, const Value& v, const std::string& context) {
        auto fail = [&](std::string_view declared) {
            throw EncodeError(context + ": declared " + std::string(declared) + ", value is " + v.describe());
        };
        switch (type.binary) {
        case BinaryType::Primitive:
            if (!v.primitive() || v.primitive()->type() != type.primitive)
                fail(primitive_name(type.primitive));
            return;
        case BinaryType::Object:
            return;
        case BinaryType::String:
            if (!v.is_null() && !v.string())
                fail("String");
            return;
        case BinaryType::ObjectArray:
            if (!v.is_null() && !v.object_array())
                fail("object[]");
            return;
        case BinaryType::StringArray:
            if (!v.is_null() && !v.string_array())
                fail("string[]");
            return;
        case BinaryType::PrimitiveArray:
            if (!v.is_null() && !(v.primitive_array() && v.primitive_array()->element == type.primitive))
                fail(std::string(primitive_name(type.primitive)) + "[]");
            return;
        case BinaryType::Class:
            if (v.is_null())
                return;
            if (v.record() && v.record()->class_name == type.name)
                return;
            // An array member is declared by its element name plus brackets: an array of
            // Data_Slime records fits a member declared as Data_Slime[].
            if (v.record_array() && v.record_array()->class_name + "[]" == type.name)
                return;
            fail(type.name);
            return;
        case BinaryType::SystemClass:
            if (v.is_null())
                return;
            if (v.list()) {
                const List& l = *v.list();
                if ((l.of_strings() ? string_list_type_name()
                                    : record_list_type_name(l.class_name, l.library)) == type.name)
                    return;
            }
            if (v.map() && type.name == names().dictionary)
                return;
            // A system type's name decides nothing when it is read (.NET reads a misspelt one too), so
            // a container read under such a name is written back under it.
            if (v.map() || v.list())
                return;
            // Reached by a value that is neither null nor a list or map, such as a record or a
            // plain array.
            fail(type.name);
            return;
        }
    }

    const EncodeOptions& options_;
    // Keys are value identities and, when equal strings are not shared, string addresses as well.
    std::unordered_map<const void*, Node*> memo_;
    // Keys are views of the graph's own text, so the strings must not change during the encode.
    std::unordered_map<std::string_view, Node*> strings_;
    std::unordered_map<std::string, Node*> empty_arrays_;
    Node* comparer_ = nullptr;

public:
    // These four own what slots, fields and nodes point at. They are deques so that growth leaves
    // earlier elements where they are.
    std::deque<Node> nodes_;
    std::deque<Primitive> primitives_;
    std::deque<std::string> owned_;
    std::deque<MemberType> owned_types_;
};

// Writes the lowered graph in the order, and with the ids, of .NET's ObjectWriter: one id counter for
// objects, inline value types (negated) and libraries; the counter moves on every lookup but a repeated
// lookup of the object just looked up.
class Writer {
public:
    // Good for one run: ids, counter and library table are not reset, and the bytes are moved out
    // at the end.
    std::vector<std::uint8_t> run(Node* root) {
        bool is_new = false;
        out_.put_u8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
        // The counter starts at 1, so the root has id 1. After it come the header id -1 and the
        // format version, 1 and 0.
        out_.put_i32(get_id(root, is_new));
        out_.put_i32(-1);
        out_.put_i32(1);
        out_.put_i32(0);
        queue_.push_back({root, false});
        while (!queue_.empty()) {
            auto [node, has_info] = queue_.front();
            queue_.pop_front();
            // has_info is true for nodes queued by a class member, whose library write_class() has
            // announced. The root and array items come without that and need it before their own
            // record.
            if (!has_info)
                need_library(node->assembly());
            write_object(node, ids_.at(node));
        }
        flush_nulls();
        out_.put_u8(static_cast<std::uint8_t>(RecordType::MessageEnd));
        return std::move(out_.bytes);
    }

private:
    // Returns the node's id, assigning one on first sight. With the root as 1, new nodes A and B
    // get 2 and 3; looking up A again returns 2 but moves the counter from 4 to 5, so the next new
    // node gets 5. Looking up A twice in a row moves it once.
    std::int32_t get_id(const Node* node, bool& is_new) {
        if (node == previous_) {
            is_new = false;
            return previous_id_;
        }
        auto [it, inserted] = ids_.try_emplace(node, static_cast<std::int32_t>(counter_));
        is_new = inserted;
        ++counter_;
        previous_ = node;
        previous_id_ = it->second;
        return it->second;
    }

    // At counter 7 this gives -7 and leaves 8. previous_ is left alone, so an inline struct
    // between two lookups of one node does not make the second count as a new lookup.
    std::int32_t value_type_id() { return static_cast<std::int32_t>(-(counter_++)); }

    // Writes the library record on first use. It must be called before a class or array record is
    // begun, since a library record cannot stand in the middle of one.
    void need_library(std::string_view library) {
        if (library.empty() || libraries_.contains(library))
            return;
        const auto id = static_cast<std::int32_t>(counter_++);
        // The address of the table equals no node, so the next get_id() cannot be mistaken for a
        // repeat and moves the counter.
        previous_ = &libraries_;
        previous_id_ = id;
        libraries_.emplace(library, id);
        flush_nulls();
        out_.put_u8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
        out_.put_i32(id);
        out_.put_string(library);
    }

    // Writes the held-back run of nulls in its shortest form: 1 as a bare record, 2 to 255 with a
    // one-byte count, 256 and up with a four-byte count. Every other record must be preceded by
    // this call, or the nulls would land after it and shift the array's items.
    void flush_nulls() {
        if (pending_nulls_ == 0)
            return;
        if (pending_nulls_ == 1) {
            out_.put_u8(static_cast<std::uint8_t>(RecordType::ObjectNull));
        } else if (pending_nulls_ < 256) {
            out_.put_u8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
            out_.put_u8(static_cast<std::uint8_t>(pending_nulls_));
        } else {
            out_.put_u8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
            out_.put_i32(pending_nulls_);
        }
        pending_nulls_ = 0;
    }

    void write_object(Node* node, std::int32_t id) {
        switch (node->kind) {
        // Strings are otherwise written where they are used and not queued, so this case serves a
        // root that is itself a string.
        case NodeKind::String:
            flush_nulls();
            out_.put_u8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
            out_.put_i32(id);
            out_.put_string(*node->text);
            return;
        case NodeKind::Array:
            write_array(node, id);
            return;
        case NodeKind::Class:
            write_class(node, id);
            return;
        }
    }

    // ClassWithId carries no member list; the reader takes names and types from the earlier
    // record. Both must therefore agree in number, order, name and type.
    bool compatible(const Node& a, const Node& b) const {
        if (a.fields.size() != b.fields.size())
            return false;
        for (std::size_t i = 0; i < a.fields.size(); ++i) {
            if (a.fields[i].name != b.fields[i].name || !(*a.fields[i].type == *b.fields[i].type))
                return false;
        }
        return true;
    }

    void write_class(Node* node, std::int32_t id) {
        // Libraries of the members go out first, because the type info below refers to them by id.
        // A null member of a class type needs its library too, as the declared type is still
        // written.
        for (const auto& f : node->fields) {
            if (f.type->binary == BinaryType::Primitive || f.type->binary == BinaryType::String)
                continue;
            if (f.slot.node) {
                need_library(f.slot.node->assembly());
            } else if (!f.slot.prim && f.type->binary == BinaryType::Class) {
                need_library(f.type->library);
            }
        }
        flush_nulls();
        auto meta = metadata_.find(node->class_name);
        if (meta != metadata_.end() && compatible(*meta->second.first, *node)) {
            out_.put_u8(static_cast<std::uint8_t>(RecordType::ClassWithId));
            out_.put_i32(id);
            // The id of the first full record of this class. It is negative for inline structs:
            // later key-value pairs point back at the first pair's id.
            out_.put_i32(meta->second.second);
        } else {
            const bool system = node->library.empty();
            out_.put_u8(static_cast<std::uint8_t>(system ? RecordType::SystemClassWithMembersAndTypes
                                                         : RecordType::ClassWithMembersAndTypes));
            out_.put_i32(id);
            out_.put_string(node->class_name);
            out_.put_i32(static_cast<std::int32_t>(node->fields.size()));
            // The format wants all names, then all type bytes, then all extra type info, so these
            // loops cannot be merged into one.
            for (const auto& f : node->fields)
                out_.put_string(f.name);
            for (const auto& f : node->fields)
                out_.put_u8(static_cast<std::uint8_t>(f.type->binary));
            for (const auto& f : node->fields)
                write_type_info(*f.type);
            if (!system)
                out_.put_i32(libraries_.at(node->library));
            // The first layout stays the reference. If an empty map came first, each filled map
            // writes its full member list, while later empty ones reuse the first.
            if (meta == metadata_.end())
                metadata_.emplace(node->class_name, std::make_pair(node, id));
        }
        for (const auto& f : node->fields)
            write_member(f);
    }

    // Extra data that follows the type bytes. String, object, object[] and string[] members have
    // none. A class needs its library announced already, or at() throws.
    void write_type_info(const MemberType& type) {
        switch (type.binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            out_.put_u8(static_cast<std::uint8_t>(type.primitive));
            break;
        case BinaryType::SystemClass:
            out_.put_string(type.name);
            break;
        case BinaryType::Class:
            out_.put_string(type.name);
            out_.put_i32(libraries_.at(type.library));
            break;
        default:
            break;
        }
    }

    void write_reference(std::int32_t id) {
        out_.put_u8(static_cast<std::uint8_t>(RecordType::MemberReference));
        out_.put_i32(id);
    }

    // The first use writes the text in place under a new id; later uses write a reference to it.
    void write_string(Node* node) {
        bool is_new = false;
        const auto id = get_id(node, is_new);
        flush_nulls();
        if (is_new) {
            out_.put_u8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
            out_.put_i32(id);
            out_.put_string(*node->text);
        } else {
            write_reference(id);
        }
    }

    // For a primitive in an object-typed place, where the reader cannot know the type from the
    // metadata and needs the tag.
    void write_boxed(const Primitive& p) {
        flush_nulls();
        out_.put_u8(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
        out_.put_u8(static_cast<std::uint8_t>(p.type()));
        out_.put_primitive(p);
    }

    // The order of the tests matters: a primitive member is bare bytes, while a primitive under
    // any other declared type is boxed. Nulls among members are written one by one, not gathered
    // into runs as in arrays.
    void write_member(const Field& f) {
        if (!f.slot.node && !f.slot.prim) {
            flush_nulls();
            out_.put_u8(static_cast<std::uint8_t>(RecordType::ObjectNull));
        } else if (f.type->binary == BinaryType::Primitive) {
            out_.put_primitive(*f.slot.prim);
        } else if (f.slot.prim) {
            write_boxed(*f.slot.prim);
        } else if (f.slot.node->kind == NodeKind::String) {
            // A struct is embedded here only if the declared type is not object; under object it
            // is queued like a class instance and gets a positive id.
            write_string(f.slot.node);
        } else if (f.slot.node->kind == NodeKind::Class && f.slot.node->value_type &&
                   f.type->binary != BinaryType::Object) {
            write_class(f.slot.node, value_type_id());
        } else {
            schedule(f.slot.node, true);
        }
    }

    // Writes a reference at once and leaves the body for later. The node is queued on its first
    // lookup only, so each body is written once however often it is referenced.
    void schedule(Node* node, bool has_info) {
        bool is_new = false;
        const auto id = get_id(node, is_new);
        if (is_new)
            queue_.push_back({node, has_info});
        flush_nulls();
        write_reference(id);
    }

    void write_item(const Slot& s, ArrayKind kind) {
        if (!s.node && !s.prim) {
            // Only counted here; the run is written by the next record or at the end of the array.
            ++pending_nulls_;
        } else if (s.prim) {
            write_boxed(*s.prim);
        } else if (s.node->kind == NodeKind::String) {
            write_string(s.node);
        } else if (s.node->kind == NodeKind::Class && s.node->value_type && kind != ArrayKind::Object) {
            write_class(s.node, value_type_id());
        } else {
            schedule(s.node, false);
        }
    }

    void write_array(Node* node, std::int32_t id) {
        // Has to come before the array's record begins, as the element type below names the
        // library by id.
        if (node->array_kind == ArrayKind::Class)
            need_library(node->library);
        flush_nulls();
        const auto count = static_cast<std::int32_t>(
            node->array_kind == ArrayKind::Primitive ? node->primitives->size() : node->items.size());
        switch (node->array_kind) {
        case ArrayKind::Primitive:
            out_.put_u8(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
            out_.put_i32(id);
            out_.put_i32(count);
            out_.put_u8(static_cast<std::uint8_t>(node->element_primitive));
            // The stored bytes are copied as one block, without a record per element.
            out_.put_bytes(node->primitives->bytes.data(), count * primitive_size(node->element_primitive));
            return;
        case ArrayKind::Object:
        case ArrayKind::String:
            out_.put_u8(static_cast<std::uint8_t>(node->array_kind == ArrayKind::Object
                                                      ? RecordType::ArraySingleObject
                                                      : RecordType::ArraySingleString));
            out_.put_i32(id);
            out_.put_i32(count);
            break;
        case ArrayKind::Class:
        case ArrayKind::SystemClass:
            out_.put_u8(static_cast<std::uint8_t>(RecordType::BinaryArray));
            out_.put_i32(id);
            out_.put_u8(0); // single
            out_.put_i32(1);
            out_.put_i32(count);
            if (node->array_kind == ArrayKind::Class) {
                out_.put_u8(static_cast<std::uint8_t>(BinaryType::Class));
                out_.put_string(node->element_name);
                out_.put_i32(libraries_.at(node->library));
            } else {
                out_.put_u8(static_cast<std::uint8_t>(BinaryType::SystemClass));
                out_.put_string(node->element_name);
            }
            break;
        }
        for (const auto& s : node->items)
            write_item(s, node->array_kind);
        // Nulls at the end belong to this array. A list of one string at capacity 4 leaves a run
        // of 3, which must go out before the next object.
        flush_nulls();
    }

    ByteWriter out_;
    std::unordered_map<const Node*, std::int32_t> ids_;
    std::int64_t counter_ = 1;
    // An untyped pointer, since it holds either the last node looked up or the address of
    // libraries_.
    const void* previous_ = nullptr;
    std::int32_t previous_id_ = 0;
    std::unordered_map<std::string_view, std::int32_t> libraries_;
    // Class name to the first node written in full under it and that record's id.
    std::unordered_map<std::string_view, std::pair<const Node*, std::int32_t>> metadata_;
    std::int32_t pending_nulls_ = 0;
    // Nodes that have an id but no body in the stream yet, each with its has_info flag.
    std::deque<std::pair<Node*, bool>> queue_;
};

} // namespace

// A null or primitive root has no node to write, so it is refused here and slot.node is set for
// run(). The Lowering must stay in scope during run(), because it owns the nodes.
std::vector<std::uint8_t> encode(const Value& root, const EncodeOptions& options) {
    if (root.is_null() || root.primitive())
        throw EncodeError("the root must be an object, not " + root.describe());
    Lowering lowering(options);
    const Slot slot = lowering.lower(root, "root");
    return Writer().run(slot.node);
}

} // namespace nrbf
