/*
 * Three components that carry shared state into viewers, or a viewer's selection into shared
 * state. Listen attaches the listeners to the component's scene object, and the work then happens
 * when an event arrives, not per frame. The global pointer must be set before Listen, because the
 * variable, state or viewers to listen to are looked up there. The viewers lists are read again on
 * each event, so later additions take part from the next one on.
 */
#include "ui/slimemanager_viewers.h"

#include "appearance/definition_slime.h"
#include "appearance/variable_slime.h"
#include "core/game_event_listener.h"
#include "core/game_state.h"
#include "core/game_state_listener.h"
#include "core/global_game_states.h"
#include "core/global_groups.h"
#include "core/global_properties.h"
#include "core/global_variables.h"
#include "core/scene_object_extension.h"
#include "core/variable_bool.h"
#include "data/variabledefinition_viewer.h"
#include "data/variabledefinition_viewer_listener.h"
#include "engine/scene/scene_object.h"
#include "ui/superscrollview.h"
#include "ui/superscrollview_gridlayout_list.h"
#include "ui/superscrollview_gridlayout_settings.h"

namespace {
using ET = VariableDefinition_Viewer::EventType;
}

void SlimeManager_ViewerColumns::Listen() {
    VariableBool* is2 = global && global->Variables ? global->Variables->Bool_ViewerColumnsIs2 : nullptr;
    SceneObjectExtension::CheckIfMissing(*this, is2, "Bool_ViewerColumnsIs2");
    if (is2)
        GameEvent_Listener::Create(scene_object(), is2, [this] { Apply(); });
    Apply();
}

void SlimeManager_ViewerColumns::Apply() {
    const VariableBool* is2 =
        global && global->Variables ? global->Variables->Bool_ViewerColumnsIs2 : nullptr;
    // A missing variable counts as false and gives three columns.
    const bool two = is2 && is2->Value();
    for (VariableDefinition_Viewer* v : viewers) {
        if (!v)
            continue;
        SuperScrollView_GridLayout_Settings& s = SuperScrollView_GridLayout_Settings::Of(*v);
        s.ColumnCount = two ? 2 : 3;
        // Cells are square. With the default sizes two of 526 span 1052 and three of 340 span
        // 1020, before any spacing.
        const float size = static_cast<float>(two ? columnsSize2 : columnsSize3);
        s.ItemSize.Width.Dimension = size;
        s.ItemSize.Height.Dimension = size;
    }
}

void SlimeManager_ViewerJars::Listen() {
    GameState* jar = global && global->GameStates ? global->GameStates->SlimeCell_Jar : nullptr;
    GameState_Listener::Create(scene_object(), jar, [this](GameState*, GameState::EventType t) {
        // Waits for the event that reports completion; other events of this state leave the
        // viewers alone.
        if (t != GameState::EventType::GameStateManagerComplete)
            return;
        for (VariableDefinition_Viewer* v : viewers) {
            if (!v)
                continue;
            v->ForceReload();
            // The same items in the same settings lay out as before, and a reload keeps the cells: the
            // grid showing the viewer lays out again, so its cells are made anew as jars or bare slimes.
            SuperScrollView_GridLayout_List* list = v->SuperScrollViewGridLayoutList();
            if (list && list->SuperScrollView)
                list->SuperScrollView->ReloadLayout();
        }
    });
}

void SlimeManager_Slime::Listen() {
    Global_Viewers* viewers = global ? global->Viewers : nullptr;
    VariableDefinition_Viewer* play = viewers ? viewers->Slimes_Play : nullptr;
    VariableDefinition_Viewer* record = viewers ? viewers->Slimes_Record : nullptr;
    VariableDefinition_Viewer_Listener::Create(
        scene_object(), play, [this](VariableDefinition_Viewer*, Definition* d, ET t) {
            // Compared at the time of the event, so deleting some other slime leaves the current
            // one in place. The current one may also have been picked in the record viewer.
            VariableSlime* current = global && global->Variables ? global->Variables->Slime : nullptr;
            const bool wasCurrent = current && d && current->Slime() == d;
            if (t == ET::Selected || t == ET::ForceReload || (t == ET::Deleted && wasCurrent))
                TakeSelection();
        });
    if (record)
        VariableDefinition_Viewer_Listener::Create(
            scene_object(), record, [this, record](auto*, Definition*, ET t) {
                VariableSlime* current = global && global->Variables ? global->Variables->Slime : nullptr;
                // Reacts to a selection alone: a reload or a deletion in the record viewer does
                // not touch the current slime.
                if (t == ET::Selected && current)
                    current->Slime(dynamic_cast<Definition_Slime*>(record->Selected_Definition()));
            });
    TakeSelection();
}

// Copies the play viewer's selection into the current slime. The cast gives null when there is no
// selection or it is not a Definition_Slime, and that null is stored too, so an old slime does not
// linger.
void SlimeManager_Slime::TakeSelection() {
    Global_Viewers* viewers = global ? global->Viewers : nullptr;
    VariableDefinition_Viewer* play = viewers ? viewers->Slimes_Play : nullptr;
    VariableSlime* current = global && global->Variables ? global->Variables->Slime : nullptr;
    if (play && current)
        current->Slime(dynamic_cast<Definition_Slime*>(play->Selected_Definition()));
}
