#pragma once
// Small widgets that reflect a viewer's state: its count against a maximum, empty-list switches,
// buttons usable only with items or with a selection, an object shown for one selected item, and
// the name and description of the selected or focused item. Each subscribes when started (with
// its fields set) and refreshes once.
#include "data/variabledefinition_viewer.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class SceneObject;
class UILabel;
} // namespace engine
class VariableInt;
class VariableDefinition_Viewer_Listener;

class Viewer_Count_Text : public engine::Component {
public:
    engine::UILabel* text = nullptr;
    VariableDefinition_Viewer* viewer = nullptr;
    VariableInt* maxCount = nullptr;

    // Subscribes to the viewer and to maxCount, then refreshes.
    void Listen();
    // "<count> / <max>".
    void Refresh();

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

class Viewer_Empty_Active : public engine::Component {
public:
    enum class ActivationType : int { ActivateIfEmpty = 0, ActivateIfNotEmpty = 1 };
    VariableDefinition_Viewer* Viewer = nullptr;
    engine::SceneObject* activateIfEmpty = nullptr;
    VariableDefinition_Viewer_Listener* listener = nullptr;
    ActivationType type = ActivationType::ActivateIfEmpty;

    // Stores the viewer, creates or re-targets the listener, refreshes; nothing for a missing viewer.
    void Setup(VariableDefinition_Viewer* viewer);
    void Refresh();

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

class Viewer_Empty_Interactable : public engine::Component {
public:
    engine::Button* disableIfEmpty = nullptr;
    VariableDefinition_Viewer* viewer = nullptr;
    void Listen();
    void Refresh();

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

class Viewer_SelectionEmpty_Interactable : public engine::Component {
public:
    engine::Button* disableIfEmpty = nullptr;
    VariableDefinition_Viewer* viewer = nullptr;
    int MinRequiredToSelect = 1;
    void Listen();
    void Refresh();

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

class Viewer_Selected_Activate : public engine::Component {
public:
    enum class Type : int { SetActiveTrue = 0, SetActiveFalse = 1 };
    VariableDefinition_Viewer* viewer = nullptr;
    Definition* definition = nullptr;
    Type type = Type::SetActiveTrue;
    void Listen();
    void Refresh();

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

class Viewer_Selected_NameAndDescription : public engine::Component {
public:
    enum class EventType : int { Selected = 0, Focused = 1 };
    EventType eventType = EventType::Selected;
    engine::UILabel* textName = nullptr;
    engine::UILabel* textDescription = nullptr;
    VariableDefinition_Viewer* viewer = nullptr;
    void Listen();
    // Name and description of definition; both empty (and hidden) without one.
    void Show(const Definition* definition);

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
