/*
 * Feeds scripted touches to MyInput through real scene frames and checks the points it keeps.
 * InputScene supplies the screen, the camera, a button under a canvas and a slime, and its Frame
 * sets the touches, runs the scene and asks the inputs for their points. A point holds its current
 * and last position in world units (W) and in screen pixels (S), so a stroke is the difference of
 * the two. The touch list is shared by the whole process, which is why it is set before a frame
 * runs and cleared when the scene goes.
 */
#include "core/game_event_listener.h"
#include "core/variable_bool.h"
#include "engine/physics/collider.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "input/my_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::TouchPhase;

TEST(MyInputPosition, ThousandthsRoundTripWithHalvesToEven) {
    struct Case {
        float in;
        int stored;
        float out;
    };
    // Halves go to the even neighbour: 0.0025 is 2.5 thousandths and becomes 2, while 0.0035 is
    // 3.5 and becomes 4. Not-a-number is stored as 0, so the integers stay defined.
    const Case cases[] = {{0.0015f, 2, 0.002f}, {0.0025f, 2, 0.002f},    {-0.0015f, -2, -0.002f},
                          {0.0035f, 4, 0.004f}, {1.25f, 1250, 1.25f},    {-3.1416f, -3142, -3.142f},
                          {0.0f, 0, 0.0f},      {std::numeric_limits<float>::quiet_NaN(), 0, 0.0f}};
    for (const Case& c : cases) {
        MyInputPosition p;
        p.SetCurrent({c.in, -c.in});
        EXPECT_EQ(p.C.x, c.stored) << c.in;
        // Comparing the input with itself is false for not-a-number alone, which picks the
        // expected 0. Otherwise y mirrors x, because rounding halves to even is symmetric about
        // zero.
        EXPECT_EQ(p.C.y, c.in == c.in ? -c.stored : 0) << c.in;
        EXPECT_FLOAT_EQ(p.Current().x, c.out) << c.in;
    }
    // The upper limit is the largest float below 2^31, where neighbouring floats are 128 apart:
    // 2147483648 - 128 = 2147483520. The lower limit, -2^31, is itself a float and needs no such
    // step.
    EXPECT_EQ(MyInputPosition::ToThousandths(1e12f), 2147483520);
    EXPECT_EQ(MyInputPosition::ToThousandths(-1e12f), std::numeric_limits<int>::min());

    MyInputPosition p;
    // Initialize fills both positions, so a new point has no stroke; Update then moves the old
    // current position into last.
    p.Initialize({1, 2});
    EXPECT_EQ(p.Last(), p.Current());
    p.Update({3, 4});
    EXPECT_EQ(p.Last(), glm::vec2(1, 2));
    EXPECT_EQ(p.Current(), glm::vec2(3, 4));
}

// A scene for one or more inputs that share a touching variable. Its callbacks capture this, so
// the object must stay where it was built for as long as the scene runs.
struct InputScene {
    VariableBool touching; // before the scene, whose listener points at it
    engine::Scene scene;
    GameCameras* cameras = nullptr;
    engine::SceneObject* button = nullptr;
    engine::SceneObject* slime = nullptr;
    int touchingRaises = 0;
    std::vector<MyInput*> inputs;

    InputScene() {
        engine::Screen::set_size(1000, 2000);
        auto& cam = scene.create_object("Camera_Game");
        cameras = &cam.add_component<GameCameras>();
        cameras->Camera_Game = &cam.add_component<engine::Camera>();
        // The orthographic size is half the visible height, so 20 world units span 2000 pixels and
        // one pixel is 0.01 units. The screen centre (500, 1000) maps to world (0, 0), and the
        // positions expected below follow from this.
        cameras->Camera_Game->orthographic_size = 10.0f;
        cameras->Camera_UI = cameras->Camera_Game;
        auto& canvas = scene.create_object("Canvas");
        canvas.add_component<UiCanvas>();
        // The button gets the canvas as its parent and the slime gets none, which is the
        // difference the detection types are tested on.
        button = &scene.create_object("Button", &canvas);
        slime = &scene.create_object("Slime");
        GameEvent_Listener::Create(scene.create_object("Listener"), &touching, [this] { ++touchingRaises; });
    }
    // Touches outlive the scene, so without this a test's last touches would reach the next one.
    ~InputScene() { engine::Touches::clear(); }

    MyInput& Add(MyInput::DetectionType type) {
        auto& in = scene.create_object("Input").add_component<MyInput>();
        in.cameras = cameras;
        // Screen points left of x = 100 are on the button, the rest on the slime.
        in.pointerQuery = [this](glm::vec2 p) { return p.x < 100 ? button : slime; };
        in.Type = type;
        in.touchIsHappening = &touching;
        inputs.push_back(&in);
        return in;
    }
    void Frame(std::initializer_list<engine::Touch> touches) {
        engine::Touches::set(touches);
        scene.run_frame(1.0f / 60.0f);
        for (MyInput* in : inputs) in->InputPoints(); // the play loop asks every frame
    }
};

// A point is adopted by what lies under its finger when the touch begins, and stays with that
// input wherever the finger goes afterwards.
TEST(MyInput, AdoptionFollowsTheDetectionTypeAtTheFirstContact) {
    InputScene s;
    MyInput& world = s.Add(MyInput::DetectionType::World);
    MyInput& canvas = s.Add(MyInput::DetectionType::Canvas);
    MyInput& any = s.Add(MyInput::DetectionType::Any);
    // Finger 1 starts on the button and slides onto the slime; finger 2 the other way round.
    s.Frame({{1, TouchPhase::Began, {50, 500}}, {2, TouchPhase::Began, {600, 500}}});
    // The fingers have now swapped targets. If adoption were decided anew on each move, the world
    // and canvas inputs would swap their points too.
    s.Frame({{1, TouchPhase::Moved, {700, 500}}, {2, TouchPhase::Moved, {40, 500}}});
    auto ids = [](MyInput& in) {
        std::vector<int> out;
        for (const auto& p : in.InputPoints()) out.push_back(p.fingerID);
        return out;
    };
    EXPECT_EQ(ids(world), std::vector<int>{2});
    EXPECT_EQ(ids(canvas), std::vector<int>{1});
    EXPECT_EQ(ids(any), (std::vector<int>{1, 2}));
    // The world input follows finger 2 to x = 40, although that position is over the button.
    EXPECT_EQ(world.FirstInputPoint()->S.Current(), glm::vec2(40, 500));
    EXPECT_TRUE(s.touching.Value());
    EXPECT_EQ(MyInput::SceneObjectIsInCanvas(s.button), true);
    EXPECT_EQ(MyInput::SceneObjectIsInCanvas(s.slime), false);
    EXPECT_EQ(MyInput::SceneObjectIsInCanvas(nullptr), false);
}

// Follows one finger through its phases, then a second whose touch is cancelled. The point is
// fetched again after each frame, because the scan may change the list it lives in.
TEST(MyInput, PhasesFirstUpdateStationaryEndedAndCanceled) {
    InputScene s;
    MyInput& in = s.Add(MyInput::DetectionType::World);
    s.Frame({{7, TouchPhase::Began, {500, 1000}}});
    const MyInputPoint* p = in.FirstInputPoint();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->TouchPhase(), TouchPhase::Began);
    EXPECT_EQ(p->W.Last(), p->W.Current()); // the first stroke is zero
    EXPECT_EQ(p->W.Current(), glm::vec2(0, 0));

    s.Frame({{7, TouchPhase::Moved, {600, 1100}}});
    p = in.FirstInputPoint();
    EXPECT_EQ(p->TouchPhase(), TouchPhase::Moved);
    // 100 pixels of a 1000 × 2000 screen seen through an orthographic size of 10: 1 world unit.
    EXPECT_FLOAT_EQ(p->W.Current().x, 1.0f);
    EXPECT_FLOAT_EQ(p->W.Current().y, 1.0f);
    EXPECT_FLOAT_EQ(p->WorldPointDistance(), std::sqrt(2.0f));
    // Kept for the next frame: the stroke is (1, 1) in world units, from 100 pixels each way.
    const glm::vec2 stroke = p->W.Current() - p->W.Last();

    s.Frame({{7, TouchPhase::Stationary, {650, 1100}}});
    p = in.FirstInputPoint();
    EXPECT_EQ(p->W.Current() - p->W.Last(), stroke); // unchanged: stationary touches are not updated
    // The stationary touch reported x = 650, but the point keeps the 600 of its last move.
    EXPECT_EQ(p->S.Current(), glm::vec2(600, 1100));

    s.Frame({{7, TouchPhase::Ended, {700, 1100}}});
    // An ended point stays in the list for the frame of its ending, so that users of the list can
    // see the final position and phase. The next scan removes it.
    ASSERT_EQ(in.InputPoints().size(), 1u);
    EXPECT_EQ(in.FirstInputPoint()->TouchPhase(), TouchPhase::Ended);
    // The touch ended 200 pixels right of the centre, 200 × 0.01 = 2 units, so the ending moves
    // the point before marking it.
    EXPECT_FLOAT_EQ(in.FirstInputPoint()->W.Current().x, 2.0f);

    s.Frame({{8, TouchPhase::Began, {500, 1000}}}); // the ended point is gone
    ASSERT_EQ(in.InputPoints().size(), 1u);
    EXPECT_EQ(in.FirstInputPoint()->fingerID, 8);

    // A cancelled touch ends as a lifted one does: one last update marked Ended, then removal.
    s.Frame({{8, TouchPhase::Canceled, {510, 1000}}, {9, TouchPhase::Began, {500, 1000}}});
    ASSERT_EQ(in.InputPoints().size(), 2u);
    EXPECT_EQ(in.FirstInputPoint()->TouchPhase(), TouchPhase::Ended);
    EXPECT_EQ(in.FirstInputPoint()->S.Current(), glm::vec2(510, 1000));
    s.Frame({{9, TouchPhase::Moved, {520, 1000}}});
    ASSERT_EQ(in.InputPoints().size(), 1u);
    EXPECT_EQ(in.FirstInputPoint()->fingerID, 9);
    EXPECT_TRUE(s.touching.Value());
    // Finger 9 disappears without an Ended or Canceled touch. Its point must still go, or touching
    // would stay true with no finger down.
    s.Frame({});
    EXPECT_TRUE(in.InputPoints().empty());
    EXPECT_FALSE(s.touching.Value());
}

// Touches a hostile platform may send. Finger 1 is down at screen (600, 1000), world (1, 0), with
// a stroke of (1, 0) from (500, 1000) when each case's frame arrives.
TEST(MyInput, ReusedNumbersAndNonFinitePositions) {
    // The cases below use these to show that a bad position neither reaches a stored point nor
    // keeps one alive after its touch has ended.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::vector<engine::Touch> frame;
        std::vector<int> ids;     // the points after the frame
        TouchPhase phase;         // of point 1
        glm::vec2 world, last;    // of point 1
    };
    // The fresh start at (900, 1800) lies 400 and 800 pixels from the centre, so both positions
    // are (4, 8) and the stroke is zero. An ignored move leaves the old stroke from (0, 0) to (1,
    // 0) in place, while an ending at a bad position makes last equal to current, (1, 0) for both.
    const Case cases[] = {
        {"a Began under a number in use starts afresh",
         {{1, TouchPhase::Began, {900, 1800}}}, {1}, TouchPhase::Began, {4, 8}, {4, 8}},
        {"a Began under a number in use on the interface drops the point",
         {{1, TouchPhase::Began, {50, 1000}}}, {}, TouchPhase::Began, {}, {}},
        {"a moved touch at not-a-number is ignored",
         {{1, TouchPhase::Moved, {nan, 1000}}}, {1}, TouchPhase::Moved, {1, 0}, {0, 0}},
        {"a moved touch at infinity is ignored",
         {{1, TouchPhase::Moved, {600, -inf}}}, {1}, TouchPhase::Moved, {1, 0}, {0, 0}},
        {"new touches at non-finite positions make no point",
         {{1, TouchPhase::Stationary, {600, 1000}}, {2, TouchPhase::Began, {nan, nan}},
          {3, TouchPhase::Began, {inf, 500}}},
         {1}, TouchPhase::Moved, {1, 0}, {0, 0}},
        {"an ending at a non-finite position ends the point where it was",
         {{1, TouchPhase::Ended, {inf, nan}}}, {1}, TouchPhase::Ended, {1, 0}, {1, 0}},
        {"a cancelled touch at a non-finite position ends too",
         {{1, TouchPhase::Canceled, {nan, 0}}}, {1}, TouchPhase::Ended, {1, 0}, {1, 0}},
    };
    for (const Case& c : cases) {
        InputScene s;
        MyInput& in = s.Add(MyInput::DetectionType::World);
        s.Frame({{1, TouchPhase::Began, {500, 1000}}});
        s.Frame({{1, TouchPhase::Moved, {600, 1000}}});
        // Frame takes an initializer list, which a vector cannot become, so the touches are set
        // through a span and the loop over InputPoints below does the asking.
        engine::Touches::set(std::span<const engine::Touch>(c.frame.data(), c.frame.size()));
        s.scene.run_frame(1.0f / 60.0f);
        std::vector<int> ids;
        for (const MyInputPoint& p : in.InputPoints()) ids.push_back(p.fingerID);
        EXPECT_EQ(ids, c.ids) << c.name;
        // The case that drops the point has nothing to compare here; its empty list of numbers has
        // already been checked.
        if (const MyInputPoint* p = in.GetInput_Point(1)) {
            EXPECT_EQ(p->TouchPhase(), c.phase) << c.name;
            EXPECT_EQ(p->W.Current(), c.world) << c.name;
            EXPECT_EQ(p->W.Last(), c.last) << c.name;
            EXPECT_TRUE(std::isfinite(p->S.Current().x) && std::isfinite(p->S.Current().y)) << c.name;
        }
    }
}

TEST(MyInput, OneScanPerFrameAndPauseEmptiesTheList) {
    InputScene s;
    MyInput& in = s.Add(MyInput::DetectionType::World);
    engine::Touches::set({{1, TouchPhase::Began, {500, 1000}}});
    s.scene.run_frame(1.0f / 60.0f);
    const auto* first = &in.InputPoints();
    // The touches change but no frame runs, so the calls that follow must give the points of the
    // earlier scan. They are picked up after the next run_frame.
    engine::Touches::set({{1, TouchPhase::Moved, {900, 1000}}, {2, TouchPhase::Began, {500, 500}}});
    EXPECT_EQ(&in.InputPoints(), first);
    EXPECT_EQ(in.InputPoints().size(), 1u); // same frame: no second scan
    EXPECT_EQ(s.touchingRaises, 1);         // the variable is set, and its listeners told, once per update
    EXPECT_TRUE(s.touching.Value());
    EXPECT_EQ(in.LastInputPoint()->S.Current(), glm::vec2(500, 1000));
    s.scene.run_frame(1.0f / 60.0f);
    EXPECT_EQ(in.InputPoints().size(), 2u);
    s.scene.set_paused(true);
    // Reads the field and not InputPoints(), so the check sees the list as pausing left it,
    // without a call that might scan the touches still set.
    EXPECT_TRUE(in.inputPoints.empty());
}

TEST(MyInput, RayCastAgainstCollidersGivesTheWorldPoint) {
    InputScene s;
    MyInput& in = s.Add(MyInput::DetectionType::World);
    auto& plane = s.scene.create_object("Plane");
    plane.transform().local_position = glm::vec3(0, 0, 3);
    // The plane reaches from -2 to 2 in x and y around the origin, at depth 3.
    plane.add_component<engine::PlaneCollider>().size = glm::vec2(4, 4);
    s.Frame({{1, TouchPhase::Began, {600, 1000}}}); // world (1, 0): on the plane
    EXPECT_FLOAT_EQ(in.worldPosition.z, 3.0f);
    EXPECT_FLOAT_EQ(in.FirstInputPoint()->W.Current().x, 1.0f);
    // A miss falls back to the camera's own conversion and puts z at 0, so the ray of the next
    // frame starts in front of the plane at depth 3 and can hit it again.
    s.Frame({{1, TouchPhase::Moved, {900, 1000}}}); // world (4, 0): off the plane
    EXPECT_NEAR(in.worldPosition.x, 4.0f, 1e-5f);
    EXPECT_EQ(in.worldPosition.z, 0.0f);
    // The next ray starts at the last hit's depth, so a plane nearer than it is missed.
    s.Frame({{1, TouchPhase::Moved, {600, 1000}}});
    EXPECT_FLOAT_EQ(in.worldPosition.z, 3.0f);
    plane.transform().local_position = glm::vec3(0, 0, 1);
    // World x is 1.1, still within the plane's width, so the miss comes from the depth alone: the
    // ray starts at 3 and the plane is now at 1.
    s.Frame({{1, TouchPhase::Moved, {610, 1000}}});
    EXPECT_EQ(in.worldPosition.z, 0.0f);
}

} // namespace
