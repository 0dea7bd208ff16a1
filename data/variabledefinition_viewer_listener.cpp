/*
 * Ties a component on a scene object to a viewer: Create adds it and calls Setup, Setup registers
 * it, and destruction takes it out again. While it is registered, the viewer calls its response on
 * events. The two classes run the same steps and differ in whether they join the viewer's
 * listeners or its item listeners.
 */
#include "data/variabledefinition_viewer_listener.h"

#include "core/scene_object_extension.h"
#include "engine/scene/scene_object.h"

VariableDefinition_Viewer_Listener*
VariableDefinition_Viewer_Listener::Create(engine::SceneObject& go, VariableDefinition_Viewer* viewer,
                                           Response response) {
    auto& l = go.add_component<VariableDefinition_Viewer_Listener>();
    l.Setup(viewer, std::move(response));
    return &l;
}

void VariableDefinition_Viewer_Listener::Setup(VariableDefinition_Viewer* theViewer, Response theResponse) {
    // Must come before viewer is overwritten, since unregister removes this listener from the
    // viewer still stored.
    unregister();
    viewer = theViewer;
    response = std::move(theResponse);
    if (!viewer) {
        // The response is kept even without a viewer, so a later ChangeViewer can make the
        // subscription live.
        SceneObjectExtension::MissingSomething(*this);
        return;
    }
    viewer->RegisterListener(this);
}

void VariableDefinition_Viewer_Listener::ChangeViewer(VariableDefinition_Viewer* newViewer) {
    // An unchanged viewer keeps this listener's place in the call order; a new one appends it, so
    // it is called first there.
    if (newViewer == viewer)
        return;
    Setup(newViewer, std::move(response));
}

std::string VariableDefinition_Viewer_Listener::Description() const {
    return name();
}

// Every registration goes, duplicates included: a destroyed listener is never called.
void VariableDefinition_Viewer_Listener::unregister() {
    if (viewer)
        std::erase(viewer->listeners, this);
}

void VariableDefinition_Viewer_Listener::on_destroy() {
    unregister();
    viewer = nullptr;
}

VariableDefinition_Viewer_Item_Listener*
VariableDefinition_Viewer_Item_Listener::Create(engine::SceneObject& go, VariableDefinition_Viewer* viewer,
                                                Response response) {
    auto& l = go.add_component<VariableDefinition_Viewer_Item_Listener>();
    l.Setup(viewer, std::move(response));
    return &l;
}

void VariableDefinition_Viewer_Item_Listener::Setup(VariableDefinition_Viewer* theViewer,
                                                    Response theResponse) {
    unregister();
    viewer = theViewer;
    response = std::move(theResponse);
    if (!viewer) {
        SceneObjectExtension::MissingSomething(*this);
        return;
    }
    viewer->RegisterItemListener(this);
}

void VariableDefinition_Viewer_Item_Listener::ChangeViewer(VariableDefinition_Viewer* newViewer) {
    if (newViewer == viewer)
        return;
    Setup(newViewer, std::move(response));
}

std::string VariableDefinition_Viewer_Item_Listener::Description() const {
    return name();
}

void VariableDefinition_Viewer_Item_Listener::unregister() {
    // Erases all entries of this listener, where UnregisterItemListener would remove only the
    // first.
    if (viewer)
        std::erase(viewer->itemListeners, this);
}

void VariableDefinition_Viewer_Item_Listener::on_destroy() {
    unregister();
    viewer = nullptr;
}
