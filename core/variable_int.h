#pragma once
// An observable, saveable 32-bit integer (the coin balance and other counts).
#include "core/game_event.h"
#include "core/isaveable.h"

#include <cstdint>

class VariableInt : public GameEvent, public ISaveable {
public:
    std::int32_t value = 0;

    static void describe(engine::AssetFields<VariableInt>& f);

    std::int32_t Value() const { return value; }
    void Value(std::int32_t v);
    // The value with the culture's thousands separators ("N0").
    std::string String() const;

    std::string SaveId() const override { return Name; }
    void ResetData() override { Value(0); }
    void LoadData(const SaveValue& data) override;
    SaveValue SaveData() override { return SaveValue::int32(value); }
};
