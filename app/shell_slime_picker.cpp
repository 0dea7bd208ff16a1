/*
 * Keeps the shown-slime variable filled by reacting to three events: a completed load, a change of
 * the variable itself and a change of the player's list. Load and list changes go through one
 * choice, the first slime in the list or else the fallback; an emptied variable gets the fallback
 * directly.
 */
#include "shell_slime_picker.h"

#include "appearance/variable_slime.h"
#include "core/game_event_listener.h"
#include "core/global_game_events.h"
#include "core/global_lists.h"
#include "core/global_properties.h"
#include "core/global_variables.h"
#include "core/scene_object_extension.h"
#include "core/variable_references.h"
#include "appearance/definition_slime.h"
#include "data/loaderandsaver_events.h"
#include "data/variabledefinition_list_listener.h"

namespace {
VariableDefinition_List* slimes_of(const Global_Properties* global) {
    return global && global->Lists ? global->Lists->Slimes : nullptr;
}
VariableSlime* shown_of(const Global_Properties* global) {
    return global && global->Variables ? global->Variables->Slime : nullptr;
}
} // namespace

void ShellSlimePicker::on_create() {
    SceneObjectExtension::CheckIfMissing(*this, global, "global");
    SceneObjectExtension::CheckIfMissing(*this, shown_of(global), "Slime");
    LoaderAndSaver_Events* events = global && global->GameEvents ? global->GameEvents->LoaderAndSaver_Events
                                                                 : nullptr;
    if (events && events->LoadingDidComplete)
        GameEvent_Listener::Create(scene_object(), events->LoadingDidComplete, [this] { Pick(); });
    // The collection's selection sets the shown slime too, and to none when the list empties.
    if (VariableSlime* shown = shown_of(global))
        GameEvent_Listener::Create(scene_object(), shown, [this, shown] {
            // Should this assignment raise the event again, the variable is no longer empty and
            // the handler stops there.
            if (!shown->Slime() && fallback)
                shown->Slime(fallback);
        });
    if (VariableDefinition_List* slimes = slimes_of(global)) {
        using Event = VariableDefinition_List::EventType;
        const auto changed = [this](VariableDefinition_List* list, Definition*, Event) {
            const Definition_Slime* shown = Shown();
            // While the fallback is shown, any entry in the list is reason to pick again.
            // Otherwise only losing the shown slime is: with A and B listed and B shown, removing
            // A keeps B, and removing B picks A.
            if (shown == fallback ? !list->definitions.empty() : !list->Contains(shown))
                Pick();
        };
        VariableDefinition_List_Listener::Create(scene_object(), slimes, changed);
    }
}

Definition_Slime* ShellSlimePicker::Shown() const {
    const VariableSlime* shown = shown_of(global);
    return shown ? shown->Slime() : nullptr;
}

void ShellSlimePicker::Pick() {
    VariableSlime* shown = shown_of(global);
    if (!shown)
        return;
    Definition_Slime* first = nullptr;
    if (const VariableDefinition_List* slimes = slimes_of(global))
        for (Definition* d : slimes->Definitions())
            if ((first = dynamic_cast<Definition_Slime*>(d)))
                break;
    Definition_Slime* pick = first ? first : fallback;
    if (pick != shown->Slime())
        shown->Slime(pick);
}
