/*
 * Connects the delete events of gifts, slimes and videos to their confirmation windows. A start
 * event closes the open modals and shows the matching window; a confirm event changes the list and
 * dismisses that window. For a single item the window itself carries the choice from start to
 * confirm, so selecting something else in the viewer meanwhile does not change what is deleted.
 */
#include "ui/slimemanager_delete.h"

#include "core/game_event_listener.h"
#include "core/global_game_events.h"
#include "core/global_groups.h"
#include "core/global_lists.h"
#include "core/global_properties.h"
#include "core/scene_object_extension.h"
#include "data/variabledefinition_list.h"
#include "data/variabledefinition_viewer.h"
#include "ui/modal_window_content.h"
#include "ui/modal_window_manager.h"

void SlimeManager_Delete::on_create() {
    SceneObjectExtension::CheckIfMissing(*this, global, "global");
    // If one of these groups is missing, no listener is made at all, so none of the three kinds
    // reacts to its events.
    if (!global || !global->GameEvents || !global->Modals || !global->Lists || !global->Viewers)
        return;
    Global_GameEvents& events = *global->GameEvents;
    Global_Modals& modals = *global->Modals;
    Global_Lists& lists = *global->Lists;
    Global_Viewers& viewers = *global->Viewers;
    // One row for each kind of item. The references point into the global event group and are used
    // only while on_create runs.
    struct Kind {
        const Global_GameEvents::Confirm_Events& all;
        Modal_Window_Content* allWindow;
        const Global_GameEvents::Confirm_Events& selected;
        Modal_Window_Content* selectedWindow;
        VariableDefinition_Viewer* viewer;
        VariableDefinition_List* list;
    };
    const Kind kinds[] = {
        {events.Delete_All.Gift, modals.DeleteAll_Gifts, events.Delete_Selected.Gift, modals.Gift_Delete,
         viewers.Gifts, lists.Gifts},
        {events.Delete_All.Slime, modals.DeleteAll_Slimes, events.Delete_Selected.Slime, modals.Slime_Delete,
         viewers.Slimes_Play, lists.Slimes},
        {events.Delete_All.Video, modals.DeleteAll_Videos, events.Delete_Selected.Video, modals.Video_Delete,
         viewers.Videos, lists.Videos},
    };
    engine::SceneObject& go = scene_object();
    for (const Kind& k : kinds) {
        // The pointers are copied out because the listeners run after kinds is gone; capturing k
        // by reference would dangle.
        Modal_Window_Content* allWindow = k.allWindow;
        Modal_Window_Content* selectedWindow = k.selectedWindow;
        VariableDefinition_Viewer* viewer = k.viewer;
        VariableDefinition_List* list = k.list;
        // An event left unset gets no listener, and the others of its kind still work.
        if (k.all.Start)
            GameEvent_Listener::Create(go, k.all.Start, [this, allWindow] { StartDeleteAll(allWindow); });
        if (k.all.Confirm)
            GameEvent_Listener::Create(go, k.all.Confirm,
                                       [this, allWindow, list] { ConfirmDeleteAll(allWindow, list); });
        if (k.selected.Start)
            GameEvent_Listener::Create(go, k.selected.Start, [this, selectedWindow, viewer] {
                StartDeleteSelected(selectedWindow, viewer);
            });
        if (k.selected.Confirm)
            GameEvent_Listener::Create(go, k.selected.Confirm, [this, selectedWindow, list] {
                ConfirmDeleteSelected(selectedWindow, list);
            });
    }
}

void SlimeManager_Delete::DismissAll() {
    // The window manager set on this object comes before the shared instance; if both are null,
    // nothing is dismissed.
    Modal_Window_Manager* w = windows ? windows : Modal_Window_Manager::Instance();
    if (w)
        w->DismissAllModals();
}

void SlimeManager_Delete::StartDeleteAll(Modal_Window_Content* window) {
    // This must come before Display, or it would close the window just opened.
    DismissAll();
    if (window)
        window->Display(nullptr);
}

void SlimeManager_Delete::ConfirmDeleteAll(Modal_Window_Content* window, VariableDefinition_List* list) {
    if (list)
        list->Clear(true, true);
    if (window)
        window->Dismiss();
}

void SlimeManager_Delete::StartDeleteSelected(Modal_Window_Content* window,
                                              VariableDefinition_Viewer* viewer) {
    DismissAll();
    // Without a viewer or a selection the window opens with no definition, and confirming it then
    // deletes nothing.
    if (window)
        window->Display(viewer ? viewer->Selected_Definition() : nullptr);
}

// Deletes before dismissing, so the result does not depend on whether the window keeps its
// Definition once closed. The window is dismissed even when there was nothing to delete.
void SlimeManager_Delete::ConfirmDeleteSelected(Modal_Window_Content* window, VariableDefinition_List* list) {
    // The window names the item it asked about; nothing is deleted without one.
    if (list && window && window->Definition)
        list->Delete(window->Definition, true);
    if (window)
        window->Dismiss();
}
