#pragma once
// The slimer persona: saves the coin balance, the videos posted and the followers won through rewarded
// videos in one Data_Slimer record. The live values are the shared variables Int_Coins, Int_Videos_Posted
// and Int_Followers_Rewarded; the record mirrors them at save and load only.
#include "data/data_slimer.h"
#include "data/definition.h"

#include <memory>

class Global_Properties;

class Definition_Slimer : public Definition {
public:
    Global_Properties* global = nullptr;
    std::shared_ptr<Data_Slimer> Data = std::make_shared<Data_Slimer>();

    static void describe(engine::AssetFields<Definition_Slimer>& f);

    // The three variables copied into Data; Data itself.
    SaveValue SaveData() override;
    // With data, it must be a Data_Slimer (else SaveDataTypeError) and is copied into Data; then the three
    // variables take Data's values and the follower total and texts are updated.
    void LoadData(const SaveValue& data) override;
    // A new record (all 0), then LoadData(none).
    void ResetData() override;

    // Int_Followers_Total = rewarded followers + videos posted squared; the persona texts.
    void Update_FollowersAndEarnings();
};
