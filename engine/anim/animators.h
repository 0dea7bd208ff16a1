#pragma once
// The animators of a scene, stepped once per frame after the tweens, in the order they were made.
#include "engine/scene/scene_service.h"

#include <vector>

namespace engine {

class Animator;
class Scene;

class Animators : public SceneService {
public:
    explicit Animators(Scene& scene);
    ~Animators() override;
    static Animators& of(Scene& scene);

    void add(Animator* animator);
    void remove(Animator* animator);
    void step(float dt);
    std::size_t count() const;

    void on_object_destroyed(SceneObject& object) override;
    void on_component_destroyed(Component& component) override;

private:
    Scene& scene_;
    int hook_ = 0;
    std::vector<Animator*> animators_; // nullptr where removed while stepping
    bool stepping_ = false;
};

} // namespace engine
