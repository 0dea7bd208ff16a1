/*
 * Keeps a list of dialog texts as an asset and returns one at random, or an empty string when
 * there are none.
 */
#include "ui/dialog_manager.h"

#include "engine/assets/asset_fields.h"

#include "engine/core/random.h"

void Dialog_Manager::describe(engine::AssetFields<Dialog_Manager>& f) {
    f.field("dialogs", &Dialog_Manager::dialogs);
}

std::string Dialog_Manager::RandomDialog() const {
    if (dialogs.empty())
        return {};
    return dialogs[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(dialogs.size())))];
}

PLUMBIX_ASSET_CLASS(Dialog_Manager, engine::Asset)
