/*
 * Lets features reach the same definition lists through one asset instead of holding their own. A
 * member that is null means no list was assigned, which differs from an empty list, so callers
 * have to handle both. The lists are not owned: destroying this object leaves them as they are.
 */
#pragma once
// The shared definition lists (Global_Properties::Lists).
// Its field table is in game/registry_fields.cpp.
#include "engine/assets/asset_class.h"

class VariableDefinition_List;

class Global_Lists : public engine::Asset {
public:
    VariableDefinition_List* Achievements_All = nullptr;
    VariableDefinition_List* Achievements_Earnings = nullptr;
    VariableDefinition_List* Achievements_Followers = nullptr;
    VariableDefinition_List* Gifts = nullptr;
    VariableDefinition_List* Slimes = nullptr;
    VariableDefinition_List* Videos = nullptr;
    VariableDefinition_List* Orders = nullptr;
    VariableDefinition_List* Mixers = nullptr;
    VariableDefinition_List* Selected_Decorations_Types = nullptr;
    // DefaultGifts and DefaultSlimes are references apart from Gifts and Slimes. This class
    // doesn't copy entries from one to the other.
    VariableDefinition_List* DefaultGifts = nullptr;
    VariableDefinition_List* DefaultSlimes = nullptr;
    VariableDefinition_List* Guess_Slime_Color = nullptr;
    VariableDefinition_List* Guess_Slime_ColorType = nullptr;
    VariableDefinition_List* Guess_Slime_Type = nullptr;
    VariableDefinition_List* Guess_Decoration_Types = nullptr;
    VariableDefinition_List* Guess_Decoration_Colors = nullptr;
    VariableDefinition_List* Guess_Decoration_Materials = nullptr;

    static void describe(engine::AssetFields<Global_Lists>& f);
};
