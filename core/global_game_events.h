/*
 * Holds the references through which code reaches events that several features share. Small groups
 * are structs stored by value, so they exist as soon as the asset does, while the events inside
 * them are pointers that start null and need a check before use. The class deletes none of them,
 * and copying it copies the pointers, so both copies refer to the same events. A new member also
 * needs a row in the describe() of its own struct in core/global_game_events.cpp.
 */
#pragma once
// The shared game events, in groups (Global_Properties::GameEvents).
// Its field table is in game/registry_fields.cpp.
#include "engine/assets/asset_class.h"

// Forward declarations are enough here because the class stores pointers; code that uses an event
// needs the header of its class as well.
class GameEvent;
class Global_GameEvents_Gift;
// Must stay at global scope. Inside Global_GameEvents a member has the same name and hides the
// class, so the member's type is written with a leading ::.
class LoaderAndSaver_Events;

class Global_GameEvents : public engine::Asset {
public:
    struct Animation_Events {
        GameEvent* AddIngredients_Bowl = nullptr;
        GameEvent* AddIngredients_Mixer = nullptr;
        GameEvent* Prepare_Bowl = nullptr;
        GameEvent* Prepare_Mixer = nullptr;
        GameEvent* Idle = nullptr;
        GameEvent* Is_Started = nullptr;
        GameEvent* Is_Finished = nullptr;
        static void describe(engine::AssetFields<Animation_Events>& f);
    };
    // Must be defined before Delete_Events, which stores three of these by value and so needs the
    // complete type.
    struct Confirm_Events {
        GameEvent* Start = nullptr;
        GameEvent* Confirm = nullptr;
        static void describe(engine::AssetFields<Confirm_Events>& f);
    };
    // One instance covers three kinds with two events each, so six references; a fourth kind would
    // add two to Delete_All and two to Delete_Selected.
    struct Delete_Events {
        Confirm_Events Gift;
        Confirm_Events Slime;
        Confirm_Events Video;
        static void describe(engine::AssetFields<Delete_Events>& f);
    };
    struct Purchase_Events {
        GameEvent* SellSlime = nullptr;
        GameEvent* WatchVideo = nullptr;
        static void describe(engine::AssetFields<Purchase_Events>& f);
    };
    struct Recording_Events {
        GameEvent* Record_New = nullptr;
        GameEvent* Selected_Play = nullptr;
        GameEvent* Share = nullptr;
        GameEvent* Save = nullptr;
        GameEvent* Screenshot = nullptr;
        GameEvent* TryAgain = nullptr;
        GameEvent* Completed_Cancel = nullptr;
        static void describe(engine::AssetFields<Recording_Events>& f);
    };
    struct Slime_Events {
        GameEvent* AddRandom = nullptr;
        GameEvent* Completed_SaveAndGoToCollection = nullptr;
        GameEvent* Completed_SaveAndPlay = nullptr;
        GameEvent* Create = nullptr;
        GameEvent* Play = nullptr;
        GameEvent* Rename_Save = nullptr;
        GameEvent* Save = nullptr;
        GameEvent* Selected_Rename = nullptr;
        GameEvent* ResetShape = nullptr;
        GameEvent* Selected_Share = nullptr;
        static void describe(engine::AssetFields<Slime_Events>& f);
    };

    Animation_Events Animation;
    Delete_Events Delete_All;
    Delete_Events Delete_Selected;
    Purchase_Events Purchase;
    Recording_Events Recording;
    Slime_Events Slime;
    // This pointer is a separate asset and can be null, so test it before going through it.
    // Delete_All.Gift and Delete_Selected.Gift are unrelated to it: those are pairs of events for
    // deleting gifts.
    Global_GameEvents_Gift* Gift = nullptr;
    GameEvent* Cancel = nullptr;
    GameEvent* Coins_Drop = nullptr;
    GameEvent* Coins_Reset = nullptr;
    GameEvent* Order_Completed = nullptr;
    GameEvent* AchievementsAreFinished = nullptr;
    ::LoaderAndSaver_Events* LoaderAndSaver_Events = nullptr;
    GameEvent* Mesh_Create = nullptr;
    GameEvent* Mesh_Created = nullptr;
    GameEvent* Playing_PrepareSnapshot_Hero = nullptr;
    GameEvent* Playing_ShareHero_ShowModal = nullptr;
    GameEvent* Playing_ShareHero_Confirm = nullptr;
    GameEvent* Playing_ShareSnapshot_Playing = nullptr;
    GameEvent* Playing_ShareSnapshot_Confirm = nullptr;
    GameEvent* Playing_Share = nullptr;
    GameEvent* Playing_SendGift = nullptr;
    GameEvent* PlaySound_ButtonPress = nullptr;
    GameEvent* RewardedVideo_Coins_Confirm = nullptr;
    GameEvent* RewardedVideo_Followers_Confirm = nullptr;
    GameEvent* Settings = nullptr;
    GameEvent* ShowAchievementsViewer = nullptr;
    // Held as the base class, so a caller needs a cast to reach anything beyond engine::Asset.
    engine::Asset* Social_Events = nullptr; // the social events, typed with the platform services
    GameEvent* PopToStore = nullptr;

    static void describe(engine::AssetFields<Global_GameEvents>& f);
};
