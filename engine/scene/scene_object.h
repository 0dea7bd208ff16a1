#pragma once
// A named node of the scene: transform, active flag, parent and ordered children, render layer
// and attached components. Owned by its parent (or by its scene when it is a root).
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Scene;

class SceneObject {
public:
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Scene& scene() const { return scene_; }
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool active_self() const { return active_; }
    bool active_in_hierarchy() const;
    void set_active(bool active);

    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }

    SceneObject* parent() const { return parent_; }
    std::size_t child_count() const { return children_.size(); }
    SceneObject* child(std::size_t i) const { return children_[i].get(); }
    std::vector<SceneObject*> children() const;
    int sibling_index() const;
    void set_sibling_index(int index);

    // Moves this object under parent (nullptr: to the scene root), at the end of its children.
    // keep_world keeps the world placement; otherwise the local values stay as they are.
    void set_parent(SceneObject* parent, bool keep_world = true);

    // Depth-first search of the descendants (not this object) by name.
    SceneObject* find(std::string_view name) const;
    bool is_descendant_of(const SceneObject* ancestor) const;

    template <typename T, typename... Args>
    T& add_component(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }

    template <typename T>
    T* get_component() const {
        for (const auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    template <typename T>
    T* get_component_in_children(bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy()) return nullptr;
        if (auto* t = get_component<T>()) return t;
        for (const auto& ch : children_)
            if (auto* t = ch->get_component_in_children<T>(include_inactive)) return t;
        return nullptr;
    }

    template <typename T>
    void get_components_in_children(std::vector<T*>& out, bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy()) return;
        for (const auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& ch : children_) ch->get_components_in_children<T>(out, include_inactive);
    }

    template <typename T>
    T* get_component_in_parent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->get_component<T>()) return t;
        return nullptr;
    }

    std::size_t component_count() const { return components_.size(); }
    Component* component(std::size_t i) const { return components_[i].get(); }

    // Requests destruction of this object, its children and components at the frame's safe point.
    void destroy();
    bool is_destroying() const { return destroying_; }

    // Keeps this root object when the scene's contents are replaced.
    void keep_across_scenes();
    bool kept_across_scenes() const { return kept_; }

private:
    friend class Scene;
    friend class Component;
    SceneObject(Scene& scene, std::string name);

    void attach(std::unique_ptr<Component> c);
    void refresh_enabled_state(bool parent_active);
    void mark_destroying();

    Scene& scene_;
    std::string name_;
    Transform transform_;
    bool active_ = true;
    bool destroying_ = false;
    bool kept_ = false;
    int layer_ = 0;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace engine
