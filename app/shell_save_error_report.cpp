/*
 * Passes the save-error window's message on when a save fails, comparing the window's show count
 * with the last one reported so that no showing is reported twice.
 */
#include "shell_save_error_report.h"

#include "core/game_event_listener.h"
#include "core/global_game_events.h"
#include "core/global_properties.h"
#include "core/variable_values.h"
#include "data/loaderandsaver_events.h"
#include "ui/slimemanager_error.h"

void ShellSaveErrorReport::on_create() {
    LoaderAndSaver_Events* events = global && global->GameEvents ? global->GameEvents->LoaderAndSaver_Events
                                                                 : nullptr;
    if (events && events->SaveToFileError)
        GameEvent_Listener::Create(scene_object(), events->SaveToFileError, [this] { Check(); });
}

void ShellSaveErrorReport::Check() {
    if (!window || !window->windowShown || window->timesShown == reported_)
        return;
    // Marked before the call, so a report that leads back here finds nothing new.
    reported_ = window->timesShown;
    if (report)
        report(window->windowMessage);
}
