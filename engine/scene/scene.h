#pragma once
// The scene: owns the root objects and runs whole frames.
//
// A frame: components' start → updates → after-update hooks (tweens, animators) →
// after-all-updates in late_order → routines that are due → render hooks →
// end-of-frame routines → pending jobs completed → deferred destroys.
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_service.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FrameTime {
    double time = 0.0;          // seconds since start, up to the start of this frame
    float delta_time = 0.0f;    // duration of the last frame
    std::int64_t frame_count = 0; // frames started so far (the current frame's number)
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene game code reaches through Time and lookups; the newest scene by default.
    static Scene* current();
    void make_current();

    SceneObject& create_object(std::string name, SceneObject* parent = nullptr);
    std::vector<SceneObject*> roots() const;
    std::size_t root_count() const { return roots_.size(); }

    // Depth-first search over every object by name (first root first).
    SceneObject* find(std::string_view name) const;

    template <typename T>
    T* find_component(bool include_inactive = false) const {
        for (const auto& r : roots_)
            if (!r->destroying_)
                if (auto* t = r->get_component_in_children<T>(include_inactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> find_components(bool include_inactive = false) const {
        std::vector<T*> out;
        for (const auto& r : roots_)
            if (!r->destroying_) r->get_components_in_children<T>(out, include_inactive);
        return out;
    }

    // Runs one whole frame that lasted dt seconds.
    void run_frame(float dt);
    const FrameTime& time() const { return time_; }

    enum class Hook { AfterUpdate, Render };
    using HookId = int;
    // Hooks of a stage run in ascending order, equal orders in the order they were added. A hook
    // added while hooks run first runs at the next stage; one removed then does not run again.
    HookId add_hook(Hook stage, std::function<void()> fn, int order = 0);
    void remove_hook(HookId id);

    // The scene's service of type T (constructed from the scene on first use).
    template <typename T>
    T& service() {
        if (T* t = find_service<T>()) return *t;
        auto s = std::make_unique<T>(*this);
        T& ref = *s;
        services_.push_back(std::move(s));
        return ref;
    }
    template <typename T>
    T* find_service() const {
        for (const auto& s : services_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    void set_paused(bool paused); // application to the background (true) or back (false)
    bool paused() const { return paused_; }
    void quit();
    bool quit_requested() const { return quit_requested_; }
    // True while the scene's destructor destroys its objects.
    bool tearing_down() const { return tearing_down_; }

    // Destroys every root object not kept across scenes (at once, after the current frame's
    // destroys); used to replace the scene's contents.
    void clear_contents();

    // Destroys what was requested; normally at the frame's safe point.
    void flush_destroyed();

private:
    friend class SceneObject;
    friend class Component;

    struct RoutineEntry {
        Component* owner = nullptr;
        Routine routine;
        double resume_time = 0.0;
        std::int64_t resume_frame = 0;
    };

    void register_component(Component* c);
    void request_destroy(SceneObject* o);
    void request_destroy(Component* c);
    void start_routine(Component& owner, Routine routine);
    void stop_routines(const Component* owner);
    void schedule_routine(RoutineEntry& e);
    void run_routines(bool end_of_frame);
    void destroy_component_now(Component* c);
    void destroy_object_now(SceneObject* o);
    void call_on_all(const std::function<void(Component&)>& fn);
    void run_hooks(Hook stage);

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> components_; // creation order; nullptr where destroyed
    std::vector<Component*> late_sorted_;
    bool late_dirty_ = true;
    bool holes_ = false; // destroyed components left null in components_ or late_sorted_
    std::vector<SceneObject*> destroy_objects_;
    std::vector<Component*> destroy_components_;
    std::vector<RoutineEntry> routines_;
    std::vector<RoutineEntry> routines_pending_;
    bool running_routines_ = false;
    struct HookEntry {
        HookId id;
        Hook stage;
        std::function<void()> fn;
        int order = 0;
        bool removed = false;
    };
    void insert_hook(HookEntry entry);
    std::vector<HookEntry> hooks_;
    std::vector<HookEntry> hooks_added_; // added while hooks run
    bool running_hooks_ = false;
    std::vector<std::unique_ptr<SceneService>> services_;
    HookId next_hook_ = 1;
    FrameTime time_;
    unsigned long long next_serial_ = 1;
    bool paused_ = false;
    bool quit_requested_ = false;
    bool tearing_down_ = false;
};

// Time of the current scene.
struct Time {
    static double time();
    static float delta_time();
    static std::int64_t frame_count();
};

} // namespace engine
