#pragma once
// Behaviour attached to a scene object, with its lifecycle:
//   on_create   when added (also on an inactive object)
//   on_enable   when it becomes enabled and its object active in the hierarchy; on_disable on the way back
//   start       once, before its first update
//   update      every frame while enabled and active
//   late_update after every update of the frame, in ascending late_order()
//   on_destroy  when destroyed (at the frame's safe point, or with its scene)
// Application pause, resume and quit reach every component of the scene.
#include <string>

namespace engine {

class SceneObject;
class Scene;
class Transform;
class Routine;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& scene_object() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Enabled and on an object active in the hierarchy, and not being destroyed.
    bool is_active_and_enabled() const;

    // Starts a routine that lives as long as this component (stopped when it is destroyed
    // or its object becomes inactive).
    void start_routine(Routine routine);
    void stop_all_routines();

    // Requests destruction of this component at the frame's safe point.
    void destroy();

    // Order among after-all-updates work (lower first; equal orders keep creation order).
    virtual int late_order() const { return 0; }

protected:
    Component() = default;

    virtual void on_create() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void on_destroy() {}
    virtual void on_application_pause(bool /*paused*/) {}
    virtual void on_application_quit() {}

    // Whether this component takes part in update / late_update at all (saves dispatch).
    virtual bool wants_update() const { return true; }
    virtual bool wants_late_update() const { return true; }

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool enabled_called_ = false; // on_enable delivered and not yet matched by on_disable
    bool destroying_ = false;
    bool destroyed_ = false;
    unsigned long long serial_ = 0;
};

} // namespace engine
