/*
 * Connects the collection's grid to the rest of the game through listeners created on this
 * component's scene object. on_create leads from a press in the play viewer to the selected-slime
 * window, and from the play event to the play state. ListenToMaking is a separate step that shows
 * or hides the grid whenever a making state reports a change, asking MakingIsActive for the
 * answer. It subscribes to what makingStates holds at the moment of the call, so the vector has to
 * be filled first.
 */
#include "game/collection_flow.h"

#include "core/game_event_listener.h"
#include "core/game_state.h"
#include "core/game_state_listener.h"
#include "core/global_game_events.h"
#include "core/global_game_states.h"
#include "core/global_groups.h"
#include "core/global_properties.h"
#include "core/global_variables.h"
#include "core/scene_object_extension.h"
#include "core/variable_values.h"
#include "data/definition.h"
#include "data/variabledefinition_viewer.h"
#include "data/variabledefinition_viewer_listener.h"
#include "engine/scene/scene_object.h"
#include "ui/modal_window_content.h"
#include "ui/superscrollview.h"
#include "ui/superscrollview_gridlayout_list.h"
#include "ui/superscrollview_item.h"

void Collection_Flow::on_create() {
    SceneObjectExtension::CheckIfMissing(*this, global, "global");
    if (!global)
        return;
    VariableDefinition_Viewer* play = global->Viewers ? global->Viewers->Slimes_Play : nullptr;
    Modal_Window_Content* selected = global->Modals ? global->Modals->Slime_Selected : nullptr;
    SceneObjectExtension::CheckIfMissing(*this, play, "Slimes_Play");
    SceneObjectExtension::CheckIfMissing(*this, selected, "Slime_Selected");
    // A press, not any change of the selection: the grid selects the slot at its centre whenever
    // scrolling stops, and that must not open a window.
    if (play)
        VariableDefinition_Viewer_Item_Listener::Create(
            scene_object(), play,
            [this, selected](VariableDefinition_Viewer*, SuperScrollView_Item* item,
                             VariableDefinition_Viewer::ItemEventType type) {
                // A null item and an item without a definition both end as a null d, so one test
                // covers them.
                Definition* d = item ? item->Definition_() : nullptr;
                if (type != VariableDefinition_Viewer::ItemEventType::Select || !d || !selected)
                    return;
                // The name is set before the window opens, so anything that reads
                // String_Slime_Name during Display finds the pressed slime.
                if (VariableString* name = global->Variables ? global->Variables->String_Slime_Name : nullptr)
                    name->Value(d->Name);
                selected->Display(d);
            });
    GameEvent* playEvent = global->GameEvents ? global->GameEvents->Slime.Play : nullptr;
    if (playEvent)
        GameEvent_Listener::Create(scene_object(), playEvent, [this, selected] {
            if (selected)
                selected->Dismiss();
            if (GameState* s = global->GameStates ? global->GameStates->Game_Play : nullptr)
                s->Enter();
        });
}

bool Collection_Flow::MakingIsActive() const {
    for (const GameState* s : makingStates)
        if (s && s->IsActive())
            return true;
    return false;
}

void Collection_Flow::ListenToMaking() {
    for (GameState* s : makingStates)
        if (s)
            GameState_Listener::Create(scene_object(), s, [this](GameState*, GameState::EventType t) {
                // This event is skipped; the other events of a making state lead to a fresh
                // decision about the grid.
                if (t == GameState::EventType::GameStateManagerComplete)
                    return;
                // The viewer and its list are looked up at each event instead of being captured,
                // so a list made after ListenToMaking is still found.
                VariableDefinition_Viewer* play =
                    global && global->Viewers ? global->Viewers->Slimes_Play : nullptr;
                SuperScrollView_GridLayout_List* list =
                    play ? play->SuperScrollViewGridLayoutList() : nullptr;
                // The answer comes from all making states, not from the one that raised the event:
                // if one step's state is left while another is active, the grid stays hidden.
                if (list && list->SuperScrollView)
                    list->SuperScrollView->scene_object().set_active(!MakingIsActive());
            });
}
