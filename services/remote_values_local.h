#pragma once
// Remote values held in the process: what a fetch delivered, or what a test sets. Keys not set read
// as their parameter's authored default.
#include "core/remote_parameter.h"

#include <map>

class Remote_Values_Local : public Remote_Values {
public:
    std::optional<std::int64_t> Long(const std::string& key) const override;
    void SetLong(const std::string& key, std::int64_t value) { longs_[key] = value; }
    void Clear() { longs_.clear(); }

private:
    std::map<std::string, std::int64_t> longs_;
};
