#pragma once
// Widgets bound to a VariableString: an object shown by emptiness, a subtree's render layer.
#include "ui/variable_widget.h"

namespace engine {
class SceneObject;
}
class VariableString;

class VariableString_Empty_Active : public Variable_Widget {
public:
    enum class ActivationType { ActivateIfEmpty = 0, ActivateIfNotEmpty = 1 };
    engine::SceneObject* go;
    VariableString* variableString;
    ActivationType type;
    VariableString_Empty_Active(engine::SceneObject* g, VariableString* v, ActivationType t);
    void Apply() override;
};

// go and its descendants take the render layer named by the value ("UI", "Modal", ...).
class VariableString_Layer : public Variable_Widget {
public:
    engine::SceneObject* go;
    VariableString* variableString;
    VariableString_Layer(engine::SceneObject* g, VariableString* v);
    void Apply() override;
};
