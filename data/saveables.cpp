/*
 * Holds an ordered list of assets and picks out those that pass a dynamic_cast to ISaveable; null
 * and unsuitable entries stay in Items and are filtered again on each call.
 */
#include "data/saveables.h"

#include "engine/assets/asset_fields.h"
#include "engine/core/log.h"

void Saveables::describe(engine::AssetFields<Saveables>& f) {
    f.field("Items", &Saveables::Items);
}

void Saveables::on_loaded() {
    for (engine::Asset* item : Items)
        if (item && !dynamic_cast<ISaveable*>(item))
            engine::Log::error("NOT SAVEABLE " + item->name);
}

std::vector<ISaveable*> Saveables::SaveableItems() const {
    std::vector<ISaveable*> out;
    out.reserve(Items.size());
    for (engine::Asset* item : Items)
        if (auto* s = dynamic_cast<ISaveable*>(item))
            out.push_back(s);
    return out;
}

PLUMBIX_ASSET_CLASS(Saveables, engine::Asset)
