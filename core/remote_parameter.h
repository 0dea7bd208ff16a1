#pragma once
// A remotely configured value: the asset's name is its key at the remote service; until a source
// answers (or when it knows no such key) the authored default is read.
#include "engine/assets/asset_class.h"

#include <cstdint>
#include <optional>
#include <string>

// The current remote values, by key; the services layer provides the implementations.
class Remote_Values {
public:
    virtual ~Remote_Values() = default;
    virtual std::optional<std::int64_t> Long(const std::string& key) const = 0;
};

class Remote_Parameter_Long : public engine::Asset {
public:
    std::int64_t defaultValue = 0;
    const Remote_Values* source = nullptr; // not owned; none: the default

    static void describe(engine::AssetFields<Remote_Parameter_Long>& f);

    std::int64_t Value() const;
    // The name, " - " and the current value.
    std::string Description() const;
};
