#pragma once
// The first-start defaults and what follows every load: on LoadingWillComplete, when the common record
// says the defaults were never installed, installs them (also on LoadDefaults); after every load, sound
// on and the storage limit.
#include "engine/scene/component.h"

#include <cstdint>

class Common_Variables;
class Global_Properties;
class LoaderAndSaver_Events;

class SlimeManager_LoadAndSave : public engine::Component {
public:
    Global_Properties* global = nullptr;
    // The most slimes, videos and gifts the player can keep; stands in for
    // Global_Properties::SlimeParametersValues.SlimeStorage until the parameter values have a class.
    std::int32_t SlimeStorage = 250;

    explicit SlimeManager_LoadAndSave(Global_Properties* theGlobal) : global(theGlobal) {}

    // Installs the defaults: resets every saved object, sets the switches, gives the player copies of the
    // starter slimes, applies the storage limit and marks the defaults as installed.
    void LoadDefaults();
    // Sound on; Int_MaxItems = SlimeStorage.
    void AfterLoading();

protected:
    void on_create() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    void LoadingWillComplete();
    LoaderAndSaver_Events* events() const;
    Common_Variables* common() const;
};
