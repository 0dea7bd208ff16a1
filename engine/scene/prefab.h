#pragma once
// A template of scene objects, built by a builder function when instantiated.
#include <functional>
#include <string>

namespace engine {

class Scene;
class SceneObject;

class Prefab {
public:
    using Builder = std::function<void(SceneObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(builder_); }

    // Creates an object named after the template under parent (a root when null) and builds it.
    SceneObject& instantiate(Scene& scene, SceneObject* parent = nullptr) const;

private:
    std::string name_;
    Builder builder_;
};

} // namespace engine
