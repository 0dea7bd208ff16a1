/*
 * Maps exact, case-sensitive layer names to their numbers and applies a layer to a scene object
 * and, by recursion, to everything below it.
 */
#include "ui/render_layers.h"

#include "engine/scene/scene_object.h"

int RenderLayers::NameToLayer(std::string_view name) {
    if (name == "Default")
        return Default;
    if (name == "UI")
        return UI;
    if (name == "Modal")
        return Modal;
    return -1;
}

void RenderLayers::RecursiveSetLayer(engine::SceneObject& object, int layer) {
    object.set_layer(layer);
    for (std::size_t i = 0; i < object.child_count(); ++i)
        RecursiveSetLayer(*object.child(i), layer);
}
