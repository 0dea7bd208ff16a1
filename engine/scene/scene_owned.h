#pragma once
// Keeps an object alive exactly as long as the scene object it is added to, for resources that
// components of the scene point at (fonts, sprites, a sound player) while their builder may end
// sooner. Objects are destroyed after those made later, so add it before its users.
#include "engine/scene/component.h"

#include <memory>

namespace engine {

template <typename T> class SceneOwned : public Component {
public:
    explicit SceneOwned(std::unique_ptr<T> value) : value_(std::move(value)) {}
    T* get() const { return value_.get(); }

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    std::unique_ptr<T> value_;
};

// Hands value to a new object named name in scene and returns it.
template <typename T, typename Scene> T* keep_in_scene(Scene& scene, const char* name, std::unique_ptr<T> value) {
    return scene.create_object(name).template add_component<SceneOwned<T>>(std::move(value)).get();
}

} // namespace engine
