#pragma once
// A saved record whose behaviour is not built yet, kept as it was read and saved back unchanged: the
// template of gifts and videos, and the save-list entries of the unlocked items, the calendar and the
// free-gift timer until their own classes take them over.
#include "data/definition.h"

#include <memory>
#include <string>

class SaveRecord;

class Definition_KeptRecord : public Definition {
public:
    // The record class kept ("Data_Gift"); a registered class.
    std::string RecordClass;
    std::shared_ptr<SaveRecord> Data;

    static void describe(engine::AssetFields<Definition_KeptRecord>& f);

    // Data (a new record of RecordClass when there is none).
    SaveValue SaveData() override;
    // Nothing but a record of RecordClass (SaveDataTypeError otherwise); none gives a new record.
    void LoadData(const SaveValue& data) override;
    void ResetData() override;
};
