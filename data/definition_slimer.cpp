/*
 * Carries the persona's counts between the shared variables and one save record, and derives the
 * follower total and the display texts from them. SaveData pulls the variables into Data; LoadData
 * pushes Data back out and then refreshes what is derived; ResetData is a load from a fresh
 * record. SaveData does not store the derived values, so a load has to recompute them. When global
 * or its Variables is null, only Data takes part.
 */
#include "data/definition_slimer.h"

#include "core/global_properties.h"
#include "core/global_variables.h"
#include "core/plural_string.h"
#include "core/variable_int.h"
#include "core/variable_values.h"
#include "engine/assets/asset_fields.h"

#include <algorithm>
#include <cmath>
#include <limits>

void Definition_Slimer::describe(engine::AssetFields<Definition_Slimer>& f) {
    f.field("global", &Definition_Slimer::global);
}

namespace {

Global_Variables* variables_of(Global_Properties* global) {
    return global ? global->Variables : nullptr;
}

// An unassigned variable counts as 0 here and is skipped by set, so a partly filled
// Global_Variables still works.
std::int32_t value_of(const VariableInt* v) {
    return v ? v->Value() : 0;
}

void set(VariableInt* v, std::int32_t value) {
    if (v)
        v->Value(value);
}

} // namespace

SaveValue Definition_Slimer::SaveData() {
    if (!Data)
        Data = std::make_shared<Data_Slimer>();
    if (Global_Variables* v = variables_of(global)) {
        Data->Coins = value_of(v->Int_Coins);
        Data->Videos_Posted = value_of(v->Int_Videos_Posted);
        Data->Followers_Rewarded = value_of(v->Int_Followers_Rewarded);
    }
    return SaveValue::record(Data);
}

void Definition_Slimer::LoadData(const SaveValue& data) {
    if (!data.is_none()) {
        // The type is checked before anything is written, so a wrong record leaves Data and the
        // variables as they were.
        const Data_Slimer* loaded = data.as<Data_Slimer>();
        if (!loaded)
            throw SaveDataTypeError(SaveId(), "record Data_Slimer", data);
        if (!Data)
            Data = std::make_shared<Data_Slimer>();
        // data may hold the very record that SaveData returned, which needs no copy onto itself.
        if (loaded != Data.get())
            Data->CopyFrom(*loaded);
    }
    if (!Data)
        Data = std::make_shared<Data_Slimer>();
    if (Global_Variables* v = variables_of(global)) {
        set(v->Int_Coins, Data->Coins);
        set(v->Int_Videos_Posted, Data->Videos_Posted);
        set(v->Int_Followers_Rewarded, Data->Followers_Rewarded);
    }
    Update_FollowersAndEarnings();
}

void Definition_Slimer::ResetData() {
    // A new object instead of zeroing the old one: whoever still holds the earlier record keeps
    // its values.
    Data = std::make_shared<Data_Slimer>();
    LoadData(SaveValue());
}

void Definition_Slimer::Update_FollowersAndEarnings() {
    Global_Variables* v = variables_of(global);
    if (!v)
        return;
    // Worked in double because the square can pass 32 bits: 3 videos and 10 rewarded followers
    // give 19, while 50000 videos give 2500000000, which is held to 2147483647.
    const double videos = value_of(v->Int_Videos_Posted);
    const double total =
        static_cast<double>(value_of(v->Int_Followers_Rewarded)) + std::ceil(videos * videos);
    // Held to the variable's range: a stored count can be anything.
    const std::int32_t followers = static_cast<std::int32_t>(
        std::clamp(total, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                   static_cast<double>(std::numeric_limits<std::int32_t>::max())));
    set(v->Int_Followers_Total, followers);
    const auto text = [](VariableString* s, std::string value) {
        if (s)
            s->Value(std::move(value));
    };
    text(v->String_Slimer_Videos_Posted,
         PluralString::PluralWord_WithValue("Video", value_of(v->Int_Videos_Posted)) + " Posted");
    text(v->String_Slimer_Followers, PluralString::PluralWord_WithValue("Follower", followers));
    text(v->String_Slimer_Earnings, PluralString::PluralWord_WithValue("金币", value_of(v->Int_Coins)));
}

PLUMBIX_ASSET_CLASS(Definition_Slimer, Definition)
