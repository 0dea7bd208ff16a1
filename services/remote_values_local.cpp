/*
 * Looks a key up without inserting it; a missing one gives nullopt.
 */
#include "services/remote_values_local.h"

std::optional<std::int64_t> Remote_Values_Local::Long(const std::string& key) const {
    auto it = longs_.find(key);
    if (it == longs_.end())
        return std::nullopt;
    return it->second;
}
