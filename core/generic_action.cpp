/*
 * Supplies what events and states share: authored fields, an analytics entry on Fire and debug
 * lines gated by the debug flag. GameEvent::Raise calls this Fire explicitly, while GameState
 * overrides it with Enter and does not pass through here.
 */
#include "core/generic_action.h"

#include "core/scene_object_extension.h"
#include "core/analytics.h"
#include "engine/assets/asset_fields.h"

void GenericAction::describe(engine::AssetFields<GenericAction>& f) {
    f.field("Name", &GenericAction::Name);
    f.field("debug", &GenericAction::debug);
    f.field("logEvent", &GenericAction::logEvent);
}

void GenericAction::on_loaded() {
    DebugLog("Debug Enabled");
}

void GenericAction::Fire() {
    if (logEvent)
        Analytics::Log(this, name);
}

void GenericAction::DebugLog(std::string_view message, const GenericAction* definition) const {
    if (!debug)
        return;
    if (!definition) {
        SceneObjectExtension::Log(*this, message);
        return;
    }
    std::string text(message);
    text += ' ';
    // Name is the authored field, distinct from the asset's name that Fire logs. The message
    // "Raise" with a definition Named "Coin" becomes "Raise Coin".
    text += definition->Name;
    SceneObjectExtension::Log(*this, text);
}

void GenericAction::LogIfValidEventName() const {
    Analytics::CheckIfValidEventName(Analytics_Event_Name(), true);
}

PLUMBIX_ASSET_CLASS(GenericAction, engine::Asset)
