#pragma once
// The saved form of the items unlocked with coins: their Names in unlocking order, without duplicates.
#include "data/save_record_fields.h"

#include <string>
#include <string_view>

class Data_Unlockables : public SaveRecord {
public:
    static constexpr std::string_view kRecordType = "Data_Unlockables";

    SaveList<std::string> UnlockedItems;

    template <class F> static void Fields(F&& f) { f("UnlockedItems", &Data_Unlockables::UnlockedItems); }
    std::string_view RecordType() const override { return kRecordType; }

    // Takes from's list (when from is given), then adds the colour names of old entries: an entry holding
    // "Solid Color - " or "Liquid Color - " also gives the entry without that text, unless present.
    void CopyFrom(const Data_Unlockables* from);

    bool operator==(const Data_Unlockables& other) const { return save_fields::equal_records(*this, other); }
};
