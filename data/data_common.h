#pragma once
// The common saved record: advertising and rating timestamps and the first-start flag.
#include "data/save_record_fields.h"

#include <cstdint>
#include <string_view>

class Data_Common : public SaveRecord {
public:
    static constexpr std::string_view kRecordType = "Data_Common";

    // Date-times as 100-ns ticks since 0001-01-01 on the local clock.
    std::int64_t lastShown_Interstitial = 0;
    std::int64_t lastShown_RatingRequest; // the local time of creation
    bool GameLoadedOnce = false;          // the first-start defaults have been installed
    bool AppWasRated = false;

    template <class F> static void Fields(F&& f) {
        f("lastShown_Interstitial", &Data_Common::lastShown_Interstitial);
        f("lastShown_RatingRequest", &Data_Common::lastShown_RatingRequest);
        f("GameLoadedOnce", &Data_Common::GameLoadedOnce);
        f("AppWasRated", &Data_Common::AppWasRated);
    }
    std::string_view RecordType() const override { return kRecordType; }

    Data_Common();

    std::int64_t LastShown_Interstitial() const { return lastShown_Interstitial; }
    void LastShown_Interstitial(std::int64_t ticks) { lastShown_Interstitial = ticks; }
    std::int64_t LastShown_RatingRequest() const { return lastShown_RatingRequest; }
    void LastShown_RatingRequest(std::int64_t ticks) { lastShown_RatingRequest = ticks; }

    bool operator==(const Data_Common& other) const { return save_fields::equal_records(*this, other); }
};
