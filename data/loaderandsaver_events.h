#pragma once
// The load and save requests and notifications (Global_GameEvents::LoaderAndSaver_Events).
#include "engine/assets/asset_class.h"

class GameEvent;
class VariableBool;
class VariableString;

class LoaderAndSaver_Events : public engine::Asset {
public:
    VariableBool* IsLoading = nullptr;         // true while a load runs
    GameEvent* ResetData = nullptr;            // request: reset every saved object
    GameEvent* LoadFromFile = nullptr;         // request: load the file again
    GameEvent* SaveToFile = nullptr;           // request: write the file now
    VariableString* SaveToFileError = nullptr; // the failure message of a write (or of a damaged file)
    GameEvent* LoadDefaults = nullptr;         // request: install the first-start defaults
    GameEvent* LoadingWillComplete = nullptr;  // every object has its data; the load has not ended
    GameEvent* LoadingDidComplete = nullptr;   // the load has ended

    static void describe(engine::AssetFields<LoaderAndSaver_Events>& f);
};
