#pragma once
// The common saved record as a saveable asset (Global_Variables::Common_Variables).
#include "core/isaveable.h"
#include "data/data_common.h"
#include "engine/assets/asset_class.h"

#include <memory>

class Common_Variables : public engine::Asset, public ISaveable {
public:
    std::shared_ptr<Data_Common> Data = std::make_shared<Data_Common>();

    static void describe(engine::AssetFields<Common_Variables>&) {}

    std::string SaveId() const override { return "Common Variables"; }
    // Data itself.
    SaveValue SaveData() override { return SaveValue::record(Data); }
    // Nothing without data; otherwise data must be a Data_Common, whose fields replace those of Data (the
    // same record object stays in place). A date-time outside the valid range takes its value when created.
    void LoadData(const SaveValue& data) override;
    // Data becomes a new record with its initial values.
    void ResetData() override { Data = std::make_shared<Data_Common>(); }

    // lastShown_Interstitial / lastShown_RatingRequest = now (local clock).
    void InterstitialShown();
    void RatingRequestShown();
    // At least cappingSeconds (the advertising variables' InterstitialCappingInSeconds) have passed since
    // the last interstitial.
    bool ShouldShowInterstitialNow(double cappingSeconds) const;
    // The rating request is never shown.
    bool ShouldShowRatingRequest() const { return false; }
};

// Elapsed time since a date-time (ticks, local clock), as floating point; defined for every stored tick.
class DateTimeCalculations {
public:
    // Ticks of 9999-12-31 23:59:59.9999999, the last date-time.
    static constexpr std::int64_t kMaxTicks = 3155378975999999999;
    static bool IsValidTicks(std::int64_t ticks);

    static double TotalSecondsAgo(std::int64_t ticks);
    static double TotalMinutesAgo(std::int64_t ticks) { return TotalSecondsAgo(ticks) / 60.0; }
};
