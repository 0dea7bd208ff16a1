/*
 * Writes whole numbers with a group separator held in one process-wide slot. The slot is filled
 * from the system locale on the first read unless set_group_separator came earlier, and then keeps
 * its value until that is called again. Only the separator follows the locale; groups are three
 * digits wide whatever the locale says.
 */
#include "core/culture.h"

#include <locale>
#include <optional>

namespace {
std::optional<std::string>& separator() {
    static std::optional<std::string> s;
    return s;
}

std::string system_separator() {
    try {
        std::locale loc("");
        const auto& np = std::use_facet<std::numpunct<char>>(loc);
        // An empty grouping, or a first group size of zero or less, means the locale does not
        // group digits, so its separator is not used.
        if (!np.grouping().empty() && np.grouping()[0] > 0)
            return std::string(1, np.thousands_sep());
    } catch (const std::exception&) {
        // An unknown system locale: fall through to the invariant separator.
    }
    return ",";
}
} // namespace

const std::string& Culture::group_separator() {
    if (!separator())
        separator() = system_separator();
    return *separator();
}

void Culture::set_group_separator(std::string s) {
    separator() = std::move(s);
}

std::string Culture::FormatN0(std::int64_t value) {
    // Digits of the magnitude without overflowing on the smallest value.
    std::uint64_t mag =
        value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(mag);
    const std::string& sep = group_separator();
    std::string out = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes where the digits still to come form whole groups of three: 1234567 has
        // 7 digits, so it gets one before i = 1 and i = 4. Without the i > 0 test, 123456 would
        // start with one.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += sep;
        out += digits[i];
    }
    return out;
}
