/*
 * Subscribes one callback to the gifts, slimes and videos lists and answers their completed
 * changes by raising SaveToFile.
 */
#include "data/slimemanager_loadandsave_saver.h"

#include "core/game_event.h"
#include "core/global_game_events.h"
#include "core/global_lists.h"
#include "core/global_properties.h"
#include "core/scene_object_extension.h"
#include "data/loaderandsaver_events.h"
#include "data/variabledefinition_list_listener.h"

void SlimeManager_LoadAndSave_Saver::on_create() {
    SceneObjectExtension::CheckIfMissing(*this, global, "global");
    if (!global || !global->Lists)
        return;
    const auto response = [this](VariableDefinition_List*, Definition*,
                                 VariableDefinition_List::EventType type) {
        using T = VariableDefinition_List::EventType;
        // Add and Delete are mere requests, with nothing changed yet. Each completed change raises
        // its own save: adding three items with raise set gives three.
        if (type != T::Added && type != T::Deleted && type != T::ForceReload)
            return;
        // Looked up on each event, so a GameEvents assigned after creation is still found.
        auto* events = global->GameEvents
                           ? dynamic_cast<LoaderAndSaver_Events*>(global->GameEvents->LoaderAndSaver_Events)
                           : nullptr;
        if (events && events->SaveToFile)
            events->SaveToFile->Raise();
    };
    for (VariableDefinition_List* list : {global->Lists->Gifts, global->Lists->Slimes, global->Lists->Videos})
        if (list)
            VariableDefinition_List_Listener::Create(scene_object(), list, response);
}
