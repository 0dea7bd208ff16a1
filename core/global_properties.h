#pragma once
// The registry: one authored asset whose groups hand out every shared event, state, list,
// Its field table is in game/registry_fields.cpp.
// variable and default. Components hold it in a field named global.
#include "engine/assets/asset_class.h"

class Global_Achievements;
class Global_ButtonActions;
class Global_Analytics;
class Global_GameEvents;
class Global_GameStates;
class Global_Lists;
class Dialog_Manager;
class GameState_Navigation;
class Global_Modals;
class Global_Navigation_Stacks;
class Global_Shapes;
class Global_Variables;
class Global_Viewers;
class Global_Defaults;
class Slime_Material_Manager;

class Global_Properties : public engine::Asset {
public:
    Global_Achievements* Achievements = nullptr;
    Global_ButtonActions* ButtonActions = nullptr;
    Global_Analytics* Analytics = nullptr;
    Global_GameEvents* GameEvents = nullptr;
    Global_GameStates* GameStates = nullptr;
    Global_Lists* Lists = nullptr;
    Global_Modals* Modals = nullptr;
    Global_Navigation_Stacks* NavigationStacks = nullptr;
    Global_Shapes* Shapes = nullptr;
    Global_Variables* Variables = nullptr;
    Global_Viewers* Viewers = nullptr;
    // Managers and settings of later features, typed when their classes arrive.
    engine::Asset* AvatarManager = nullptr;
    Dialog_Manager* DialogManager = nullptr;
    GameState_Navigation* Navigation = nullptr;
    engine::Asset* CalendarSettings = nullptr;
    Global_Defaults* Defaults = nullptr;
    engine::Asset* AppData = nullptr;
    engine::Asset* ScratchMesh = nullptr;
    engine::Asset* SlimeParametersValues = nullptr;
    Slime_Material_Manager* SlimeMaterialManager = nullptr;
    engine::Asset* Steps = nullptr;
    engine::Asset* UnlockEvents = nullptr;
    bool ForceMorph = false;
    bool ForceFullCoverage = false;
    engine::Asset* Decoration_Positions_MiniJar = nullptr;
    engine::Asset* Decoration_Positions_MiniSlime = nullptr;

    static void describe(engine::AssetFields<Global_Properties>& f);

    // Gift opening, putting into a gift or shipping an order is on, or ForceMorph is set.
    bool ShouldMorph() const;
};
