/*
 * Drives a scene object from a string variable, either its active flag or its render layer. Both
 * widgets act on the object they are given, which need not be their own, and do nothing without it
 * or the variable.
 */
#include "ui/variablestring_widgets.h"

#include "core/variable_values.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "ui/render_layers.h"

VariableString_Empty_Active::VariableString_Empty_Active(engine::SceneObject* g, VariableString* v,
                                                         ActivationType t)
    : Variable_Widget(v), go(g), variableString(v), type(t) {}

void VariableString_Empty_Active::Apply() {
    if (!go || !variableString)
        return;
    // Only a zero-length string counts as empty; a single space does not.
    const bool empty = variableString->Value().empty();
    go->set_active(type == ActivationType::ActivateIfEmpty ? empty : !empty);
}

VariableString_Layer::VariableString_Layer(engine::SceneObject* g, VariableString* v)
    : Variable_Widget(v), go(g), variableString(v) {}

void VariableString_Layer::Apply() {
    if (!go || !variableString)
        return;
    const int layer = RenderLayers::NameToLayer(variableString->Value());
    // A negative index marks an unknown name. It is logged and the object keeps its present layer.
    if (layer < 0) {
        engine::Log::error("UNKNOWN LAYER " + variableString->Value());
        return;
    }
    RenderLayers::RecursiveSetLayer(*go, layer);
}
