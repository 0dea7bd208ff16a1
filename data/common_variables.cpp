#include "data/common_variables.h"

#include "engine/core/clock.h"

void Common_Variables::LoadData(const SaveValue& data) {
    if (data.is_none())
        return;
    const Data_Common* loaded = data.as<Data_Common>();
    if (!loaded)
        throw SaveDataTypeError(SaveId(), "record Data_Common", data);
    if (!Data)
        Data = std::make_shared<Data_Common>();
    if (loaded != Data.get())
        *Data = *loaded;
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

double DateTimeCalculations::TotalSecondsAgo(std::int64_t ticks) {
    const std::int64_t now = engine::Clock::current().now_ticks();
    return static_cast<double>(now - ticks) / static_cast<double>(engine::Clock::TicksPerSecond);
}

PLUMBIX_ASSET_CLASS(Common_Variables, engine::Asset)
