/*
 * Runs small scenes and checks when components are called back, when destruction takes hold, and
 * what happens to the hierarchy, hooks and pending jobs. Recorder turns its callbacks into strings
 * in a vector that SceneLifecycle owns and publishes through g_events, and the tests compare that
 * vector with the whole expected sequence, so a missing, extra or misplaced call fails. JobOwner
 * writes its verdict through a pointer while it is being destroyed, because the component cannot
 * be asked afterwards. The hierarchy test needs no callbacks and reads the objects directly.
 */
#include "engine/jobs/jobs.h"
#include "engine/jobs/native_buffer.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::Scene;
using engine::SceneObject;

// Set only while a SceneLifecycle test runs. Recorder::log dereferences it unchecked, so a
// Recorder must not be used under plain TEST or outlive TearDown; the scenes here are locals of
// the test body and are gone by then.
std::vector<std::string>* g_events = nullptr;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag, int order = 0) : tag_(std::move(tag)), order_(order) {}
    int late_order() const override { return order_; }
    std::function<void(Recorder&)> on_update_fn;

protected:
    void on_create() override { log("create"); }
    void on_enable() override { log("enable"); }
    void on_disable() override { log("disable"); }
    void start() override { log("start"); }
    // The log entry comes before the hook, so whatever on_update_fn causes is recorded after this
    // component's own "update".
    void update() override {
        log("update");
        if (on_update_fn) on_update_fn(*this);
    }
    void late_update() override { log("late"); }
    void on_destroy() override { log("destroy"); }
    void on_application_pause(bool paused) override { log(paused ? "pause" : "resume"); }
    void on_application_quit() override { log("quit"); }

private:
    void log(const char* what) { g_events->push_back(tag_ + ":" + what); }
    std::string tag_;
    int order_;
};

class SceneLifecycle : public ::testing::Test {
protected:
    void SetUp() override { g_events = &events; }
    void TearDown() override { g_events = nullptr; }
    std::vector<std::string> events;
};

TEST_F(SceneLifecycle, OrderOfCallbacksOverTwoFrames) {
    Scene scene;
    SceneObject& o = scene.create_object("o");
    o.add_component<Recorder>("b", 5);
    o.add_component<Recorder>("a", -1);
    // Creating and enabling happen inside add_component, before any frame: b gets both calls
    // before a is even added.
    EXPECT_EQ(events, (std::vector<std::string>{"b:create", "b:enable", "a:create", "a:enable"}));
    events.clear();
    scene.run_frame(0.016f);
    // starts before any update; late updates after every update, in late_order.
    EXPECT_EQ(events,
              (std::vector<std::string>{"b:start", "a:start", "b:update", "a:update", "a:late", "b:late"}));
    events.clear();
    scene.run_frame(0.016f);
    // No "start" this time: it comes once, in the first frame. Updates follow the order of adding
    // (b, a), late updates follow late_order (-1 before 5).
    EXPECT_EQ(events, (std::vector<std::string>{"b:update", "a:update", "a:late", "b:late"}));
}

TEST_F(SceneLifecycle, InactiveObjectIsCreatedButNotEnabledOrStarted) {
    Scene scene;
    SceneObject& parent = scene.create_object("p");
    // Must come before the child gets its component, or the component would be enabled at once.
    // The child itself is never switched off; it is inactive through its parent.
    parent.set_active(false);
    SceneObject& child = scene.create_object("c", &parent);
    child.add_component<Recorder>("c");
    scene.run_frame(0.016f);
    EXPECT_EQ(events, (std::vector<std::string>{"c:create"}));
    EXPECT_FALSE(child.active_in_hierarchy());
    events.clear();
    parent.set_active(true);
    scene.run_frame(0.016f);
    EXPECT_EQ(events, (std::vector<std::string>{"c:enable", "c:start", "c:update", "c:late"}));
    events.clear();
    parent.set_active(false);
    // Disabling is immediate: no frame runs between set_active and this check.
    EXPECT_EQ(events, (std::vector<std::string>{"c:disable"}));
}

TEST_F(SceneLifecycle, DestroyInsideCallbackTakesEffectAtSafePoint) {
    Scene scene;
    SceneObject& a = scene.create_object("a");
    SceneObject& b = scene.create_object("b");
    auto& ra = a.add_component<Recorder>("a");
    b.add_component<Recorder>("b");
    SceneObject* b_ptr = &b;
    // b leaves the scene at the end of this frame while the hook keeps its pointer, so the test
    // runs a single frame.
    ra.on_update_fn = [b_ptr](Recorder&) { b_ptr->destroy(); };
    scene.run_frame(0.016f);
    // b was marked during a's update: it no longer updates, and is destroyed after the late pass.
    EXPECT_EQ(events, (std::vector<std::string>{"a:create", "a:enable", "b:create", "b:enable", "a:start", "b:start",
                                                "a:update", "a:late", "b:disable", "b:destroy"}));
    EXPECT_EQ(scene.find("b"), nullptr);
    EXPECT_EQ(scene.root_count(), 1u);
}

TEST_F(SceneLifecycle, PauseResumeQuitReachEveryComponent) {
    Scene scene;
    scene.create_object("x").add_component<Recorder>("x");
    // Drops the create and enable entries, leaving only what the calls below cause.
    events.clear();
    scene.set_paused(true);
    scene.set_paused(true); // no change, no call
    scene.set_paused(false);
    scene.quit();
    EXPECT_EQ(events, (std::vector<std::string>{"x:pause", "x:resume", "x:quit"}));
    EXPECT_TRUE(scene.quit_requested());
}

TEST_F(SceneLifecycle, ClearContentsKeepsObjectsKeptAcrossScenes) {
    Scene scene;
    SceneObject& keep = scene.create_object("keep");
    keep.keep_across_scenes();
    scene.create_object("gone");
    scene.clear_contents();
    EXPECT_NE(scene.find("keep"), nullptr);
    EXPECT_EQ(scene.find("gone"), nullptr);
}

// Owns a job body and the buffer it fills; reports at its destruction whether the job had run.
class JobOwner : public Component {
public:
    // body_ points at buffer_ inside the same object, so a JobOwner must stay where it was built.
    // buffer_ is declared before body_ and therefore outlives it.
    explicit JobOwner(bool* ran_before_destroy) : ran_(ran_before_destroy), buffer_(100) {
        body_.out = &buffer_;
    }
    void schedule() { handle_ = engine::Jobs::schedule_parallel_for(body_, 100, 16); }
    bool destroy_in_update = false;

protected:
    void update() override {
        schedule(); // left pending on purpose
        if (destroy_in_update) scene_object().destroy();
    }
    // The handle is asked first, so the buffer is not read while a job may still write to it.
    // Element 99 is the last one and holds 99 once the range containing it has run.
    void on_destroy() override { *ran_ = handle_.is_completed() && buffer_[99] == 99; }

private:
    struct Fill final : engine::JobBody {
        engine::NativeBuffer<int>* out = nullptr;
        // Fills the half-open range [begin, end). Each index writes only its own element, so
        // separate ranges can run at the same time.
        void execute(int begin, int end) override {
            for (int i = begin; i < end; ++i) (*out)[i] = i;
        }
    };
    bool* ran_;
    engine::NativeBuffer<int> buffer_;
    Fill body_;
    engine::JobHandle handle_;
};

TEST(SceneJobs, PendingJobsRunBeforeTheirOwnersAreDestroyed) {
    for (bool in_frame : {true, false}) {
        SCOPED_TRACE(in_frame ? "destroyed in its frame" : "destroyed with its scene");
        bool ran = false;
        {
            // The inner block ends the scene's life before ran is read, while ran itself outlives
            // the component that writes to it.
            Scene scene;
            auto& owner = scene.create_object("o").add_component<JobOwner>(&ran);
            if (in_frame) {
                owner.destroy_in_update = true;
                scene.run_frame(0.016f);
                EXPECT_EQ(scene.find("o"), nullptr);
            } else {
                scene.run_frame(0.016f);
                // Schedules again after the frame, so that a job is outstanding when the scene's
                // destructor takes the owner down.
                owner.schedule();
            }
        }
        EXPECT_TRUE(ran);
    }
}

TEST(SceneHierarchy, ReparentKeepsWorldPlacementAndOrder) {
    Scene scene;
    SceneObject& p = scene.create_object("p");
    p.transform().local_position = {10, 0, 0};
    p.transform().local_scale = {2, 2, 2};
    SceneObject& c = scene.create_object("c");
    c.transform().local_position = {4, 2, 0};
    // With true the world placement is kept and the local values are worked out anew: x becomes (4
    // - 10) / 2 = -3, and the local scale must be 0.5 for the world scale to stay 1.
    c.set_parent(&p, true);
    EXPECT_NEAR(c.transform().position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(c.transform().local_position.x, -3.0f, 1e-5f);
    EXPECT_NEAR(c.transform().lossy_scale().x, 1.0f, 1e-5f);
    SceneObject& d = scene.create_object("d", &p);
    EXPECT_EQ(p.child(0), &c);
    EXPECT_EQ(p.child(1), &d);
    d.set_sibling_index(0);
    EXPECT_EQ(p.child(0), &d);
    EXPECT_EQ(scene.find("d"), &d);
    p.set_parent(&d); // would make a cycle: refused
    EXPECT_EQ(p.parent(), nullptr);
}

TEST(SceneHooks, HooksAddedOrRemovedWhileHooksRunWaitForTheNextStage) {
    // A hook that adds a big-capture hook (moving the list) and removes a later one, each frame.
    Scene scene;
    std::vector<std::string> seen;
    std::vector<int> added;
    int later = 0;
    struct Big {
        double pad[8];
    } big{};
    // Captures later by reference because its id is only assigned below; the hook reads it when
    // the frame runs.
    scene.add_hook(Scene::Hook::AfterUpdate, [&] {
        seen.push_back("first");
        added.push_back(scene.add_hook(Scene::Hook::AfterUpdate, [&seen, big] { seen.push_back("added"); (void)big; }, -1));
        scene.remove_hook(later);
    });
    later = scene.add_hook(Scene::Hook::AfterUpdate, [&] { seen.push_back("later"); }, 1);
    scene.add_hook(Scene::Hook::Render, [&] { seen.push_back("render"); });
    scene.run_frame(0.1f);
    // "later" is missing already in the first frame: a hook removed by an earlier one does not run
    // any more in that stage. "added" was registered too late for it.
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "render"}));
    seen.clear();
    scene.run_frame(0.1f);
    // Order -1 puts "added" ahead of "first". It shows once, because the second one, registered
    // during this frame, has to wait again.
    EXPECT_EQ(seen, (std::vector<std::string>{"added", "first", "render"}));
    for (int id : added) scene.remove_hook(id);
}

} // namespace
