/*
 * Keeps the object tree consistent: who owns whom, in which order, and which components count as
 * enabled. An object is owned by the unique_ptr in its parent's children_ or in the scene's
 * roots_, so reparenting and reordering move that pointer, and parent_ must follow it. Changes of
 * the active flag or the parent go through refresh_enabled_state, which compares the wanted state
 * with enabled_called_ and calls back only on a difference. Destruction is merely requested from
 * the scene; until it happens, the destroying_ flags hide objects and components from searches.
 */
#include "engine/scene/scene_object.h"

#include "engine/scene/scene.h"

#include <algorithm>

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::active_in_hierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void SceneObject::set_active(bool active) {
    if (active_ == active) return;
    // Stored before the refresh, which reads active_. Under an inactive parent the refresh still
    // computes false, so enabled components stay disabled.
    active_ = active;
    refresh_enabled_state(parent_ ? parent_->active_in_hierarchy() : true);
}

void SceneObject::refresh_enabled_state(bool parent_active) {
    bool here = parent_active && active_;
    // Index loops: a callback may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        bool want = here && c->enabled_ && !c->destroying_;
        if (want && !c->enabled_called_) {
            // Set before the callback, so a refresh started from inside on_enable does not call it
            // a second time.
            c->enabled_called_ = true;
            c->on_enable();
        } else if (!want && c->enabled_called_) {
            c->enabled_called_ = false;
            c->on_disable();
            // Routines stop here only when the object is inactive; disabling just the component
            // does not reach this call.
            if (!here) scene_.stop_routines(c);
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refresh_enabled_state(here);
}

std::vector<SceneObject*> SceneObject::children() const {
    std::vector<SceneObject*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

int SceneObject::sibling_index() const {
    const auto& list = parent_ ? parent_->children_ : scene_.roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::set_sibling_index(int index) {
    auto& list = parent_ ? parent_->children_ : scene_.roots_;
    int from = sibling_index();
    if (from < 0) return;
    // Clamped to the list: among 4 siblings, -1 becomes 0 and 9 becomes 3.
    if (index < 0) index = 0;
    if (index >= static_cast<int>(list.size())) index = static_cast<int>(list.size()) - 1;
    auto moved = std::move(list[from]);
    // Erasing first makes index the final position: moving A to 2 in A B C D leaves B C D, then
    // gives B C A D.
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(moved));
}

void SceneObject::set_parent(SceneObject* parent, bool keep_world) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->is_descendant_of(this)) return; // would make a cycle
    // Both values must be read before parent_ changes, since they are computed by climbing the old
    // chain.
    glm::mat4 world = transform_.local_to_world();
    bool was_active = active_in_hierarchy();

    auto& from = parent_ ? parent_->children_ : scene_.roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    parent_ = parent;
    auto& to = parent_ ? parent_->children_ : scene_.roots_;
    to.push_back(std::move(self));

    if (keep_world) {
        // Solves parent * local = world: under a parent moved to x = 10, an object at world x = 12
        // gets local x = 2.
        glm::mat4 local = parent_ ? parent_->transform_.world_to_local() * world : world;
        transform_.local_position = glm::vec3(local[3]);
        // The columns are the scaled axes, so their lengths give the scale. A zero length is
        // divided by 1 instead, to avoid NaN.
        glm::vec3 sx(local[0]), sy(local[1]), sz(local[2]);
        glm::vec3 scale(glm::length(sx), glm::length(sy), glm::length(sz));
        transform_.local_scale = scale;
        glm::mat3 rot(sx / (scale.x != 0 ? scale.x : 1.0f), sy / (scale.y != 0 ? scale.y : 1.0f),
                      sz / (scale.z != 0 ? scale.z : 1.0f));
        transform_.local_rotation = glm::normalize(glm::quat_cast(rot));
    }
    if (was_active != active_in_hierarchy())
        refresh_enabled_state(parent_ ? parent_->active_in_hierarchy() : true);
}

SceneObject* SceneObject::find(std::string_view name) const {
    for (const auto& c : children_) {
        // Skips the whole subtree of a child being destroyed, not just the child.
        if (c->destroying_) continue;
        if (c->name_ == name) return c.get();
        if (SceneObject* f = c->find(name)) return f;
    }
    return nullptr;
}

bool SceneObject::is_descendant_of(const SceneObject* ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void SceneObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    // The component is owned and registered before on_create runs, so that callback can already
    // use its owner and find its siblings.
    components_.push_back(std::move(c));
    scene_.register_component(raw);
    raw->on_create();
    // Checked again after on_create, which may have disabled or destroyed the component, or
    // already caused its on_enable.
    if (raw->enabled_ && !raw->destroying_ && active_in_hierarchy() && !raw->enabled_called_) {
        raw->enabled_called_ = true;
        raw->on_enable();
    }
}

void SceneObject::destroy() { scene_.request_destroy(this); }

void SceneObject::mark_destroying() {
    destroying_ = true;
    for (auto& c : components_) {
        c->destroying_ = true;
        scene_.stop_routines(c.get());
    }
    for (auto& ch : children_) ch->mark_destroying();
}

void SceneObject::keep_across_scenes() {
    // Only roots are kept, so a child is detached first, with its world placement preserved.
    if (parent_) set_parent(nullptr, true);
    kept_ = true;
}

} // namespace engine
