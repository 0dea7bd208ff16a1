/*
 * Turns a change of the save-error variable into a log line and a modal window. on_create attaches
 * one listener to the variable, which feeds its text to Show, and one to the window, which keeps
 * windowShown in step when the window is dismissed by other means than Close.
 */
#include "ui/slimemanager_error.h"

#include "core/game_event_listener.h"
#include "core/global_game_events.h"
#include "core/global_groups.h"
#include "core/global_properties.h"
#include "core/scene_object_extension.h"
#include "core/variable_values.h"
#include "data/loaderandsaver_events.h"
#include "engine/core/log.h"
#include "ui/modal_event_listener.h"
#include "ui/modal_window_content.h"

namespace {
// Gives null when a link on the way to the window is missing, so callers test a single pointer.
Modal_Window_Content* error_window(const Global_Properties* global) {
    return global && global->Modals ? global->Modals->Error : nullptr;
}
} // namespace

void SlimeManager_Error::on_create() {
    SceneObjectExtension::CheckIfMissing(*this, global, "global");
    auto* events = global && global->GameEvents
                       ? dynamic_cast<LoaderAndSaver_Events*>(global->GameEvents->LoaderAndSaver_Events)
                       : nullptr;
    VariableString* error = events ? events->SaveToFileError : nullptr;
    SceneObjectExtension::CheckIfMissing(*this, error, "SaveToFileError");
    if (error)
        GameEvent_Listener::Create(scene_object(), error, [this, error] { Show(error->Value()); });
    if (Modal_Window_Content* window = error_window(global))
        ModalEvent_Listener::Create(scene_object(), window, [this](ModalEvent*, ModalEvent::Type t) {
            if (t == ModalEvent::Type::Dismiss)
                windowShown = false;
        });
}

void SlimeManager_Error::Show(const std::string& message) {
    engine::Log::error("SAVE ERROR: " + message);
    windowShown = true;
    windowMessage = message;
    ++timesShown;
    // The log line and the recorded fields come first and do not depend on the window, so a
    // missing one loses no message.
    if (Modal_Window_Content* window = error_window(global)) {
        window->Message = message;
        window->Display();
    }
}

void SlimeManager_Error::Close() {
    if (Modal_Window_Content* window = error_window(global))
        window->Dismiss();
    windowShown = false;
}
