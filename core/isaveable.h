#pragma once
// Implemented by every object that takes part in the save file.
#include "core/save_value.h"

#include <string>
#include <vector>

class ISaveable {
public:
    virtual ~ISaveable() = default;
    // The key of the object's entry; unique among the saved objects.
    virtual std::string SaveId() const = 0;
    // Back to the initial state (no entry in the file, or a reset).
    virtual void ResetData() = 0;
    // Takes the state from a value SaveData() returned. Data of the wrong type throws SaveDataTypeError.
    virtual void LoadData(const SaveValue& data) = 0;
    virtual SaveValue SaveData() = 0;
    // What the last LoadData had to leave out (a note each), handed over once. The loader keeps a
    // copy of a file something was left out of, since the next save would no longer hold it.
    virtual std::vector<std::string> TakeLoadNotes() { return {}; }

protected:
    ISaveable() = default;
    ISaveable(const ISaveable&) = default;
    ISaveable& operator=(const ISaveable&) = default;
};
