// SDL events to the platform touch list and application signals, with synthetic events.
#include "engine/platform/sdl_event_mapper.h"
#include "engine/platform/sdl_window.h"
#include "engine/scene/scene.h"

#include <SDL2/SDL_touch.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::SdlEventMapper;
using engine::TouchPhase;
using Signal = SdlEventMapper::Signal;

// Builds SDL events by hand, passes them to SdlEventMapper, and checks the touches from
// end_frame() and the Signal that handle() returns. The helpers zero an event and fill in just the
// fields the tests need; finger positions are fractions of the window from 0 to 1, while mouse
// positions are in window units, both from the top left. The fixture plays a batch of events as
// one frame and keeps its mapper between frames, so held fingers carry over. The last test takes
// signals on to a scene through apply_window_signal().
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL_TOUCH_MOUSEID as the last argument marks an event that SDL made from a touch; the default of
// 0 stands for an ordinary mouse.
SDL_Event button(Uint32 type, int x, int y, Uint8 which_button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which_button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Leaves the event's button state at zero, so the mapper has to remember from the earlier button
// event whether the mouse is held.
SDL_Event motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// GoogleTest builds a new fixture for each test, so numbering and held fingers start fresh, while
// frames within one test build on each other.
struct Mapper : ::testing::Test {
    SdlEventMapper m;
    void SetUp() override { m.set_window_size(200, 400, 400, 800); } // a 2× high-density screen
    // Handles the events in order, then ends the frame. The touches are copied into a vector, so a
    // result stays usable after later frames. The signals that handle() returns are dropped here.
    std::vector<engine::Touch> frame(std::initializer_list<SDL_Event> events = {}) {
        for (const auto& e : events) m.handle(e);
        auto t = m.end_frame();
        return {t.begin(), t.end()};
    }
};

TEST_F(Mapper, FingerGoesThroughEveryPhaseWithFlippedPixelPositions) {
    auto f = frame({finger(SDL_FINGERDOWN, 11, 0.25f, 0.1f), finger(SDL_FINGERMOTION, 11, 0.3f, 0.1f)});
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].phase, TouchPhase::Began) << "a finger that went down and moved is still beginning";
    EXPECT_EQ(f[0].finger_id, 0);
    // The latest position counts even though the phase is still Began: 0.3 * 400 = 120, and 800 -
    // 0.1 * 800 = 720.
    EXPECT_FLOAT_EQ(f[0].position.x, 120.0f);
    EXPECT_FLOAT_EQ(f[0].position.y, 720.0f); // 10% from the top

    f = frame();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].phase, TouchPhase::Stationary);

    f = frame({finger(SDL_FINGERMOTION, 11, 0.5f, 0.5f)});
    EXPECT_EQ(f[0].phase, TouchPhase::Moved);
    EXPECT_EQ(f[0].position, glm::vec2(200, 400));

    f = frame({finger(SDL_FINGERMOTION, 11, 0.5f, 0.5f)});
    EXPECT_EQ(f[0].phase, TouchPhase::Stationary) << "a motion event to the same place is no move";

    f = frame({finger(SDL_FINGERUP, 11, 0.75f, 0.5f)});
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].phase, TouchPhase::Ended);
    // The lift brings its own position, which is taken over with the Ended phase: 0.75 * 400 =
    // 300.
    EXPECT_EQ(f[0].position, glm::vec2(300, 400));
    // Ended is reported for one frame only; after it both the returned and the published list are
    // empty.
    EXPECT_TRUE(frame().empty());
    EXPECT_EQ(engine::Touches::count(), 0);
}

// Both events arrive before the first end_frame(), so the end is held back for one frame.
// Otherwise a reader of the list would miss the beginning or the whole tap.
TEST_F(Mapper, TapWithinOneFrameBeginsThenEnds) {
    auto f = frame({finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), finger(SDL_FINGERUP, 3, 0.5f, 0.5f)});
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].phase, TouchPhase::Began);
    f = frame();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(frame().empty());
}

TEST_F(Mapper, MouseLeftButtonIsFingerZeroAndSynthesisedEventsCountOnce) {
    // Hovering, the right button and mouse events SDL makes from touches are not touches.
    auto f = frame({motion(10, 10), button(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT),
                    button(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(f.empty());

    f = frame({button(SDL_MOUSEBUTTONDOWN, 50, 100)});
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].finger_id, 0);
    EXPECT_EQ(f[0].position, glm::vec2(100, 600)); // window units × 2, y from the bottom

    // A real touch while the mouse is held, with its mirrored mouse event and a touch made from
    // the mouse: one new finger.
    f = frame({finger(SDL_FINGERDOWN, 99, 0.5f, 0.5f), motion(60, 60, SDL_TOUCH_MOUSEID),
               finger(SDL_FINGERDOWN, 0, 0.1f, 0.1f, SDL_MOUSE_TOUCHID), motion(60, 100)});
    // The mouse and the real touch make two. The event with SDL_MOUSE_TOUCHID would have added a
    // third finger had it counted.
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].phase, TouchPhase::Moved);
    EXPECT_EQ(f[0].position, glm::vec2(120, 600));
    EXPECT_EQ(f[1].finger_id, 1);
    EXPECT_EQ(f[1].phase, TouchPhase::Began);

    // Only the mouse's finger ends; the touch had no event in this frame and is Stationary.
    f = frame({button(SDL_MOUSEBUTTONUP, 60, 100)});
    EXPECT_EQ(f[0].phase, TouchPhase::Ended);
    EXPECT_EQ(f[1].phase, TouchPhase::Stationary);
}

TEST_F(Mapper, FingerNumbersAreTheLowestFreeInTouchDownOrder) {
    frame({finger(SDL_FINGERDOWN, 1000, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 2000, 0.2f, 0.2f)});
    // This frame reports finger 0 as Ended, which frees the number for the next frame.
    frame({finger(SDL_FINGERUP, 1000, 0.1f, 0.1f)});
    auto f = frame({finger(SDL_FINGERDOWN, 3000, 0.3f, 0.3f)});
    // The list keeps touch-down order, so finger 1, the older one, comes before the new finger 0.
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].finger_id, 1);
    EXPECT_EQ(f[1].finger_id, 0) << "the number the lifted finger freed";
    EXPECT_EQ(f[1].phase, TouchPhase::Began);
    // Reported through the platform touch list as well.
    ASSERT_EQ(engine::Touches::count(), 2);
    EXPECT_EQ(engine::Touches::get()[1].finger_id, 0);
}

TEST_F(Mapper, WindowSignalsAndCancelledFingers) {
    struct Case {
        SDL_Event event;
        Signal signal;
        // Kept apart from the signal because the two do not go together in every row: losing focus
        // cancels the held fingers but gives Signal::None.
        bool cancels;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_Event foreground{};
    foreground.type = SDL_APP_DIDENTERFOREGROUND;
    const Case cases[] = {
        {quit, Signal::Quit, false},
        {window(SDL_WINDOWEVENT_CLOSE), Signal::Quit, false},
        {window(SDL_WINDOWEVENT_MINIMIZED), Signal::Pause, true},
        {window(SDL_WINDOWEVENT_RESTORED), Signal::Resume, false},
        {window(SDL_WINDOWEVENT_FOCUS_LOST), Signal::None, true},
        {window(SDL_WINDOWEVENT_SIZE_CHANGED), Signal::Resized, false},
        {background, Signal::Pause, true},
        {foreground, Signal::Resume, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n++);
        // A new mapper per row, since a cancelling row would leave no fingers for the next. Its
        // window size is not set, as only phases are compared.
        SdlEventMapper fresh;
        fresh.handle(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
        // Holds the mouse besides a touch, so that both kinds of finger are seen to be cancelled.
        fresh.handle(button(SDL_MOUSEBUTTONDOWN, 1, 1));
        // Uses up the Began phase, so that fingers which are not cancelled show as Stationary in
        // the frame below.
        fresh.end_frame();
        EXPECT_EQ(fresh.handle(c.event), c.signal);
        auto f = fresh.end_frame();
        ASSERT_EQ(f.size(), 2u);
        for (const auto& t : f) EXPECT_EQ(t.phase, c.cancels ? TouchPhase::Canceled : TouchPhase::Stationary);
        if (c.cancels) {
            // A cancelled finger is gone; its later events are ignored.
            fresh.handle(finger(SDL_FINGERMOTION, 5, 0.7f, 0.7f));
            fresh.handle(finger(SDL_FINGERUP, 5, 0.7f, 0.7f));
            fresh.handle(button(SDL_MOUSEBUTTONUP, 1, 1));
            // Canceled was already reported by the frame above, so nothing is left, and the late
            // motion and lifts bring nothing back.
            EXPECT_TRUE(fresh.end_frame().empty());
        }
    }
}

TEST(WindowSignals, PauseAndResumeReachTheSceneOncePerChange) {
    struct Recorder : engine::Component {
        // Gets one entry per call, so a repeated signal that got through would show up as an extra
        // entry.
        std::vector<bool> pauses;
        void on_application_pause(bool p) override { pauses.push_back(p); }
    };
    engine::Scene scene;
    auto& rec = scene.create_object("Recorder").add_component<Recorder>();
    bool paused = false;
    // Minimising also hides the window: two pause signals, one pause.
    for (Signal s : {Signal::Pause, Signal::Pause, Signal::Resume, Signal::Resume, Signal::None})
        EXPECT_FALSE(engine::apply_window_signal(s, scene, paused));
    EXPECT_EQ(rec.pauses, (std::vector<bool>{true, false}));
    EXPECT_FALSE(scene.quit_requested());
    // Resized is the one signal here for which true is expected; the pause and resume signals
    // above give false.
    EXPECT_TRUE(engine::apply_window_signal(Signal::Resized, scene, paused));
    // Quitting is checked through the scene's own request flag, not through the return value.
    engine::apply_window_signal(Signal::Quit, scene, paused);
    EXPECT_TRUE(scene.quit_requested());
}

} // namespace
