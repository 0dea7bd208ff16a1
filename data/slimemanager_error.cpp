/*
 * Subscribes to the SaveToFileError string and turns its event into a log line and the window
 * state.
 */
#include "data/slimemanager_error.h"

#include "core/game_event_listener.h"
#include "core/global_game_events.h"
#include "core/global_properties.h"
#include "core/scene_object_extension.h"
#include "core/variable_values.h"
#include "data/loaderandsaver_events.h"
#include "engine/core/log.h"

void SlimeManager_Error::on_create() {
    SceneObjectExtension::CheckIfMissing(*this, global, "global");
    auto* events = global && global->GameEvents
                       ? dynamic_cast<LoaderAndSaver_Events*>(global->GameEvents->LoaderAndSaver_Events)
                       : nullptr;
    VariableString* error = events ? events->SaveToFileError : nullptr;
    SceneObjectExtension::CheckIfMissing(*this, error, "SaveToFileError");
    // The text is read when the event fires, not when the listener is created.
    if (error)
        GameEvent_Listener::Create(scene_object(), error, [this, error] { Show(error->Value()); });
}

void SlimeManager_Error::Show(const std::string& message) {
    engine::Log::error("SAVE ERROR: " + message);
    // A second error before Close replaces the message, while timesShown counts both.
    windowShown = true;
    windowMessage = message;
    ++timesShown;
}
