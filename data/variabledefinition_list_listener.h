#pragma once
// Subscription of a scene object to a definition list; lives as long as its object.
#include "data/variabledefinition_list.h"
#include "engine/scene/component.h"

#include <functional>

namespace engine {
class SceneObject;
}

class VariableDefinition_List_Listener : public engine::Component {
public:
    using Response =
        std::function<void(VariableDefinition_List*, Definition*, VariableDefinition_List::EventType)>;

    VariableDefinition_List* list = nullptr;
    Response response;

    static VariableDefinition_List_Listener* Create(engine::SceneObject& go, VariableDefinition_List* list,
                                                    Response response);
    // Stores both and registers (a missing list is reported and stays unregistered).
    void Setup(VariableDefinition_List* theList, Response theResponse);

    std::string Description() const;

protected:
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    friend class VariableDefinition_List;
    void unregister();
};
