#pragma once
// Helpers every component uses: log lines with the game's colour markup, reports of missing
// authored references, re-parenting with layers, children.
#include "engine/scene/prefab.h"
#include "engine/scene/scene_object.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Asset;
}

// Marks a subtree whose root keeps its own render layer when re-parented.
class KeepLayer : public engine::Component {
protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

class SceneObjectExtension {
public:
    static std::string LogLine(std::string_view objectName, std::string_view message);
    static void Log(std::string_view objectName, std::string_view message);
    static void Log(const engine::Component& component, std::string_view message);
    static void Log(const engine::Asset& asset, std::string_view message);

    static std::string ParentHierarchy(const engine::SceneObject& object);
    static void MissingSomething(const engine::Component& component, std::string_view message = {});
    template <typename T>
    static void CheckIfMissing(const engine::Component& component, const T* reference, std::string_view name) {
        if (!reference) MissingSomething(component, name);
    }

    static void SetParent(engine::SceneObject& object, engine::SceneObject* parent);
    static engine::SceneObject& CreateSceneObject(engine::Scene& scene, const engine::Prefab* prefab,
                                                  engine::SceneObject* parent);
    static std::vector<engine::SceneObject*> GetChildren(const engine::SceneObject& object);
    static void DestroyChildren(engine::SceneObject& object);
};
