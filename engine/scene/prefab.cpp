/*
 * Links the new object into the scene before the builder runs; without a builder it stays bare.
 */
#include "engine/scene/prefab.h"

#include "engine/scene/scene.h"

namespace engine {

SceneObject& Prefab::instantiate(Scene& scene, SceneObject* parent) const {
    SceneObject& root = scene.create_object(name_, parent);
    if (builder_) builder_(root);
    return root;
}

} // namespace engine
