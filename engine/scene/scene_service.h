#pragma once
// A facility that lives as long as its scene (tweens, animators): created on first use through
// Scene::service<T>(), told of every object and component the scene destroys, and destroyed after
// the scene's objects.
namespace engine {

class SceneObject;
class Component;

class SceneService {
public:
    virtual ~SceneService() = default;

    // Called just before the object (after its children and components) or the component is freed.
    virtual void on_object_destroyed(SceneObject& /*object*/) {}
    virtual void on_component_destroyed(Component& /*component*/) {}

protected:
    SceneService() = default;
    SceneService(const SceneService&) = delete;
    SceneService& operator=(const SceneService&) = delete;
};

} // namespace engine
