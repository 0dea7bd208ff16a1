#pragma once
// Writes an object graph as the .NET binary serializer does: the same records, order and ids, so that the
// bytes equal .NET's for the same graph.
#include "data/nrbf/value.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace nrbf {

struct EncodeOptions {
    // Equal strings become one string object (written once, then referenced), as in a .NET graph whose
    // equal strings are interned. When false only the same StringRef is shared.
    bool share_equal_strings = true;
};

// The graph cannot be written: a member whose value does not fit its declared type, an element of the
// wrong kind, a root that is not an object.
class EncodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::vector<std::uint8_t> encode(const Value& root, const EncodeOptions& options = {});

} // namespace nrbf
