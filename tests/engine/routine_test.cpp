/*
 * Checks when coroutine routines resume and when they stop, by letting one record the frame number
 * at each step while the scene runs frames of 0.05 s.
 */
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Host : public engine::Component {};

// marks is held by reference across suspensions, so the vector must outlive every resume.
engine::Routine counter(std::vector<long long>& marks) {
    marks.push_back(engine::Time::frame_count());
    co_await engine::WaitFrames{2};
    marks.push_back(engine::Time::frame_count());
    co_await engine::WaitSeconds{0.1f};
    marks.push_back(engine::Time::frame_count());
    co_await engine::WaitEndOfFrame{};
    // Negated to tell the end of frame 5 from its earlier mark.
    marks.push_back(-engine::Time::frame_count());
}

TEST(Routines, WaitFramesSecondsAndEndOfFrame) {
    engine::Scene scene;
    auto& host = scene.create_object("h").add_component<Host>();
    std::vector<long long> marks;
    scene.run_frame(0.05f); // frame 1
    host.start_routine(counter(marks));
    for (int i = 0; i < 8; ++i) scene.run_frame(0.05f);
    // started in frame 1, two frames later frame 3; 0.1 s later (time 0.1 at frame 3 → 0.2 at frame 5);
    // end of the same frame.
    EXPECT_EQ(marks, (std::vector<long long>{1, 3, 5, -5}));
}

TEST(Routines, StopWithTheirObject) {
    engine::Scene scene;
    auto& o = scene.create_object("h");
    auto& host = o.add_component<Host>();
    std::vector<long long> marks;
    host.start_routine(counter(marks));
    o.destroy();
    for (int i = 0; i < 6; ++i) scene.run_frame(0.05f);
    // start_routine runs the body up to its first co_await at once, hence the 0 before any frame
    // has run.
    EXPECT_EQ(marks, (std::vector<long long>{0}));
}

TEST(Routines, StopWhenObjectBecomesInactive) {
    engine::Scene scene;
    auto& o = scene.create_object("h");
    auto& host = o.add_component<Host>();
    std::vector<long long> marks;
    host.start_routine(counter(marks));
    scene.run_frame(0.05f);
    o.set_active(false);
    for (int i = 0; i < 6; ++i) scene.run_frame(0.05f);
    // Only frame 1 ran before the object went inactive; the second mark was due in frame 2.
    EXPECT_EQ(marks.size(), 1u);
}

} // namespace
