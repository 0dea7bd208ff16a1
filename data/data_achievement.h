/*
 * Holds one flag, false until set or loaded; Fields passes it to a visitor under the saved name
 * "Completed", and equality compares records through save_fields::equal_records.
 */
#pragma once
// The saved form of an achievement: whether it was reached.
#include "data/save_record_fields.h"

#include <string_view>

class Data_Achievement : public SaveRecord {
public:
    static constexpr std::string_view kRecordType = "Data_Achievement";

    bool Completed = false;

    template <class F> static void Fields(F&& f) { f("Completed", &Data_Achievement::Completed); }
    std::string_view RecordType() const override { return kRecordType; }

    bool operator==(const Data_Achievement& other) const { return save_fields::equal_records(*this, other); }
};
