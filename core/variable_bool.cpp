/*
 * Sends loading, resetting and toggling through one setter, so each of them raises the variable.
 */
#include "core/variable_bool.h"
#include "engine/assets/asset_fields.h"

void VariableBool::describe(engine::AssetFields<VariableBool>& f) {
    f.field("value", &VariableBool::value);
}

void VariableBool::Value(bool v) {
    value = v;
    Raise();
}

std::string VariableBool::Analytics_Event_Name() const {
    return name + (value ? " - On" : " - Off");
}

void VariableBool::LoadData(const SaveValue& data) {
    const bool* b = data.as_bool();
    // Throws before anything is assigned, so a failed load leaves the old value and raises
    // nothing.
    if (!b)
        throw SaveDataTypeError(SaveId(), "Boolean", data);
    Value(*b);
}

PLUMBIX_ASSET_CLASS(VariableBool, GameEvent)
