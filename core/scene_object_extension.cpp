/*
 * Builds coloured log lines, reports missing references with the object's full path, and attaches
 * objects to parents. CreateSceneObject() places what it makes through SetParent(), so created and
 * moved objects get the same position, layer and activation. The helpers are static and keep no
 * state between calls.
 */
#include "core/scene_object_extension.h"

#include "engine/assets/asset.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

std::string SceneObjectExtension::LogLine(std::string_view objectName, std::string_view message) {
    std::string out;
    // An empty message drops its colour tags and the space too, leaving just the object name.
    if (!message.empty()) {
        out += "<color=magenta>";
        out += message;
        out += "</color> ";
    }
    out += "<color=cyan>";
    out += objectName;
    out += "</color>";
    return out;
}

void SceneObjectExtension::Log(std::string_view objectName, std::string_view message) {
    engine::Log::info(LogLine(objectName, message));
}

void SceneObjectExtension::Log(const engine::Component& component, std::string_view message) {
    Log(component.name(), message);
}

void SceneObjectExtension::Log(const engine::Asset& asset, std::string_view message) { Log(asset.name, message); }

std::string SceneObjectExtension::ParentHierarchy(const engine::SceneObject& object) {
    std::string path = object.name();
    // Walks up to the root, putting each ancestor in front: Button under Panel under Canvas gives
    // "Canvas/Panel/Button".
    for (const engine::SceneObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

void SceneObjectExtension::MissingSomething(const engine::Component& component, std::string_view message) {
    std::string line = "MISSING SOMETHING ";
    if (!message.empty()) {
        line += "<color=magenta>";
        line += message;
        line += "</color> ";
    }
    line += ParentHierarchy(component.scene_object());
    engine::Log::error(line);
}

namespace {
void give_layer(engine::SceneObject& o, int layer, bool is_root) {
    // A marked descendant ends the walk for its whole branch, so its children keep their layers as
    // well. The root is exempt because SetParent() has already tested it.
    if (!is_root && o.get_component<KeepLayer>()) return;
    o.set_layer(layer);
    for (std::size_t i = 0; i < o.child_count(); ++i) give_layer(*o.child(i), layer, false);
}
} // namespace

void SceneObjectExtension::SetParent(engine::SceneObject& object, engine::SceneObject* parent) {
    object.set_parent(parent, false);
    object.transform().local_position = glm::vec3(0.0f);
    // Without a parent there is no layer to take over, so the object keeps its own.
    if (parent && !object.get_component<KeepLayer>()) give_layer(object, parent->layer(), true);
    // Comes last, so an inactive object wakes up with its parent, position and layer already set.
    object.set_active(true);
}

engine::SceneObject& SceneObjectExtension::CreateSceneObject(engine::Scene& scene, const engine::Prefab* prefab,
                                                             engine::SceneObject* parent) {
    engine::SceneObject& o =
        prefab && prefab->valid() ? prefab->instantiate(scene, nullptr) : scene.create_object("New Game Object");
    // Resets the local position to zero, so a position authored on the prefab's root is not kept.
    SetParent(o, parent);
    return o;
}

std::vector<engine::SceneObject*> SceneObjectExtension::GetChildren(const engine::SceneObject& object) {
    return object.children();
}

void SceneObjectExtension::DestroyChildren(engine::SceneObject& object) {
    for (engine::SceneObject* c : object.children()) c->destroy();
}
