#include "core/global_properties.h"

#include "appearance/slime_material_manager.h"
#include "core/game_state.h"
#include "core/global_defaults.h"
#include "core/global_game_events.h"
#include "core/global_game_states.h"
#include "core/global_groups.h"
#include "core/global_lists.h"
#include "core/global_variables.h"
#include "sim/global_shapes.h"

void Global_Properties::describe(engine::AssetFields<Global_Properties>& f) {
    using G = Global_Properties;
    f.field("Achievements", &G::Achievements);
    f.field("ButtonActions", &G::ButtonActions);
    f.field("Analytics", &G::Analytics);
    f.field("GameEvents", &G::GameEvents);
    f.field("GameStates", &G::GameStates);
    f.field("Lists", &G::Lists);
    f.field("Modals", &G::Modals);
    f.field("NavigationStacks", &G::NavigationStacks);
    f.field("Shapes", &G::Shapes);
    f.field("Variables", &G::Variables);
    f.field("Viewers", &G::Viewers);
    f.field("AvatarManager", &G::AvatarManager);
    f.field("DialogManager", &G::DialogManager);
    f.field("Navigation", &G::Navigation);
    f.field("CalendarSettings", &G::CalendarSettings);
    f.field("Defaults", &G::Defaults);
    f.field("AppData", &G::AppData);
    f.field("ScratchMesh", &G::ScratchMesh);
    f.field("SlimeParametersValues", &G::SlimeParametersValues);
    f.field("SlimeMaterialManager", &G::SlimeMaterialManager);
    f.field("Steps", &G::Steps);
    f.field("UnlockEvents", &G::UnlockEvents);
    f.field("ForceMorph", &G::ForceMorph);
    f.field("ForceFullCoverage", &G::ForceFullCoverage);
    f.field("Decoration_Positions_MiniJar", &G::Decoration_Positions_MiniJar);
    f.field("Decoration_Positions_MiniSlime", &G::Decoration_Positions_MiniSlime);
}

bool Global_Properties::ShouldMorph() const {
    if (ForceMorph)
        return true;
    if (!GameStates)
        return false;
    for (const GameState* s :
         {GameStates->Game_Gift_Open, GameStates->Game_Gift_PutIn, GameStates->Game_Orders_Ship})
        if (s && s->IsActive())
            return true;
    return false;
}

PLUMBIX_ASSET_CLASS(Global_Properties, engine::Asset)
