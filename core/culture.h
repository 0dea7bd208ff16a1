#pragma once
// Number formatting of the device's current culture (taken from the system locale at first use,
// "," when the locale has no grouping).
#include <cstdint>
#include <string>

class Culture {
public:
    static const std::string& group_separator();
    static void set_group_separator(std::string separator);
    // "N0": whole number with the culture's thousands separators, no decimals.
    static std::string FormatN0(std::int64_t value);
};
