#pragma once
// The saved order calendar: its first day of work, the shown month, the selected day and the days of
// work with their order counts.
#include "data/save_record_fields.h"

#include <cstdint>
#include <string_view>

class Data_Calendar_Date : public SaveRecord {
public:
    static constexpr std::string_view kRecordType = "Data_Calendar_Date";

    std::int32_t Year = 0;
    std::int32_t Month = 0; // 1-12
    std::int32_t Day = 0;   // 1-31

    template <class F> static void Fields(F&& f) {
        f("Year", &Data_Calendar_Date::Year);
        f("Month", &Data_Calendar_Date::Month);
        f("Day", &Data_Calendar_Date::Day);
    }
    std::string_view RecordType() const override { return kRecordType; }

    // Year × 10000 + Month × 100 + Day, in 64 bits so that any stored numbers compare.
    std::int64_t ComparisonInt() const {
        return std::int64_t{Year} * 10000 + std::int64_t{Month} * 100 + std::int64_t{Day};
    }
    bool operator==(const Data_Calendar_Date& other) const { return ComparisonInt() == other.ComparisonInt(); }
};

class Data_Calendar_Day : public SaveRecord {
public:
    static constexpr std::string_view kRecordType = "Data_Calendar_Day";

    Data_Calendar_Date Date;
    std::int32_t NumCompleted = 0;
    std::int32_t NumRequired = 0;

    template <class F> static void Fields(F&& f) {
        f("Date", &Data_Calendar_Day::Date);
        f("NumCompleted", &Data_Calendar_Day::NumCompleted);
        f("NumRequired", &Data_Calendar_Day::NumRequired);
    }
    std::string_view RecordType() const override { return kRecordType; }

    bool operator==(const Data_Calendar_Day& other) const { return save_fields::equal_records(*this, other); }
};

class Data_Calendar : public SaveRecord {
public:
    static constexpr std::string_view kRecordType = "Data_Calendar";

    Data_Calendar_Date startDate;
    Data_Calendar_Date selectedMonth; // its day is not used
    Data_Calendar_Date selectedDate;
    SaveList<Data_Calendar_Day> days; // sorted by date

    template <class F> static void Fields(F&& f) {
        f("startDate", &Data_Calendar::startDate);
        f("selectedMonth", &Data_Calendar::selectedMonth);
        f("selectedDate", &Data_Calendar::selectedDate);
        f("days", &Data_Calendar::days);
    }
    std::string_view RecordType() const override { return kRecordType; }

    // startDate and the days; the selection and the shown month stay.
    void CopyFrom(const Data_Calendar& from) {
        startDate = from.startDate;
        days = from.days;
    }

    bool operator==(const Data_Calendar& other) const { return save_fields::equal_records(*this, other); }
};
