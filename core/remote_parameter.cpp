/*
 * Looks the value up afresh on each read and caches nothing, so Description() follows the source
 * as it changes.
 */
#include "core/remote_parameter.h"

#include "engine/assets/asset_fields.h"

void Remote_Parameter_Long::describe(engine::AssetFields<Remote_Parameter_Long>& f) {
    f.field("defaultValue", &Remote_Parameter_Long::defaultValue);
}

std::int64_t Remote_Parameter_Long::Value() const {
    // The optional is tested, not the number, so a remote 0 still overrides the default.
    if (source)
        if (auto v = source->Long(name))
            return *v;
    return defaultValue;
}

std::string Remote_Parameter_Long::Description() const {
    return name + " - " + std::to_string(Value());
}

PLUMBIX_ASSET_CLASS(Remote_Parameter_Long, engine::Asset)
