/*
 * Registers the smaller registry groups as asset classes and holds the field table of the button
 * actions. The other groups have just their registration here; their describe() is either empty in
 * the header or kept with the classes they refer to.
 */
#include "core/global_groups.h"

#include "core/generic_action.h"
#include "engine/assets/asset_fields.h"

// The members are typed as the base GenericAction, so a caller can Fire() one without knowing its
// kind, after a null check.
void Global_ButtonActions::describe(engine::AssetFields<Global_ButtonActions>& f) {
    f.field("GetCoins_SellSlime", &Global_ButtonActions::GetCoins_SellSlime);
    f.field("GetCoins_WatchVideo", &Global_ButtonActions::GetCoins_WatchVideo);
    f.field("WatchVideo_MoreCoins", &Global_ButtonActions::WatchVideo_MoreCoins);
    f.field("WatchVideo_MoreFollowers", &Global_ButtonActions::WatchVideo_MoreFollowers);
}

PLUMBIX_ASSET_CLASS(Global_ButtonActions, engine::Asset)
PLUMBIX_ASSET_CLASS(Global_Achievements, engine::Asset)
PLUMBIX_ASSET_CLASS(Global_Analytics, engine::Asset)
PLUMBIX_ASSET_CLASS(Global_Modals, engine::Asset)
PLUMBIX_ASSET_CLASS(Global_Navigation_Stacks, engine::Asset)
PLUMBIX_ASSET_CLASS(Global_Viewers, engine::Asset)
PLUMBIX_ASSET_CLASS(Global_GameEvents_Gift, engine::Asset)
