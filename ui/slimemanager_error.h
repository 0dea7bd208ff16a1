#pragma once
// The save-error window: on a change of SaveToFileError it writes "SAVE ERROR: <message>" and shows
// the error window (Global_Modals.Error) with the message, until the player closes it.
#include "engine/scene/component.h"

#include <string>

class Global_Properties;

class SlimeManager_Error : public engine::Component {
public:
    Global_Properties* global = nullptr;

    // The window: shown, with the message it shows, and how often it was shown.
    bool windowShown = false;
    std::string windowMessage;
    int timesShown = 0;

    explicit SlimeManager_Error(Global_Properties* theGlobal) : global(theGlobal) {}

    void Show(const std::string& message);
    void Close();

protected:
    void on_create() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
