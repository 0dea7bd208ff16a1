#pragma once
// Subscriptions of a scene object to a viewer's events and to its item events; each lives as long
// as its object. Reused cells re-target them with ChangeViewer.
#include "core/scene_object_extension.h"
#include "data/variabledefinition_viewer.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <functional>
#include <string>

// The shared body of both: Self names the viewer's registration list and its register call.
template <class Self, class ResponseType>
class VariableDefinition_Viewer_Subscription : public engine::Component {
public:
    using Response = ResponseType;

    VariableDefinition_Viewer* viewer = nullptr;
    Response response;

    static Self* Create(engine::SceneObject& go, VariableDefinition_Viewer* viewer, Response response) {
        auto& l = go.add_component<Self>();
        l.Setup(viewer, std::move(response));
        return &l;
    }
    // Stores both and registers; a missing viewer is reported and hears nothing.
    void Setup(VariableDefinition_Viewer* theViewer, Response theResponse) {
        unregister();
        viewer = theViewer;
        response = std::move(theResponse);
        if (!viewer) {
            SceneObjectExtension::MissingSomething(*this);
            return;
        }
        Self::Register(*viewer, self());
    }
    void ChangeViewer(VariableDefinition_Viewer* newViewer) {
        if (newViewer != viewer)
            Setup(newViewer, std::move(response));
    }
    std::string Description() const { return name(); }

protected:
    void on_destroy() override {
        unregister();
        viewer = nullptr;
    }
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    Self* self() { return static_cast<Self*>(this); }
    // Every registration goes, duplicates included: a destroyed listener is never called.
    void unregister() {
        if (viewer)
            std::erase(Self::Registrations(*viewer), self());
    }
};

class VariableDefinition_Viewer_Listener
    : public VariableDefinition_Viewer_Subscription<
          VariableDefinition_Viewer_Listener, std::function<void(VariableDefinition_Viewer*, Definition*,
                                                                 VariableDefinition_Viewer::EventType)>> {
public:
    static void Register(VariableDefinition_Viewer& v, VariableDefinition_Viewer_Listener* l) {
        v.RegisterListener(l);
    }
    static auto& Registrations(VariableDefinition_Viewer& v) { return v.listeners; }
};

class VariableDefinition_Viewer_Item_Listener
    : public VariableDefinition_Viewer_Subscription<
          VariableDefinition_Viewer_Item_Listener,
          std::function<void(VariableDefinition_Viewer*, SuperScrollView_Item*,
                             VariableDefinition_Viewer::ItemEventType)>> {
public:
    static void Register(VariableDefinition_Viewer& v, VariableDefinition_Viewer_Item_Listener* l) {
        v.RegisterItemListener(l);
    }
    static auto& Registrations(VariableDefinition_Viewer& v) { return v.itemListeners; }
};
