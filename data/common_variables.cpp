/*
 * Loads the common record, stamps the times at which prompts were shown and measures how long ago
 * that was. The stamps and the elapsed time read the same clock, so they can be compared directly.
 */
#include "data/common_variables.h"

#include "engine/assets/asset_fields.h"
#include "engine/core/clock.h"

void Common_Variables::LoadData(const SaveValue& data) {
    if (data.is_none())
        return;
    const Data_Common* loaded = data.as<Data_Common>();
    if (!loaded)
        throw SaveDataTypeError(SaveId(), "record Data_Common", data);
    // Data is a public pointer and may have been cleared, so a record is made before fields are
    // copied into it.
    if (!Data)
        Data = std::make_shared<Data_Common>();
    // SaveData() hands out Data itself, so the value coming back may be this very object, which
    // needs no copy.
    if (loaded != Data.get())
        *Data = *loaded;
    // A date-time outside the calendar's range takes its value when created.
    const Data_Common created;
    // Checked on Data after the copy, so a separate loaded record is not altered.
    if (!DateTimeCalculations::IsValidTicks(Data->lastShown_Interstitial))
        Data->lastShown_Interstitial = created.lastShown_Interstitial;
    if (!DateTimeCalculations::IsValidTicks(Data->lastShown_RatingRequest))
        Data->lastShown_RatingRequest = created.lastShown_RatingRequest;
}

void Common_Variables::InterstitialShown() {
    Data->lastShown_Interstitial = engine::Clock::current().now_ticks();
}

void Common_Variables::RatingRequestShown() {
    Data->lastShown_RatingRequest = engine::Clock::current().now_ticks();
}

bool Common_Variables::ShouldShowInterstitialNow(double cappingSeconds) const {
    return DateTimeCalculations::TotalSecondsAgo(Data->LastShown_Interstitial()) >= cappingSeconds;
}

// A time ahead of the clock gives a negative result: 30 seconds ahead returns -30.
double DateTimeCalculations::TotalSecondsAgo(std::int64_t ticks) {
    // In 128 bits: any two stored ticks have a difference, which a double then holds approximately.
    const __int128 span = static_cast<__int128>(engine::Clock::current().now_ticks()) - ticks;
    return static_cast<double>(span) / static_cast<double>(engine::Clock::TicksPerSecond);
}

bool DateTimeCalculations::IsValidTicks(std::int64_t ticks) {
    return ticks >= 0 && ticks <= kMaxTicks;
}

PLUMBIX_ASSET_CLASS(Common_Variables, engine::Asset)
