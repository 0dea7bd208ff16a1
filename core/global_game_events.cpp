/*
 * Gives the shared events their authored names, one table per group. The top-level table names the
 * groups and the loose events, and each nested struct has a describe() for its own members, so a
 * full path such as Delete_All, Slime, Confirm crosses three tables. A row holds a name and a
 * member pointer as two separate things. Renaming a member therefore doesn't rename its string,
 * and assets authored with the old name depend on that string staying as it is.
 */
#include "core/global_game_events.h"

#include "core/game_event.h"
#include "core/global_groups.h"
#include "data/loaderandsaver_events.h"

// The alias G is local to the function. The describe() functions below that use it set it to their
// own struct, so rows can't be moved between them without checking that the member exists there.
void Global_GameEvents::Animation_Events::describe(engine::AssetFields<Animation_Events>& f) {
    using G = Animation_Events;
    f.field("AddIngredients_Bowl", &G::AddIngredients_Bowl);
    f.field("AddIngredients_Mixer", &G::AddIngredients_Mixer);
    f.field("Prepare_Bowl", &G::Prepare_Bowl);
    f.field("Prepare_Mixer", &G::Prepare_Mixer);
    f.field("Idle", &G::Idle);
    f.field("Is_Started", &G::Is_Started);
    f.field("Is_Finished", &G::Is_Finished);
}

// This pair serves six places: Gift, Slime and Video under both Delete_All and Delete_Selected. A
// row added here therefore adds six references, on top of the present 2 x 3 x 2 = 12.
void Global_GameEvents::Confirm_Events::describe(engine::AssetFields<Confirm_Events>& f) {
    f.field("Start", &Confirm_Events::Start);
    f.field("Confirm", &Confirm_Events::Confirm);
}

// These members are Confirm_Events structs held by value, not event pointers, which is why the
// type needs its own describe() above.
void Global_GameEvents::Delete_Events::describe(engine::AssetFields<Delete_Events>& f) {
    f.field("Gift", &Delete_Events::Gift);
    f.field("Slime", &Delete_Events::Slime);
    f.field("Video", &Delete_Events::Video);
}

void Global_GameEvents::Purchase_Events::describe(engine::AssetFields<Purchase_Events>& f) {
    f.field("SellSlime", &Purchase_Events::SellSlime);
    f.field("WatchVideo", &Purchase_Events::WatchVideo);
}

// Save also occurs in Slime_Events. The names need to be unique within one table only, since the
// enclosing group, Recording or Slime, tells the two references apart.
void Global_GameEvents::Recording_Events::describe(engine::AssetFields<Recording_Events>& f) {
    using G = Recording_Events;
    f.field("Record_New", &G::Record_New);
    f.field("Selected_Play", &G::Selected_Play);
    f.field("Share", &G::Share);
    f.field("Save", &G::Save);
    f.field("Screenshot", &G::Screenshot);
    f.field("TryAgain", &G::TryAgain);
    f.field("Completed_Cancel", &G::Completed_Cancel);
}

void Global_GameEvents::Slime_Events::describe(engine::AssetFields<Slime_Events>& f) {
    using G = Slime_Events;
    f.field("AddRandom", &G::AddRandom);
    f.field("Completed_SaveAndGoToCollection", &G::Completed_SaveAndGoToCollection);
    f.field("Completed_SaveAndPlay", &G::Completed_SaveAndPlay);
    f.field("Create", &G::Create);
    f.field("Play", &G::Play);
    f.field("Rename_Save", &G::Rename_Save);
    f.field("Save", &G::Save);
    f.field("Selected_Rename", &G::Selected_Rename);
    f.field("ResetShape", &G::ResetShape);
    f.field("Selected_Share", &G::Selected_Share);
}

void Global_GameEvents::describe(engine::AssetFields<Global_GameEvents>& f) {
    using G = Global_GameEvents;
    f.field("Animation", &G::Animation);
    // Delete_All and Delete_Selected share the type Delete_Events, so their inner names are
    // identical and this outer name alone separates deleting everything from deleting the
    // selection.
    f.field("Delete_All", &G::Delete_All);
    f.field("Delete_Selected", &G::Delete_Selected);
    f.field("Purchase", &G::Purchase);
    f.field("Recording", &G::Recording);
    f.field("Slime", &G::Slime);
    // Unlike the groups above, Gift is a pointer to an asset of its own, so it can be null.
    f.field("Gift", &G::Gift);
    f.field("Cancel", &G::Cancel);
    f.field("Coins_Drop", &G::Coins_Drop);
    f.field("Coins_Reset", &G::Coins_Reset);
    f.field("Order_Completed", &G::Order_Completed);
    f.field("AchievementsAreFinished", &G::AchievementsAreFinished);
    // After G:: the name means the member, not the class of the same name.
    f.field("LoaderAndSaver_Events", &G::LoaderAndSaver_Events);
    f.field("Mesh_Create", &G::Mesh_Create);
    f.field("Mesh_Created", &G::Mesh_Created);
    f.field("Playing_PrepareSnapshot_Hero", &G::Playing_PrepareSnapshot_Hero);
    f.field("Playing_ShareHero_ShowModal", &G::Playing_ShareHero_ShowModal);
    f.field("Playing_ShareHero_Confirm", &G::Playing_ShareHero_Confirm);
    f.field("Playing_ShareSnapshot_Playing", &G::Playing_ShareSnapshot_Playing);
    f.field("Playing_ShareSnapshot_Confirm", &G::Playing_ShareSnapshot_Confirm);
    f.field("Playing_Share", &G::Playing_Share);
    f.field("Playing_SendGift", &G::Playing_SendGift);
    f.field("PlaySound_ButtonPress", &G::PlaySound_ButtonPress);
    f.field("RewardedVideo_Coins_Confirm", &G::RewardedVideo_Coins_Confirm);
    f.field("RewardedVideo_Followers_Confirm", &G::RewardedVideo_Followers_Confirm);
    f.field("Settings", &G::Settings);
    f.field("ShowAchievementsViewer", &G::ShowAchievementsViewer);
    f.field("Social_Events", &G::Social_Events);
    f.field("PopToStore", &G::PopToStore);
}

PLUMBIX_ASSET_CLASS(Global_GameEvents, engine::Asset)
