#pragma once
// Registry groups whose members arrive with the features that use them. Each group is already an
// authored asset referenced by Global_Properties; its members are added with their features.
#include "engine/assets/asset_class.h"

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

class Global_Modals : public engine::Asset {
public:
    static void describe(engine::AssetFields<Global_Modals>&) {}
};

class Global_Navigation_Stacks : public engine::Asset {
public:
    static void describe(engine::AssetFields<Global_Navigation_Stacks>&) {}
};

class Global_Viewers : public engine::Asset {
public:
    static void describe(engine::AssetFields<Global_Viewers>&) {}
};

class Global_GameEvents_Gift : public engine::Asset {
public:
    static void describe(engine::AssetFields<Global_GameEvents_Gift>&) {}
};
