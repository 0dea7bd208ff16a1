#pragma once
// The save list: the ordered objects whose state the save file holds. Each must implement ISaveable.
#include "core/isaveable.h"
#include "engine/assets/asset_class.h"

#include <vector>

class Saveables : public engine::Asset {
public:
    std::vector<engine::Asset*> Items;

    static void describe(engine::AssetFields<Saveables>& f);
    // Reports items that are not saveable ("NOT SAVEABLE <asset name>").
    void on_loaded() override;

    // The saveable items in order; the others are left out.
    std::vector<ISaveable*> SaveableItems() const;
};
