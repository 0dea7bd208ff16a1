/*
 * Names the kind of a stored value for error text, which SaveDataTypeError joins with the save id
 * and the expected type.
 */
#include "core/save_value.h"
#include "engine/assets/asset_fields.h"

std::string SaveValue::describe() const {
    // kind() is the variant's index cast to the enum, so the enumerators must stay in the order of
    // the Storage alternatives.
    switch (kind()) {
    case Kind::None:
        return "null";
    case Kind::Bool:
        return "Boolean";
    case Kind::Int32:
        return "Int32";
    case Kind::Int64:
        return "Int64";
    case Kind::Float:
        return "Single";
    case Kind::String:
        return "String";
    case Kind::Record:
        // record() turns a null pointer into None, which is why the pointer is not tested here.
        return "record " + std::string(as_record()->RecordType());
    case Kind::Array:
        return "array";
    }
    return "?";
}

SaveDataTypeError::SaveDataTypeError(const std::string& save_id, std::string_view expected,
                                     const SaveValue& got)
    : std::runtime_error("SAVE DATA TYPE ERROR " + save_id + ": expected " + std::string(expected) +
                         ", got " + got.describe()) {}
