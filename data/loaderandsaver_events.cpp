/*
 * Publishes the pointers of LoaderAndSaver_Events as named asset fields and registers the class as
 * an asset type.
 */
#include "data/loaderandsaver_events.h"

#include "core/game_event.h"
#include "core/variable_bool.h"
#include "core/variable_values.h"
#include "engine/assets/asset_fields.h"

// Each name matches its member; a member added to the class needs its own line here to be
// described.
void LoaderAndSaver_Events::describe(engine::AssetFields<LoaderAndSaver_Events>& f) {
    using E = LoaderAndSaver_Events;
    f.field("IsLoading", &E::IsLoading);
    f.field("ResetData", &E::ResetData);
    f.field("LoadFromFile", &E::LoadFromFile);
    f.field("SaveToFile", &E::SaveToFile);
    f.field("SaveToFileError", &E::SaveToFileError);
    f.field("LoadDefaults", &E::LoadDefaults);
    f.field("LoadingWillComplete", &E::LoadingWillComplete);
    f.field("LoadingDidComplete", &E::LoadingDidComplete);
}

PLUMBIX_ASSET_CLASS(LoaderAndSaver_Events, engine::Asset)
