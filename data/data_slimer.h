#pragma once
// The saved form of the slimer persona: the coin balance, the videos posted and the followers won
// through rewarded videos.
#include "data/save_record_fields.h"

#include <cstdint>
#include <string_view>

class Data_Slimer : public SaveRecord {
public:
    static constexpr std::string_view kRecordType = "Data_Slimer";

    std::int32_t Coins = 0;
    std::int32_t Videos_Posted = 0;
    std::int32_t Followers_Rewarded = 0;

    template <class F> static void Fields(F&& f) {
        f("Coins", &Data_Slimer::Coins);
        f("Videos_Posted", &Data_Slimer::Videos_Posted);
        f("Followers_Rewarded", &Data_Slimer::Followers_Rewarded);
    }
    std::string_view RecordType() const override { return kRecordType; }

    void CopyFrom(const Data_Slimer& from) { *this = from; }

    bool operator==(const Data_Slimer& other) const { return save_fields::equal_records(*this, other); }
};
