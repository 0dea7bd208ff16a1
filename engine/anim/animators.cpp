/*
 * Keeps a list of borrowed Animator pointers, steps the enabled ones from an after-update hook,
 * and passes on to them the destruction of objects and components. The list owns nothing, so an
 * animator has to be removed before it is freed. While a step runs, removal only blanks the entry,
 * which is why the loops test for null and the step cleans up at its end.
 */
#include "engine/anim/animators.h"

#include "engine/anim/animator.h"
#include "engine/scene/scene.h"

#include <algorithm>

namespace engine {
namespace {
constexpr int kHookOrder = -190; // after the tweens (-200)
}

Animators::Animators(Scene& scene) : scene_(scene) {
    animators_.reserve(16);
    hook_ = scene_.add_hook(
        Scene::Hook::AfterUpdate, [this] { step(scene_.time().delta_time); }, kHookOrder);
}

Animators::~Animators() {
    // The hook's lambda holds this, so it must not outlive the object.
    scene_.remove_hook(hook_);
}

Animators& Animators::of(Scene& scene) {
    return scene.service<Animators>();
}

void Animators::add(Animator* animator) {
    animators_.push_back(animator);
}

void Animators::remove(Animator* animator) {
    auto it = std::find(animators_.begin(), animators_.end(), animator);
    if (it == animators_.end())
        return;
    // Erasing during a step would shift later entries under its index, skipping one and reading
    // past the counted end.
    if (stepping_)
        *it = nullptr;
    else
        animators_.erase(it);
}

void Animators::step(float dt) {
    stepping_ = true;
    // Animators added during the loop land beyond n and are first stepped next frame; indexing
    // also survives the reallocation that add() may cause.
    const std::size_t n = animators_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Animator* a = animators_[i]; a && a->is_active_and_enabled())
            a->step(dt, false);
    stepping_ = false;
    animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
}

std::size_t Animators::count() const {
    return static_cast<std::size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void Animators::on_object_destroyed(SceneObject& object) {
    for (Animator* a : animators_)
        if (a)
            a->forget(&object);
}

void Animators::on_component_destroyed(Component& component) {
    for (Animator* a : animators_)
        if (a)
            a->forget(&component);
}

} // namespace engine
