#pragma once
// Tells the shell's user what the save-error window shows: each time the window is shown, its message
// goes to the report (stderr in the shell). Add it before the window: listeners run from the last
// registered to the first, so the window has been shown when this one hears the error.
#include "engine/scene/component.h"

#include <functional>
#include <string>

class Global_Properties;
class SlimeManager_Error;

class ShellSaveErrorReport : public engine::Component {
public:
    using Report = std::function<void(const std::string& message)>;

    Global_Properties* global = nullptr;
    SlimeManager_Error* window = nullptr; // set once the window exists
    Report report;

    ShellSaveErrorReport(Global_Properties* theGlobal, Report theReport)
        : global(theGlobal), report(std::move(theReport)) {}

    // Reports the window's message when it was shown since the last report.
    void Check();

protected:
    void on_create() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    int reported_ = 0; // the window's timesShown at the last report
};
