#pragma once
// Single-instance components. Instance() finds the one component of type T in the current scene,
// or creates an object "(singleton) T" that is kept across scenes. While the scene is torn down, and
// once the instance has been destroyed at the end of the program, it returns nothing. The instance found is remembered until it is
// destroyed, so per-frame callers do not search the scene.
#include "core/scene_object_extension.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

#include <mutex>
#include <string>

void SingletonLogMultiple();
void SingletonLogCreated(const std::string& type_name, const std::string& object_name);

template <typename T>
class Singleton : public engine::Component {
public:
    // type_name: the name used for the created object ("(singleton) " + type_name).
    static T* Instance(const char* type_name = nullptr) {
        if (quitting_) return nullptr;
        std::lock_guard lock(mutex_);
        engine::Scene* scene = engine::Scene::current();
        if (!scene || scene->tearing_down()) return nullptr;
        if (instance_ && &instance_->scene() == scene) return instance_;
        auto found = scene->find_components<T>(true);
        if (found.size() > 1) SingletonLogMultiple();
        if (!found.empty()) return instance_ = found.front();
        std::string tn = type_name ? type_name : T::SingletonTypeName();
        engine::SceneObject& o = scene->create_object("(singleton) " + tn);
        T& t = o.template add_component<T>();
        o.keep_across_scenes();
        SingletonLogCreated(tn, o.name());
        return instance_ = &t;
    }
    // Test hook: lets Instance() work again after an application quit.
    static void ResetQuitFlag() { quitting_ = false; }

protected:
    // A second instance made after the first was found is reported when it is made.
    void on_create() override {
        if (instance_ && instance_ != this && &instance_->scene() == &scene()) SingletonLogMultiple();
    }
    void on_destroy() override {
        if (instance_ == this) instance_ = nullptr;
        if (scene_object().kept_across_scenes()) quitting_ = true;
    }

private:
    static inline std::mutex mutex_;
    static inline bool quitting_ = false;
    static inline T* instance_ = nullptr;
};
