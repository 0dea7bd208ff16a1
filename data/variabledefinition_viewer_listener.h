#pragma once
// Subscriptions of a scene object to a viewer's events and to its item events; each lives as long
// as its object. Reused cells re-target them with ChangeViewer.
#include "data/variabledefinition_viewer.h"
#include "engine/scene/component.h"

#include <functional>
#include <string>

namespace engine {
class SceneObject;
}

class VariableDefinition_Viewer_Listener : public engine::Component {
public:
    using Response =
        std::function<void(VariableDefinition_Viewer*, Definition*, VariableDefinition_Viewer::EventType)>;

    VariableDefinition_Viewer* viewer = nullptr;
    Response response;

    static VariableDefinition_Viewer_Listener* Create(engine::SceneObject& go,
                                                      VariableDefinition_Viewer* viewer, Response response);
    // Stores both and registers; a missing viewer is reported and hears nothing.
    void Setup(VariableDefinition_Viewer* theViewer, Response theResponse);
    void ChangeViewer(VariableDefinition_Viewer* newViewer);
    std::string Description() const;

protected:
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    void unregister();
};

class VariableDefinition_Viewer_Item_Listener : public engine::Component {
public:
    using Response = std::function<void(VariableDefinition_Viewer*, SuperScrollView_Item*,
                                        VariableDefinition_Viewer::ItemEventType)>;

    VariableDefinition_Viewer* viewer = nullptr;
    Response response;

    static VariableDefinition_Viewer_Item_Listener*
    Create(engine::SceneObject& go, VariableDefinition_Viewer* viewer, Response response);
    void Setup(VariableDefinition_Viewer* theViewer, Response theResponse);
    void ChangeViewer(VariableDefinition_Viewer* newViewer);
    std::string Description() const;

protected:
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    void unregister();
};
