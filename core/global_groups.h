#pragma once
// Registry groups whose members arrive with the features that use them. Each group is already an
// authored asset referenced by Global_Properties; its members are added with their features.
#include "engine/assets/asset_class.h"

#include <vector>

class GenericAction;

// The coin and video button actions; members are ButtonAction assets once buttons exist.
class Global_ButtonActions : public engine::Asset {
public:
    GenericAction* GetCoins_SellSlime = nullptr;
    GenericAction* GetCoins_WatchVideo = nullptr;
    GenericAction* WatchVideo_MoreCoins = nullptr;
    GenericAction* WatchVideo_MoreFollowers = nullptr;
    static void describe(engine::AssetFields<Global_ButtonActions>& f);
};

class Global_Achievements : public engine::Asset {
public:
    static void describe(engine::AssetFields<Global_Achievements>&) {}
};

class Global_Analytics : public engine::Asset {
public:
    static void describe(engine::AssetFields<Global_Analytics>&) {}
};

class Modal_Window_Content;
class GameState_Navigation_Stack;

// The generic windows; the field table is with the window classes.
class Global_Modals : public engine::Asset {
public:
    Modal_Window_Content *Achievement_Progress = nullptr, *Achievement_Reward = nullptr,
                         *Achievement_Status = nullptr;
    Modal_Window_Content *DeleteAll_Gifts = nullptr, *DeleteAll_Slimes = nullptr, *DeleteAll_Videos = nullptr,
                         *Gift_Delete = nullptr, *Slime_Delete = nullptr, *Video_Delete = nullptr, *Error = nullptr;
    Modal_Window_Content *Gift_CannotOpen = nullptr, *Gift_Received = nullptr, *Gift_Selected_Open = nullptr,
                         *Gift_Selected_Play = nullptr, *Gift_Send = nullptr, *Gift_Type = nullptr,
                         *TooMany_Gifts = nullptr;
    Modal_Window_Content *Order_IsMade = nullptr, *Slime_Completed = nullptr;
    Modal_Window_Content *DailyOrdersComplete = nullptr, *Settings = nullptr, *Slime_Edit = nullptr,
                         *Slime_Rename = nullptr, *Slime_Selected = nullptr;
    Modal_Window_Content* TooMany_Slimes = nullptr;
    Modal_Window_Content *Playing_SendGift = nullptr, *Playing_ShareHero = nullptr,
                         *Playing_ShareSnapshot = nullptr;
    Modal_Window_Content* RequestReview = nullptr;
    Modal_Window_Content *Modal_RV_Close_Coins = nullptr, *Modal_RV_Close_Followers = nullptr,
                         *Modal_RV_NoThanks_Coins = nullptr, *Modal_RV_NoThanks_Followers = nullptr;
    Modal_Window_Content *TooMany_Videos = nullptr, *Video_Completed = nullptr, *Video_Selected = nullptr,
                         *Video_TryAgain = nullptr;
    static void describe(engine::AssetFields<Global_Modals>& f);
    // Every member, in the order above (missing ones left out).
    std::vector<Modal_Window_Content*> All() const;
};

// The stacks the navigation jumps to; the field table is with the navigation classes.
class Global_Navigation_Stacks : public engine::Asset {
public:
    GameState_Navigation_Stack *PlayWithGift = nullptr, *PlayWithSlime = nullptr, *Tab_Slimes = nullptr,
                               *Tab_Gifts = nullptr, *Tab_Orders = nullptr, *Tab_Plumbixer = nullptr,
                               *Tab_Store = nullptr;
    static void describe(engine::AssetFields<Global_Navigation_Stacks>& f);
};

class VariableDefinition_Viewer;

// Every shared item viewer; the field table is in the assembly layer.
class Global_Viewers : public engine::Asset {
public:
    VariableDefinition_Viewer *Achievements = nullptr, *Decorations_Colors = nullptr, *Decorations_Type = nullptr,
                              *Decorations_Material = nullptr, *Selected_Decorations_Types = nullptr,
                              *Bowl_Colors = nullptr, *Mixer_Colors = nullptr, *Mixers = nullptr;
    VariableDefinition_Viewer *Slimes_Gift = nullptr, *Slimes_Play = nullptr, *Slimes_Record = nullptr,
                              *Gifts = nullptr, *Gift_Ribbon = nullptr, *Gift_Wrap = nullptr;
    VariableDefinition_Viewer *Slime_Color_Type = nullptr, *Slime_Color_1 = nullptr, *Slime_Color_2 = nullptr,
                              *Slime_Color_3 = nullptr, *Slime_Type = nullptr;
    VariableDefinition_Viewer *Guess_Slime_Color = nullptr, *Guess_Slime_ColorType = nullptr,
                              *Guess_Slime_Type = nullptr, *Guess_Decoration_Types = nullptr,
                              *Guess_Decoration_Colors = nullptr, *Guess_Decoration_Materials = nullptr;
    VariableDefinition_Viewer *Store = nullptr, *Orders = nullptr, *Videos = nullptr;
    static void describe(engine::AssetFields<Global_Viewers>& f);
    // Every member, in the order above (missing ones left out).
    std::vector<VariableDefinition_Viewer*> All() const;
};

class Global_GameEvents_Gift : public engine::Asset {
public:
    static void describe(engine::AssetFields<Global_GameEvents_Gift>&) {}
};
