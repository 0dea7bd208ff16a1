/*
 * Keeps labels, buttons and objects in step with a viewer. Each widget puts a listener on its own
 * scene object and brings itself up to date once by hand, since the listener only reports later
 * events. The Refresh methods take nothing from the event and read the viewer's state anew, so
 * they can be called at any time and repeated without harm. Widgets that depend on the item count
 * filter the events through changes_items; those that depend on the selection refresh on every
 * event.
 */
#include "ui/viewer_widgets.h"

#include "core/game_event_listener.h"
#include "core/variable_int.h"
#include "data/definition.h"
#include "data/variabledefinition_viewer_listener.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/widgets/ui_label.h"

#include <string>

namespace {
using ET = VariableDefinition_Viewer::EventType;
// Picks the events after which Count() may differ, so that a mere selection does not cause a
// refresh.
bool changes_items(ET t) {
    return t == ET::Added || t == ET::Deleted || t == ET::ForceReload;
}
} // namespace

void Viewer_Count_Text::Listen() {
    VariableDefinition_Viewer_Listener::Create(scene_object(), viewer, [this](auto*, Definition*, ET t) {
        if (changes_items(t))
            Refresh();
    });
    if (maxCount)
        GameEvent_Listener::Create(scene_object(), maxCount, [this] { Refresh(); });
    Refresh();
}

void Viewer_Count_Text::Refresh() {
    if (!text || !viewer)
        return;
    // Three items with a maximum of 20 give "3 / 20"; without maxCount the maximum reads 0.
    text->set_text(std::to_string(viewer->Count()) + " / " +
                   std::to_string(maxCount ? maxCount->Value() : 0));
}

void Viewer_Empty_Active::Setup(VariableDefinition_Viewer* viewer) {
    if (!viewer)
        return;
    Viewer = viewer;
    // A repeated call moves the existing listener to the new viewer; creating another would leave
    // the old subscription in place and refresh twice.
    if (listener)
        listener->ChangeViewer(viewer);
    else
        listener = VariableDefinition_Viewer_Listener::Create(scene_object(), viewer,
                                                              [this](auto*, Definition*, ET t) {
                                                                  if (changes_items(t))
                                                                      Refresh();
                                                              });
    Refresh();
}

void Viewer_Empty_Active::Refresh() {
    if (!Viewer || !activateIfEmpty)
        return;
    const bool empty = Viewer->Count() == 0;
    // type decides the direction, whatever the field's name says: with ActivateIfNotEmpty the
    // object is shown once there are items.
    activateIfEmpty->set_active(type == ActivationType::ActivateIfEmpty ? empty : !empty);
}

void Viewer_Empty_Interactable::Listen() {
    VariableDefinition_Viewer_Listener::Create(scene_object(), viewer, [this](auto*, Definition*, ET t) {
        if (changes_items(t))
            Refresh();
    });
    Refresh();
}

void Viewer_Empty_Interactable::Refresh() {
    if (disableIfEmpty && viewer)
        disableIfEmpty->interactable = viewer->Count() != 0;
}

void Viewer_SelectionEmpty_Interactable::Listen() {
    VariableDefinition_Viewer_Listener::Create(scene_object(), viewer,
                                               [this](auto*, Definition*, ET) { Refresh(); });
    Refresh();
}

void Viewer_SelectionEmpty_Interactable::Refresh() {
    // With a minimum of 2, one selected item leaves the button disabled. The cast keeps the
    // comparison signed, so a minimum of 0 or less leaves it enabled.
    if (disableIfEmpty && viewer)
        disableIfEmpty->interactable =
            static_cast<int>(viewer->Selected_Definitions().size()) >= MinRequiredToSelect;
}

void Viewer_Selected_Activate::Listen() {
    VariableDefinition_Viewer_Listener::Create(scene_object(), viewer,
                                               [this](auto*, Definition*, ET) { Refresh(); });
    Refresh();
}

void Viewer_Selected_Activate::Refresh() {
    if (!viewer)
        return;
    // Compares pointers, so a null definition matches when the viewer returns no selection.
    const bool isIt = viewer->Selected_Definition() == definition;
    scene_object().set_active(type == Type::SetActiveTrue ? isIt : !isIt);
}

void Viewer_Selected_NameAndDescription::Listen() {
    VariableDefinition_Viewer_Listener::Create(scene_object(), viewer, [this](auto* v, Definition* d, ET t) {
        if (eventType == EventType::Focused)
            Show(d);
        else if (t == ET::Selected || t == ET::ForceReload)
            Show(v->Selected_Definition());
    });
    // Only Selected mode has something to show at the start; in Focused mode the labels stay as
    // they are until the first event.
    if (eventType == EventType::Selected && viewer)
        Show(viewer->Selected_Definition());
}

void Viewer_Selected_NameAndDescription::Show(const Definition* definition) {
    const auto put = [](engine::UILabel* label, const std::string& s) {
        if (!label)
            return;
        label->set_text(s);
        // Each label is judged by its own text, so an item without a description still shows its
        // name.
        label->scene_object().set_active(!s.empty());
    };
    put(textName, definition ? definition->DisplayName() : std::string());
    put(textDescription, definition ? definition->Description() : std::string());
}
