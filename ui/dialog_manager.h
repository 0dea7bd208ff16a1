#pragma once
// Authored lines of dialogue; one is picked at random on request.
#include "engine/assets/asset_class.h"

#include <string>
#include <vector>

class Dialog_Manager : public engine::Asset {
public:
    std::vector<std::string> dialogs;
    static void describe(engine::AssetFields<Dialog_Manager>& f);
    // Empty when there are no dialogs.
    std::string RandomDialog() const;
};
