/*
 * Keeps a count whose setter stores first and raises second, so code run by Raise() reads the new
 * number.
 */
#include "core/variable_int.h"

#include "core/culture.h"
#include "engine/assets/asset_fields.h"

void VariableInt::describe(engine::AssetFields<VariableInt>& f) {
    f.field("value", &VariableInt::value);
}

void VariableInt::Value(std::int32_t v) {
    value = v;
    Raise();
}

std::string VariableInt::String() const {
    return Culture::FormatN0(value);
}

void VariableInt::LoadData(const SaveValue& data) {
    const std::int32_t* i = data.as_int32();
    // Nothing is converted: an Int64 is refused even when it would fit, and so is an empty value.
    if (!i)
        throw SaveDataTypeError(SaveId(), "Int32", data);
    Value(*i);
}

PLUMBIX_ASSET_CLASS(VariableInt, GameEvent)
