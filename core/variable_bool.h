#pragma once
// An observable, saveable boolean. Setting it (even to the same value) raises it.
#include "core/game_event.h"
#include "core/isaveable.h"

class VariableBool : public GameEvent, public ISaveable {
public:
    bool value = false;

    static void describe(engine::AssetFields<VariableBool>& f);

    bool Value() const { return value; }
    void Value(bool v);
    void Toggle() { Value(!value); }
    // "<asset name> - On" or "<asset name> - Off".
    std::string Analytics_Event_Name() const override;

    std::string SaveId() const override { return Name; }
    void ResetData() override { Value(false); }
    void LoadData(const SaveValue& data) override;
    SaveValue SaveData() override { return SaveValue::boolean(value); }
};
