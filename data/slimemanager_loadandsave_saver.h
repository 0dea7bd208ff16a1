#pragma once
// Writes the save file whenever the player's slimes, gifts or videos are added to, deleted from or
// reloaded.
#include "engine/scene/component.h"

class Global_Properties;

class SlimeManager_LoadAndSave_Saver : public engine::Component {
public:
    Global_Properties* global = nullptr;

    explicit SlimeManager_LoadAndSave_Saver(Global_Properties* theGlobal) : global(theGlobal) {}

protected:
    void on_create() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
