#pragma once
// Maps the saved values of the saveable objects onto the object graph of the save file and back:
// booleans, integers and floats boxed, strings, records through their registered class, arrays as
// object[]; the root is the Dictionary`2[String,Object] of save ids.
#include "core/save_value.h"
#include "data/nrbf/decoder.h"
#include "data/nrbf/value.h"
#include "data/save_record_fields.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// A value that has no form in the file (a record class that is not registered).
class SaveEncodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SaveFile_Codec {
public:
    using Entries = std::vector<std::pair<std::string, SaveValue>>;

    // Throws SaveEncodeError.
    static nrbf::Value ToNrbf(const SaveValue& value);
    static nrbf::Value ToNrbf(const Entries& entries);
    // What does not fit becomes None (a record's field: its zero value) with a note in problems; where
    // names the value in the notes.
    static SaveValue FromNrbf(const nrbf::Value& value, SaveProblems& problems, const std::string& where);

    // The decoder's bounds and allow-list for save files.
    static const nrbf::DecodeOptions& DecodeOptions();
};
