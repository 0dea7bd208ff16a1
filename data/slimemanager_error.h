#pragma once
// The save-error window: on a change of SaveToFileError it writes "SAVE ERROR: <message>" and shows the
// error window with the message. Until modal windows exist the window is the state below.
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
    void Close() { windowShown = false; }

protected:
    void on_create() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
