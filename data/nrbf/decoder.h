#pragma once
// Reads an object graph from untrusted bytes. Data only: record classes from an allow-list and the system
// containers of a save file (Dictionary`2[String,Object], List`1 of strings or of allowed records);
// anything else, method-call records, bad lengths, counts, ids or references, cycles, and graphs beyond
// the size and depth bounds are refused with one message naming the byte offset.
//
// System containers are told apart by their members (a dictionary's Version, Comparer, HashSize and
// KeyValuePairs, a pair's key and value, a list's _items, _size and _version), not by the type names or
// libraries they claim; a container with a missing, unknown or misnamed member is refused. The bounds
// hold for the graph with every shared object counted at each place it is referenced, as a conversion to
// a tree (records, JSON) builds it.
//
// What is read but not as written is noted: a string that is not UTF-8 (read with U+FFFD replacements),
// a repeated dictionary key (the first value is the one found; every entry stays in the map).
//
// Values are not checked against what the caller expects: a root map entry of the wrong type decodes
// fine, and the caller decides to skip it (Value::describe() names what it found).
#include "data/nrbf/value.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace nrbf {

struct DecodeOptions {
    // Bare class names of the records that may appear ("Data_Slime", ...), from any library.
    std::vector<std::string> record_classes;
    std::size_t max_bytes = std::size_t{64} << 20;
    // Nesting of objects within objects (inline structs and references alike).
    std::size_t max_depth = 64;
    // Total of array elements and class members in the file. Runs of nulls make elements that take
    // no bytes, so the limit is also held to elements_per_byte × the file's length (plus a margin).
    std::size_t max_elements = std::size_t{1} << 23;
    std::size_t elements_per_byte = 16;
    // Strings that are not UTF-8 keep their bytes (a tool that must write the file back as it was).
    bool keep_invalid_utf8 = false;
};

class DecodeError : public std::runtime_error {
public:
    DecodeError(std::size_t offset, const std::string& message);
    std::size_t offset() const { return offset_; }

private:
    std::size_t offset_;
};

// The root object (normally a Map). Throws DecodeError.
Value decode(std::span<const std::uint8_t> bytes, const DecodeOptions& options);
// The same, adding to notes what was read but not as written.
Value decode(std::span<const std::uint8_t> bytes, const DecodeOptions& options,
             std::vector<std::string>* notes);

} // namespace nrbf
