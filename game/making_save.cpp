/*
 * Turns the two confirm events of a finished slime into a save followed by a jump to another
 * screen. Both handlers call SaveCurrentSlime, which names the current slime, saves its data and
 * puts an instantiated copy in the slimes list. They navigate only when that copy comes back, so a
 * null result keeps the player on the present screen.
 */
#include "making_save.h"

#include "appearance/definition_slime.h"
#include "appearance/variable_slime.h"
#include "core/game_event_listener.h"
#include "core/global_game_events.h"
#include "core/global_groups.h"
#include "core/global_lists.h"
#include "core/global_properties.h"
#include "core/global_variables.h"
#include "core/variable_values.h"
#include "data/variabledefinition_list.h"
#include "engine/assets/asset_database.h"
#include "ui/gamestate_navigation.h"
#include "ui/modal_event.h"
#include "ui/modal_window_content.h"

void Making_Save::on_create() {
    if (!global || !global->GameEvents)
        return;
    if (GameEvent* e = global->GameEvents->Slime.Completed_SaveAndGoToCollection)
        GameEvent_Listener::Create(scene_object(), e, [this] {
            if (SaveCurrentSlime())
                GoTo(global->NavigationStacks ? global->NavigationStacks->Tab_Slimes : nullptr);
        });
    if (GameEvent* e = global->GameEvents->Slime.Completed_SaveAndPlay)
        GameEvent_Listener::Create(scene_object(), e, [this] {
            Definition_Slime* saved = SaveCurrentSlime();
            if (!saved)
                return;
            // The listed copy becomes the current slime before the jump, so a read of the variable
            // from then on gives the copy and not the recipe.
            if (global->Variables && global->Variables->Slime)
                global->Variables->Slime->Slime(saved);
            GoTo(global->NavigationStacks ? global->NavigationStacks->PlayWithSlime : nullptr);
        });
}

void Making_Save::GoTo(const GameState_Navigation_Stack* stack) {
    if (stack && global->Navigation && global->Navigation->Current())
        global->Navigation->PopTo(stack);
}

Definition_Slime* Making_Save::SaveCurrentSlime() {
    Global_Variables* v = global ? global->Variables : nullptr;
    Definition_Slime* slime = v && v->Slime ? v->Slime->Slime() : nullptr;
    VariableDefinition_List* slimes = global->Lists ? global->Lists->Slimes : nullptr;
    if (!slime || !slimes || !assets)
        return nullptr;
    // A missing name variable and an empty one both lead to CreateName. Naming comes before
    // instantiate, so the copy is taken from the renamed slime.
    if (v->String_Slime_Name && !v->String_Slime_Name->Value().empty())
        slime->Rename(v->String_Slime_Name->Value());
    else
        slime->CreateName();
    slime->SaveData();
    auto* copy = assets->instantiate(*slime);
    if (!copy)
        return nullptr;
    slimes->AddDefinition(copy, true);
    // Reached only once the copy is listed: a failed save leaves the window open.
    if (global->Modals && global->Modals->Slime_Completed)
        global->Modals->Slime_Completed->Dismiss();
    return copy;
}
