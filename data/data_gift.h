#pragma once
// The saved form of a gift: its wrapping, identity, message, whether it was opened, and the slime inside.
// Saved in the gift list and sent as JSON text in gift links.
#include "data/data_slime.h"

#include <cstdint>
#include <string>
#include <string_view>

class Data_Gift : public SaveRecord {
public:
    static constexpr std::string_view kRecordType = "Data_Gift";

    std::string Wrap;          // asset name of the wrap colour
    std::string Ribbon;        // asset name of the ribbon colour
    std::int32_t UniqueID = 0; // the millisecond tick count when it was wrapped
    std::string Message;
    bool Opened = false;
    Data_Slime Slime;

    template <class F> static void Fields(F&& f) {
        f("Wrap", &Data_Gift::Wrap);
        f("Ribbon", &Data_Gift::Ribbon);
        f("UniqueID", &Data_Gift::UniqueID);
        f("Message", &Data_Gift::Message);
        f("Opened", &Data_Gift::Opened);
        f("Slime", &Data_Gift::Slime);
    }
    std::string_view RecordType() const override { return kRecordType; }

    // Every field; the slime through Data_Slime::CopyFrom.
    void CopyFrom(const Data_Gift& from);

    bool operator==(const Data_Gift& other) const { return save_fields::equal_records(*this, other); }
};
