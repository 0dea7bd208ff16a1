#pragma once
// The saved form of a timed reward: when its timer was started.
#include "data/save_record_fields.h"

#include <cstdint>
#include <string_view>

class Data_Timed_Reward : public SaveRecord {
public:
    static constexpr std::string_view kRecordType = "Data_Timed_Reward";

    std::int64_t TimerStartInTicks; // 100-ns ticks since 0001-01-01 on the local clock; now when created

    template <class F> static void Fields(F&& f) { f("TimerStartInTicks", &Data_Timed_Reward::TimerStartInTicks); }
    std::string_view RecordType() const override { return kRecordType; }

    Data_Timed_Reward();

    bool operator==(const Data_Timed_Reward& other) const { return save_fields::equal_records(*this, other); }
};
