/*
 * Checks the components that keep the interface in step with a viewer's list of slimes: a count
 * label, switches for an empty list, the column setting, the current slime and the two delete
 * windows. The fixture wires one list into one viewer and has a manager listen to it; a test then
 * adds its own component and points it at the fixture's assets. The tests change the list, a
 * variable, the selection or raise an event, and read the result straight back without running a
 * frame, so the components must react within the call that made the change.
 */
#include "appearance/definition_slime.h"
#include "appearance/variable_slime.h"
#include "core/game_event.h"
#include "core/global_game_events.h"
#include "core/global_groups.h"
#include "core/global_lists.h"
#include "core/global_properties.h"
#include "core/global_variables.h"
#include "core/variable_bool.h"
#include "core/variable_int.h"
#include "data/variabledefinition_list.h"
#include "data/variabledefinition_viewer.h"
#include "data/variabledefinition_viewer_manager.h"
#include "engine/assets/asset_database.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/widgets/ui_label.h"
#include "ui/modal_event_listener.h"
#include "ui/modal_window_content.h"
#include "ui/modal_window_manager.h"
#include "ui/slimemanager_delete.h"
#include "ui/slimemanager_viewers.h"
#include "ui/superscrollview_gridlayout_settings.h"
#include "ui/viewer_widgets.h"

#include <gtest/gtest.h>

namespace {

// Member order matters here: the references are filled by db.add and scene.create_object in their
// initialisers, so db and scene must stay declared above them.
struct ViewerManagers : ::testing::Test {
    engine::AssetDatabase db;
    engine::Scene scene;
    Global_Properties& global = db.add<Global_Properties>("Global_Properties");
    Global_Variables& variables = db.add<Global_Variables>("Global_Variables");
    Global_Viewers& viewers = db.add<Global_Viewers>("Global_Viewers");
    VariableBool& columnsIs2 = db.add<VariableBool>("Bool_ViewerColumnsIs2");
    VariableSlime& current = db.add<VariableSlime>("Slime");
    VariableDefinition_List& slimes = db.add<VariableDefinition_List>("Slimes");
    VariableDefinition_Viewer& play = db.add<VariableDefinition_Viewer>("Viewer_Slimes_Play");
    engine::SceneObject& go = scene.create_object("managers");

    ViewerManagers() {
        db.make_current();
        scene.make_current();
        global.Variables = &variables;
        global.Viewers = &viewers;
        variables.Bool_ViewerColumnsIs2 = &columnsIs2;
        variables.Slime = &current;
        viewers.Slimes_Play = &play;
        play.sections.push_back({false, true, &slimes});
        // The section is already in the viewer and the viewer is handed over before Listen, so the
        // manager starts on a complete setup. The tests add their own components after this one.
        auto& manager = go.add_component<VariableDefinition_Viewer_Manager>();
        manager.viewers = {&play};
        manager.Listen();
    }
    Definition_Slime& slime(const std::string& name) {
        auto& s = db.add<Definition_Slime>(name);
        s.Name = name;
        return s;
    }
};

TEST_F(ViewerManagers, CountTextShowsTheCountAgainstAMaximumAndFollowsBoth) {
    auto& maxItems = db.add<VariableInt>("Int_MaxItems");
    maxItems.Value(20);
    for (const char* n : {"A", "B", "C"})
        slimes.AddDefinition(&slime(n), true);
    auto& label = scene.create_object("count").add_component<engine::UILabel>();
    auto& count = label.scene_object().add_component<Viewer_Count_Text>();
    count.text = &label;
    count.viewer = &play;
    count.maxCount = &maxItems;
    // The three slimes were added before this call, so the "3 / 20" below has to be written by
    // Listen itself and not by a later change.
    count.Listen();
    EXPECT_EQ(label.text(), "3 / 20");
    maxItems.Value(25); // no viewer event
    EXPECT_EQ(label.text(), "3 / 25");
    slimes.AddDefinition(&slime("D"), true);
    EXPECT_EQ(label.text(), "4 / 25");
    slimes.Clear(false, true);
    EXPECT_EQ(label.text(), "0 / 25");
}

TEST_F(ViewerManagers, EmptySwitchesAndButtonsFollowTheItems) {
    auto& message = scene.create_object("empty message");
    auto& empty = go.add_component<Viewer_Empty_Active>();
    empty.activateIfEmpty = &message;
    // This component gets its viewer through Setup, the button's one below through its field and
    // Listen. Both must show the empty state at once, as the list has no items yet and nothing has
    // changed.
    empty.Setup(&play);
    auto& button = scene.create_object("delete all").add_component<engine::Button>();
    auto& interactable = button.scene_object().add_component<Viewer_Empty_Interactable>();
    interactable.disableIfEmpty = &button;
    interactable.viewer = &play;
    interactable.Listen();
    EXPECT_TRUE(message.active_self());
    EXPECT_FALSE(button.interactable);
    slimes.AddDefinition(&slime("A"), true);
    EXPECT_FALSE(message.active_self());
    EXPECT_TRUE(button.interactable);
    slimes.Clear(false, true);
    EXPECT_TRUE(message.active_self());
    EXPECT_FALSE(button.interactable);
}

TEST_F(ViewerManagers, TheColumnSwitchSetsTwoColumnsOf526OrThreeOf340) {
    auto& columns = go.add_component<SlimeManager_ViewerColumns>();
    columns.global = &global;
    columns.viewers = {&play};
    columns.Listen();
    const auto& s = SuperScrollView_GridLayout_Settings::Of(play);
    struct Case {
        bool is2;
        int columns;
        float size;
    };
    // The last case repeats the first, which shows that going back from two columns restores both
    // the count and the size of 340.
    for (const Case& c : {Case{false, 3, 340.0f}, Case{true, 2, 526.0f}, Case{false, 3, 340.0f}}) {
        columnsIs2.Value(c.is2);
        EXPECT_EQ(s.ColumnCount, c.columns);
        EXPECT_EQ(s.ItemSize.Width.Dimension, c.size);
        EXPECT_EQ(s.ItemSize.Height.Dimension, c.size);
    }
}

TEST_F(ViewerManagers, TheCurrentSlimeFollowsThePlaySelectionAndADeletedCurrentSlime) {
    auto& a = slime("A");
    auto& b = slime("B");
    slimes.AddDefinition(&a, true);
    slimes.AddDefinition(&b, true);
    auto& manager = go.add_component<SlimeManager_Slime>();
    manager.global = &global;
    manager.Listen();
    EXPECT_EQ(current.Slime(), &a); // reading selects the first
    play.Select(&b);
    EXPECT_EQ(current.Slime(), &b);
    // B is both selected and current here, so its deletion has to move current on to A, the one
    // slime left.
    slimes.Delete(&b, false);
    EXPECT_EQ(current.Slime(), &a);
    // With no slime left there is nothing to fall back on, so current must become null and not go
    // on pointing at A.
    slimes.Clear(false, true);
    EXPECT_EQ(current.Slime(), nullptr);
}

TEST_F(ViewerManagers, DeleteSelectedAndDeleteAllGoThroughTheirWindows) {
    // Clears the window manager's quit flag, which may still be set from a scene that an earlier
    // test in the same process tore down.
    Modal_Window_Manager::ResetQuitFlag();
    auto& events = db.add<Global_GameEvents>("Global_GameEvents");
    auto& modals = db.add<Global_Modals>("Global_Modals");
    auto& lists = db.add<Global_Lists>("Global_Lists");
    global.GameEvents = &events;
    global.Modals = &modals;
    global.Lists = &lists;
    lists.Slimes = &slimes;
    auto event = [&](const std::string& n) { return &db.add<GameEvent>(n); };
    events.Delete_All.Slime = {event("DeleteAllStart"), event("DeleteAllConfirm")};
    events.Delete_Selected.Slime = {event("DeleteOneStart"), event("DeleteOneConfirm")};
    modals.DeleteAll_Slimes = &db.add<Modal_Window_Content>("DeleteAll_Slimes");
    modals.Slime_Delete = &db.add<Modal_Window_Content>("Slime_Delete");
    // What each window was asked to do, in order.
    std::vector<std::string> asked;
    // w is captured by value because the loop variable ends with each pass, while asked is shared
    // by both listeners so that the order across the windows is kept. Other event types are left
    // out of the record.
    for (Modal_Window_Content* w : {modals.DeleteAll_Slimes, modals.Slime_Delete})
        ModalEvent_Listener::Create(go, w, [&asked, w](ModalEvent*, ModalEvent::Type t) {
            if (t == ModalEvent::Type::Display)
                asked.push_back(w->name + " display");
            else if (t == ModalEvent::Type::Dismiss)
                asked.push_back(w->name + " dismiss");
        });
    auto& a = slime("A");
    auto& b = slime("B");
    auto& c = slime("C");
    for (Definition_Slime* s : {&a, &b, &c})
        slimes.AddDefinition(s, true);
    go.add_component<SlimeManager_Delete>(&global);

    // Delete one: the window names the selection; only its confirmation deletes it.
    play.Select(&b);
    events.Delete_Selected.Slime.Start->Raise();
    EXPECT_EQ(modals.Slime_Delete->Definition, &b);
    // The count is still 3: Start opens the window and puts B in its Definition, and the deletion
    // waits for Confirm.
    EXPECT_EQ(slimes.Count(), 3);
    events.Delete_Selected.Slime.Confirm->Raise();
    EXPECT_EQ(slimes.Definitions(), (std::vector<Definition*>{&a, &c}));
    // A confirmation with no item named deletes nothing.
    modals.Slime_Delete->Definition = nullptr;
    events.Delete_Selected.Slime.Confirm->Raise();
    EXPECT_EQ(slimes.Count(), 2);

    // Delete all: the window names nothing; the confirmation empties the list.
    events.Delete_All.Slime.Start->Raise();
    EXPECT_EQ(modals.DeleteAll_Slimes->Definition, nullptr);
    EXPECT_EQ(slimes.Count(), 2);
    events.Delete_All.Slime.Confirm->Raise();
    EXPECT_EQ(slimes.Count(), 0);
    // The five entries match the five raises above. The second "Slime_Delete dismiss" comes from
    // the confirmation with no item named: it deletes nothing but still closes the window.
    EXPECT_EQ(asked, (std::vector<std::string>{"Slime_Delete display", "Slime_Delete dismiss",
                                               "Slime_Delete dismiss", "DeleteAll_Slimes display",
                                               "DeleteAll_Slimes dismiss"}));
}

} // namespace
