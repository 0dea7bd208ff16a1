// Browser pointer input to the platform touch list: finger numbers, phases per frame, the mouse,
// and the CSS-to-drawing-buffer mapping.
#include "engine/platform/pointer_mapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::PointerMapper;
using engine::Touch;
using engine::TouchPhase;

// Feeds scripted browser pointer events to a PointerMapper and compares the touches that
// end_frame() returns with the expected finger numbers, phases and positions. The table test
// replays frames in order on one mapper per case, so each result rests on the frames before it.
// The other tests cover the coordinate mapping and the limit on held fingers. end_frame() also
// publishes its list through engine::Touches, which all tests share, so each test clears it at its
// end.
constexpr int Mouse = PointerMapper::Mouse;
constexpr TouchPhase B = TouchPhase::Began, M = TouchPhase::Moved, S = TouchPhase::Stationary,
                     E = TouchPhase::Ended, C = TouchPhase::Canceled;

// Leaves the position out, because the table checks only numbers and phases. The defaulted
// comparison is what lets whole vectors be compared with EXPECT_EQ.
struct Seen {
    int id;
    TouchPhase phase;
    bool operator==(const Seen&) const = default;
};

// Turns a list into text so that a failed comparison is readable: {0, B}, {1, S} becomes "0:B 1:S
// ". The phase's numeric value indexes "BMSEC", so the letters must stand in the order of the
// enum's values, counted from zero.
std::string show(const std::vector<Seen>& list) {
    std::string s;
    for (const Seen& t : list) s += std::to_string(t.id) + ":" + "BMSEC"[static_cast<int>(t.phase)] + " ";
    return s;
}

// Each frame: the browser's events before it, then the touch list it must report.
struct Frame {
    std::function<void(PointerMapper&)> events;
    // Order counts. Touches are listed in the order they went down, not by number, so {1, S}, {0,
    // B} is right when a new finger has taken the freed number 0.
    std::vector<Seen> expected;
};

// A lifted finger keeps its number through the frame that reports Ended. With fingers 0 and 1
// down, lifting 0 and pressing another in the same frame gives the new one 2; a finger pressed in
// the frame after that gets 0.
TEST(PointerMapper, FingerNumbersAndPhasesFrameByFrame) {
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    const glm::vec2 a{10, 10}, b{50, 60};
    const Case cases[] = {
        {"a touch held still, moved, held, lifted",
         {{[&](PointerMapper& p) { p.down(7, a); }, {{0, B}}},
          {[](PointerMapper&) {}, {{0, S}}},
          {[&](PointerMapper& p) { p.move(7, b); }, {{0, M}}},
          {[&](PointerMapper& p) { p.move(7, b); }, {{0, S}}},
          {[&](PointerMapper& p) { p.up(7, b); }, {{0, E}}},
          {[](PointerMapper&) {}, {}}}},
        {"a tap inside one frame still begins, then ends",
         {{[&](PointerMapper& p) { p.down(3, a), p.up(3, a); }, {{0, B}}},
          {[](PointerMapper&) {}, {{0, E}}},
          {[](PointerMapper&) {}, {}}}},
        {"browser identifiers become the lowest free numbers, freed ones are reused",
         {{[&](PointerMapper& p) { p.down(41, a), p.down(17, b); }, {{0, B}, {1, B}}},
          {[&](PointerMapper& p) { p.up(41, a); }, {{0, E}, {1, S}}},
          {[&](PointerMapper& p) { p.down(99, a); }, {{1, S}, {0, B}}},
          {[&](PointerMapper& p) { p.move(17, a), p.down(5, b); }, {{1, M}, {0, S}, {2, B}}}}},
        {"a number is not reused before its end was reported",
         {{[&](PointerMapper& p) { p.down(1, a), p.down(2, b); }, {{0, B}, {1, B}}},
          {[&](PointerMapper& p) { p.up(1, a), p.down(3, a); }, {{0, E}, {1, S}, {2, B}}},
          {[&](PointerMapper& p) { p.up(2, b), p.up(3, a), p.down(4, b); }, {{1, E}, {2, E}, {0, B}}}}},
        {"the same browser identifier lifted and pressed again in one frame is a new finger",
         {{[&](PointerMapper& p) { p.down(8, a); }, {{0, B}}},
          {[&](PointerMapper& p) { p.up(8, a), p.down(8, b); }, {{0, E}, {1, B}}},
          {[](PointerMapper&) {}, {{1, S}}}}},
        {"cancelled touches report Canceled once, then leave",
         {{[&](PointerMapper& p) { p.down(1, a), p.down(2, b); }, {{0, B}, {1, B}}},
          {[&](PointerMapper& p) { p.cancel(1), p.move(2, a); }, {{0, C}, {1, M}}},
          {[&](PointerMapper& p) { p.cancel_all(); }, {{1, C}}},
          {[&](PointerMapper& p) { p.down(3, a); }, {{0, B}}}}},
        {"cancel_all leaves a lifted finger Ended",
         {{[&](PointerMapper& p) { p.down(1, a), p.down(2, b); }, {{0, B}, {1, B}}},
          {[&](PointerMapper& p) { p.up(1, a), p.cancel_all(); }, {{0, E}, {1, C}}}}},
        {"the mouse is finger 0 when that is free, else the lowest free",
         {{[&](PointerMapper& p) { p.down(Mouse, a); }, {{0, B}}},
          {[&](PointerMapper& p) { p.move(Mouse, b), p.up(Mouse, b); }, {{0, E}}},
          {[&](PointerMapper& p) { p.down(12, a); }, {{0, B}}},
          {[&](PointerMapper& p) { p.down(Mouse, b); }, {{0, S}, {1, B}}},
          {[&](PointerMapper& p) { p.up(12, a), p.move(Mouse, a); }, {{0, E}, {1, M}}},
          {[&](PointerMapper& p) { p.up(Mouse, a); }, {{1, E}}},
          {[&](PointerMapper& p) { p.down(Mouse, a); }, {{0, B}}}}},
        {"events of fingers that are not down change nothing",
         {{[&](PointerMapper& p) { p.move(5, a), p.up(5, a), p.cancel(5), p.down(6, a), p.down(6, b); }, {{0, B}}},
          {[&](PointerMapper& p) { p.up(9, b); }, {{0, S}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new mapper per case starts the numbering at 0 again and keeps held fingers from
        // leaking into the next case.
        PointerMapper p;
        // View and drawing buffer have the same size, so the scale is 1 and a move from a to b is
        // a real change of position.
        p.set_view(100, 100, 100, 100);
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            c.frames[f].events(p);
            std::vector<Seen> seen;
            // end_frame() also moves the phases on, so it is called exactly once per frame. A
            // second call would use up the Ended that a quick tap holds back for the next frame.
            for (const Touch& t : p.end_frame()) seen.push_back({t.finger_id, t.phase});
            EXPECT_EQ(show(seen), show(c.frames[f].expected)) << "frame " << f;
            // The published list must match the returned one in order as well as in content.
            std::vector<Seen> published;
            for (const Touch& t : engine::Touches::get()) published.push_back({t.finger_id, t.phase});
            EXPECT_EQ(published, seen) << "frame " << f;
        }
    }
    engine::Touches::clear();
}

// The scale is 1170 / 390 = 3 and y is flipped, so (130, 211) becomes x = 390 and y = 2532 - 633 =
// 1899.
TEST(PointerMapper, MapsCssPixelsToTheDrawingBufferWithTheOriginAtTheLowerLeft) {
    PointerMapper p;
    p.set_view(390, 844, 1170, 2532); // a phone at 3×
    p.down(1, {0, 0});
    p.down(2, {390, 844});
    p.down(3, {130, 211});
    auto list = p.end_frame();
    // Stops here on a wrong count, since the lines below index the list.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].position, glm::vec2(0, 2532));
    EXPECT_EQ(list[1].position, glm::vec2(1170, 0));
    EXPECT_EQ(list[2].position, glm::vec2(390, 1899));
    // A resize (a turn to landscape) maps the following events with the new view; a finger that
    // did not move keeps its position and stays Stationary.
    p.set_view(844, 390, 2532, 1170);
    p.move(3, {844, 0});
    list = p.end_frame();
    // The new view is also scaled by 3: 844 * 3 = 2532, and y = 0 at the top becomes the full
    // height, 1170.
    EXPECT_EQ(list[2].position, glm::vec2(2532, 1170));
    EXPECT_EQ(list[2].phase, TouchPhase::Moved);
    EXPECT_EQ(list[0].phase, TouchPhase::Stationary);
    // A view of no size does not divide by zero.
    p.set_view(0, 0, 0, 0);
    p.move(3, {5, 5});
    // Only a finite result is asked for; which position an empty view gives is left open.
    EXPECT_TRUE(std::isfinite(p.end_frame()[2].position.y));
    engine::Touches::clear();
}

TEST(PointerMapper, TakesAtMostMaxTouchesFingers) {
    PointerMapper p;
    // Three more fingers than fit; the extra ones are ignored and do not push out those already
    // held.
    for (int k = 0; k < engine::Touches::MaxTouches + 3; ++k) p.down(100 + k, {1, 1});
    EXPECT_EQ(p.held(), engine::Touches::MaxTouches);
    auto list = p.end_frame();
    ASSERT_EQ(static_cast<int>(list.size()), engine::Touches::MaxTouches);
    for (int k = 0; k < engine::Touches::MaxTouches; ++k) EXPECT_EQ(list[static_cast<std::size_t>(k)].finger_id, k);
    // A freed slot takes the next finger.
    p.up(100, {1, 1});
    // The first call reports the lifted finger as Ended, the second gives a frame in which it is
    // gone.
    p.end_frame();
    p.end_frame();
    p.down(500, {2, 2});
    EXPECT_EQ(p.held(), engine::Touches::MaxTouches);
    // The new finger is last in the list because it went down last, yet it carries 0, the number
    // that pointer 100 gave back.
    EXPECT_EQ(p.end_frame().back().finger_id, 0);
    engine::Touches::clear();
}

} // namespace
