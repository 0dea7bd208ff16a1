/*
 * Converts SaveValue trees to nrbf values and back, recursing through arrays and leaving records
 * to their SaveRecordClass. The two directions treat trouble differently: encoding throws
 * SaveEncodeError at the first record without a registered class, while decoding adds a note to
 * problems, puts None in that place and carries on with the rest.
 */
#include "data/savefile_codec.h"

#include "data/nrbf/save_classes.h"
#include "data/save_record_class.h"

nrbf::Value SaveFile_Codec::ToNrbf(const SaveValue& value) {
    using K = SaveValue::Kind;
    switch (value.kind()) {
    case K::None:
        return {};
    case K::Bool:
        return nrbf::Value::boolean(*value.as_bool());
    case K::Int32:
        return nrbf::Value::int32(*value.as_int32());
    case K::Int64:
        return nrbf::Value::int64(*value.as_int64());
    case K::Float:
        return nrbf::Value::single(*value.as_float());
    case K::String:
        return nrbf::Value::string(*value.as_string());
    case K::Record: {
        const SaveRecord& record = *value.as_record();
        const SaveRecordClass* c = SaveRecordClass::of(record);
        if (!c)
            throw SaveEncodeError("no saved form for the record class " + std::string(record.RecordType()));
        return c->to_nrbf(record);
    }
    case K::Array: {
        // A None item is encoded as an empty value rather than dropped, so each item keeps its
        // index.
        auto array = std::make_shared<nrbf::ObjectArray>();
        array->items.reserve(value.as_array()->size());
        for (const SaveValue& item : *value.as_array())
            array->items.push_back(ToNrbf(item));
        return array;
    }
    }
    return {};
}

nrbf::Value SaveFile_Codec::ToNrbf(const Entries& entries) {
    auto map = std::make_shared<nrbf::Map>();
    map->entries.reserve(entries.size());
    for (const auto& [id, value] : entries)
        map->add(id, ToNrbf(value));
    return map;
}

SaveValue SaveFile_Codec::FromNrbf(const nrbf::Value& value, SaveProblems& problems,
                                   const std::string& where) {
    using K = nrbf::Value::Kind;
    switch (value.kind()) {
    case K::Null:
        return {};
    case K::Primitive: {
        const nrbf::Primitive& p = *value.primitive();
        switch (p.type()) {
        case nrbf::PrimitiveType::Boolean:
            return SaveValue::boolean(p.as_bool());
        case nrbf::PrimitiveType::Int32:
            return SaveValue::int32(p.as_int32());
        case nrbf::PrimitiveType::Int64:
            return SaveValue::int64(p.as_int64());
        case nrbf::PrimitiveType::Single:
            return SaveValue::single(p.as_single());
        default:
            // Other primitive types leave both switches and end at the note on the last lines.
            break;
        }
        break;
    }
    case K::String:
        return SaveValue::string(*value.string());
    case K::Record: {
        const nrbf::Record& record = *value.record();
        const SaveRecordClass* c = SaveRecordClass::find(record.class_name);
        if (!c) {
            problems.add(where, "the record class " + record.class_name + " is not known");
            return {};
        }
        return SaveValue::record(c->from_nrbf(record, problems, where));
    }
    case K::ObjectArray:
    case K::StringArray:
    case K::RecordArray:
    case K::List: {
        // The four array-like kinds are read alike, so which of them the file used is not kept;
        // encoding writes an ObjectArray again.
        const std::vector<nrbf::Value>* items = save_fields::elements_of(value);
        SaveValue::Array out;
        out.reserve(items->size());
        // The index is appended to the path for the notes: item 2 of "Items" is reported as
        // "Items[2]", and item 0 inside that as "Items[2][0]".
        for (std::size_t i = 0; i < items->size(); ++i)
            out.push_back(FromNrbf((*items)[i], problems, where + "[" + std::to_string(i) + "]"));
        return SaveValue::array(std::move(out));
    }
    case K::PrimitiveArray:
    case K::Map:
        break;
    }
    // A Map ends here too, although ToNrbf makes one for the root, so a caller must take the root
    // apart and pass in its values one by one.
    problems.add(where, "a value of type " + value.describe() + " has no place here");
    return {};
}

const nrbf::DecodeOptions& SaveFile_Codec::DecodeOptions() {
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    static const nrbf::DecodeOptions options = [] {
        nrbf::DecodeOptions o;
        o.record_classes = nrbf::save_record_classes();
        return o;
    }();
    return options;
}
