/*
 * Checks how a GameState_Manager moves between states and how listeners and activators follow.
 * Entering a state through its manager sends Exit to the other states, then Complete to every
 * managed state in list order, then Enter to the new one. The fixture records these messages as
 * text, so the tests compare whole sequences, including those where a callback enters a state or
 * changes the listener list. The states live in the asset database and can outlast a scene, so
 * tests also check that no manager pointer stays behind. The last test covers Multicast, which
 * calls in the order of adding.
 */
#include "core/game_state.h"
#include "core/game_state_activators.h"
#include "core/game_state_listener.h"
#include "core/game_state_listener_multiple.h"
#include "core/game_state_manager.h"
#include "core/multicast.h"
#include "core/variable_bool.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "core/analytics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// There is no default case, so a compiler with switch warnings can point out an enumerator added
// later. The final return covers values outside the enumeration.
const char* type_name(GameState::EventType t) {
    switch (t) {
    case GameState::EventType::Enter:
        return "Enter";
    case GameState::EventType::Exit:
        return "Exit";
    case GameState::EventType::GameStateManagerComplete:
        return "Complete";
    }
    return "?";
}

// A manager over A, B, C (default A) and one recording listener per state.
struct States : ::testing::Test {
    // Declared first because the state references below are initialised from it. It is also
    // destroyed after the scene, so managers and listeners go before the states they point to.
    engine::AssetDatabase db;
    engine::Scene scene;
    GameState& a = db.add<GameState>("A");
    GameState& b = db.add<GameState>("B");
    GameState& c = db.add<GameState>("C");
    std::vector<std::string> heard;

    // The list order A, B, C is the order in which Exit and Complete go out. The default state is
    // not entered here but by running frames.
    GameState_Manager& make_manager(bool logEvents = false) {
        return scene.create_object("Manager").add_component<GameState_Manager>(
            std::vector<GameState*>{&a, &b, &c}, &a, logEvents);
    }
    // Each message is stored as listener, state and event type, for example LA:A:Enter. The name
    // is captured by value, as the callback outlives this call.
    GameState_Listener* listen(GameState* s, const std::string& who) {
        return GameState_Listener::Create(
            scene.create_object(who), s, [this, who](GameState* st, GameState::EventType t) {
                heard.push_back(who + ":" + (st ? st->name : "?") + ":" + type_name(t));
            });
    }
    void listen_all() {
        for (GameState* s : {&a, &b, &c})
            listen(s, "L" + s->name);
    }
};

TEST_F(States, DefaultStateIsEnteredOnTheManagersSecondFrame) {
    GameState_Manager& m = make_manager();
    listen_all();
    scene.run_frame(0.016f);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(m.Initialized);
    scene.run_frame(0.016f);
    EXPECT_TRUE(m.Initialized);
    EXPECT_TRUE(a.IsActive());
    EXPECT_EQ(m.currentState, &a);
    // B and C get Exit although they were never active. A gets none because it is the state being
    // entered.
    EXPECT_EQ(heard, (std::vector<std::string>{"LB:B:Exit", "LC:C:Exit", "LA:A:Complete", "LB:B:Complete",
                                               "LC:C:Complete", "LA:A:Enter"}));
    heard.clear();
    scene.run_frame(0.016f);
    EXPECT_TRUE(heard.empty()); // entered once
}

TEST_F(States, TransitionProtocol) {
    struct Case {
        const char* what;
        GameState* enter;
        std::vector<std::string> expected;
    } cases[] = {
        {"B while A is current: A and the inactive C exit, B hears Complete before Enter",
         &b,
         {"LA:A:Exit", "LC:C:Exit", "LA:A:Complete", "LB:B:Complete", "LC:C:Complete", "LB:B:Enter"}},
        {"re-entering the current state: no Exit, Complete to all, Enter again",
         &a,
         {"LA:A:Complete", "LB:B:Complete", "LC:C:Complete", "LA:A:Enter"}},
    };
    for (const auto& cs : cases) {
        engine::Scene fresh;
        fresh.make_current();
        // The states belong to the fixture and outlive each case's scene, so the flags left by the
        // previous case must be cleared. The first case, for instance, leaves B active.
        a.active = b.active = c.active = false;
        auto& m = fresh.create_object("Manager").add_component<GameState_Manager>(
            std::vector<GameState*>{&a, &b, &c}, &a);
        for (GameState* s : {&a, &b, &c})
            GameState_Listener::Create(
                fresh.create_object("L" + s->name), s, [this, s](GameState* st, GameState::EventType t) {
                    heard.push_back("L" + s->name + ":" + st->name + ":" + type_name(t));
                });
        // Makes A current without running frames. Its messages are then cleared, so only the
        // transition under test is compared.
        a.Enter();
        heard.clear();
        cs.enter->Enter();
        EXPECT_EQ(heard, cs.expected) << cs.what;
        EXPECT_EQ(m.currentState, cs.enter) << cs.what;
        for (GameState* s : {&a, &b, &c})
            EXPECT_EQ(s->IsActive(), s == cs.enter) << cs.what << " " << s->name;
        heard.clear();
    }
}

TEST_F(States, ListenersOfAStateAreCalledLastRegisteredFirstAndMayLeaveDuringDelivery) {
    make_manager();
    listen(&a, "L1");
    GameState_Listener* l2 = nullptr;
    // The callback leaves out the state's name, so its entries have two parts where the others
    // have three.
    l2 = GameState_Listener::Create(scene.create_object("L2"), &a, [&](GameState*, GameState::EventType t) {
        heard.push_back(std::string("L2:") + type_name(t));
        if (t == GameState::EventType::Enter) {
            // Leaving during Enter must not make the walk skip L1, which still has its turn. Late
            // joins in the same delivery and is not called by it.
            a.UnregisterListener(l2);
            listen(&a, "Late");
        }
    });
    listen(&a, "L3");
    a.Enter();
    EXPECT_EQ(heard, (std::vector<std::string>{"L3:A:Complete", "L2:Complete", "L1:A:Complete", "L3:A:Enter",
                                               "L2:Enter", "L1:A:Enter"}));
}

TEST_F(States, EnteringAStateFromAResponseNestsDepthFirst) {
    GameState& x = db.add<GameState>("X");
    GameState& y = db.add<GameState>("Y");
    make_manager();
    // X and Y get a manager of their own, so entering Y from B's callback does not make B exit.
    scene.create_object("Other").add_component<GameState_Manager>(std::vector<GameState*>{&x, &y}, &x);
    // Registered before LB and therefore called after it: LB has recorded B's Enter by the time
    // this callback enters Y, whose messages then follow.
    GameState_Listener::Create(scene.create_object("Chain"), &b, [&](GameState*, GameState::EventType t) {
        if (t == GameState::EventType::Enter)
            y.Enter();
    });
    listen(&b, "LB");
    listen(&y, "LY");
    b.Enter();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"LB:B:Complete", "LB:B:Enter", "LY:Y:Complete", "LY:Y:Enter"}));
    EXPECT_TRUE(y.IsActive());
    // No frame has run, so the second manager has not entered its default state.
    EXPECT_FALSE(x.IsActive());
}

TEST_F(States, ManagerLogsStateChangesWhenAskedAndReportsABadDefault) {
    Analytics_Recorder analytics;
    make_manager(true);
    a.Enter();
    // Entering the current state again is no change, so three calls to Enter leave only two
    // analytics entries.
    a.Enter();
    b.Enter();
    EXPECT_EQ(analytics.names(), (std::vector<std::string>{"A", "B"}));

    GameState& stranger = db.add<GameState>("Stranger");
    engine::LogCapture log;
    auto& root = scene.create_object("Screens");
    auto& o = scene.create_object("Nav", &root);
    // The default state is not in the manager's list. That is reported when the component is
    // added, without waiting for a frame.
    o.add_component<GameState_Manager>(std::vector<GameState*>{&c}, &stranger);
    EXPECT_EQ(log.errors(), (std::vector<std::string>{
                                "MISSING SOMETHING <color=magenta>Default State</color> Screens/Nav"}));
}

TEST_F(States, MissingReferencesAreReportedAndNothingCrashes) {
    engine::LogCapture log;
    GameState_Listener::Create(scene.create_object("NoState"), nullptr, {});
    auto& multi = scene.create_object("Multi");
    GameState_Listener_Multiple::Create(multi, {}, {});
    // The list with a null entry yields two lines, the second worded like the one a single
    // listener gives for a null state.
    GameState_Listener_Multiple::Create(multi, {&a, nullptr}, {});
    EXPECT_EQ(log.errors(),
              (std::vector<std::string>{"GAME STATE IS NULL NoState", "MISSING SOMETHING Multi",
                                        "MISSING SOMETHING Multi", "GAME STATE IS NULL Multi"}));
    // Drops the four earlier lines, so the next comparison sees only what entering A reports.
    log.clear();
    // A state entered before any manager owns it still tells its listeners.
    listen(&a, "LA");
    a.Enter();
    EXPECT_EQ(log.errors(), (std::vector<std::string>{
                                "MISSING SOMETHING <color=magenta>GameState_Manager</color> GS - A"}));
    // Without a manager there is no Exit and no Complete round, only Enter for the state itself.
    EXPECT_EQ(heard, (std::vector<std::string>{"LA:A:Enter"}));
}

// The states survive the inner scene, so a manager pointer left in them would dangle once the
// block ends.
TEST_F(States, ManagerDestroyedWithItsSceneLeavesNoPointerInItsStates) {
    {
        engine::Scene other;
        other.create_object("M").add_component<GameState_Manager>(std::vector<GameState*>{&a, &b}, &a);
        EXPECT_NE(a.manager, nullptr);
    }
    EXPECT_EQ(a.manager, nullptr);
    EXPECT_EQ(b.manager, nullptr);
}

TEST_F(States, CompareToAndLogName) {
    auto& plain = db.add<GameEvent>("Z");
    EXPECT_LT(a.CompareTo(&b), 0);
    EXPECT_GT(c.CompareTo(&a), 0);
    EXPECT_EQ(a.CompareTo(&a), 0);
    // Null and an event that is not a GameState both compare as equal instead of failing.
    EXPECT_EQ(a.CompareTo(nullptr), 0);
    EXPECT_EQ(a.CompareTo(&plain), 0);
    EXPECT_EQ(b.LogName(), "GS - B");
    auto& m =
        scene.create_object("M").add_component<GameState_Manager>(std::vector<GameState*>{&c, &a, &b}, &a);
    m.Alphabetize();
    // The manager was given C, A, B, so this order can only come from the sort by name.
    EXPECT_EQ(m.gameStates, (std::vector<GameState*>{&a, &b, &c}));
}

TEST_F(States, MultipleListenerRespondsAtStartAndOnEveryEvent) {
    make_manager();
    int calls = 0;
    auto* multi =
        GameState_Listener_Multiple::Create(scene.create_object("Multi"), {&b, &c}, [&] { ++calls; });
    EXPECT_EQ(multi->stateListeners().size(), 2u);
    // The manager enters its default state on the second frame, so this one brings only the
    // listener's own start call.
    scene.run_frame(0.016f);
    EXPECT_EQ(calls, 1); // its start
    EXPECT_FALSE(multi->IsActive());
    scene.run_frame(0.016f); // the default A: B and C each hear Exit and Complete
    EXPECT_EQ(calls, 5);
    EXPECT_FALSE(multi->IsActive());
    c.Enter(); // B: Exit, Complete; C: Complete, Enter
    EXPECT_EQ(calls, 9);
    EXPECT_TRUE(multi->IsActive());
    // Destroying the component alone takes its per-state listeners along.
    multi->destroy();
    scene.run_frame(0.016f);
    EXPECT_TRUE(b.listeners.empty());
    EXPECT_TRUE(c.listeners.empty());
    // Entering A would send Exit and Complete to B and C, so an unchanged count shows that their
    // listeners are really gone.
    a.Enter();
    EXPECT_EQ(calls, 9);
}

TEST_F(States, ActivatorsFollowTheirStatesAlsoWhileHidden) {
    make_manager();
    auto& onOff = scene.create_object("OnOff");
    onOff.add_component<GameState_ActivatorOnOff>(&b);
    auto& showWhenAnyBC = scene.create_object("Any");
    showWhenAnyBC.add_component<GameState_ActivatorOnOff_Multiple>(
        std::vector<GameState*>{&b, &c}, GameState_ActivatorOnOff_Multiple::ActivationType::Activate);
    auto& showWhenNoneBC = scene.create_object("None");
    // Same states as the object above but the opposite rule: it hides while B or C is active and
    // shows otherwise.
    showWhenNoneBC.add_component<GameState_ActivatorOnOff_Multiple>(
        std::vector<GameState*>{&b, &c}, GameState_ActivatorOnOff_Multiple::ActivationType::Deactivate);
    auto& flag = db.add<VariableBool>("Flag");
    scene.create_object("Bool").add_component<GameState_Bool_Multiple>(&flag,
                                                                       std::vector<GameState*>{&b, &c});

    // One frame only, so the default state A has not been entered yet and no state is active.
    scene.run_frame(0.016f); // starts: every state inactive
    EXPECT_FALSE(onOff.active_self());
    EXPECT_FALSE(showWhenAnyBC.active_self());
    EXPECT_TRUE(showWhenNoneBC.active_self());
    EXPECT_FALSE(flag.Value());

    b.Enter(); // the hidden objects hear it and show themselves again
    EXPECT_TRUE(onOff.active_self());
    EXPECT_TRUE(showWhenAnyBC.active_self());
    EXPECT_FALSE(showWhenNoneBC.active_self());
    EXPECT_TRUE(flag.Value());

    // Goes back to a state that none of the activators watch, so each must react to B's leaving.
    a.Enter();
    EXPECT_FALSE(onOff.active_self());
    EXPECT_FALSE(showWhenAnyBC.active_self());
    EXPECT_TRUE(showWhenNoneBC.active_self());
    EXPECT_FALSE(flag.Value());
}

// Keeps every image it is given, so the last element is what the button shows now. The pointers
// are only compared, which lets plain events stand in for sprites.
struct ImageProbe final : Button_Image_Target {
    std::vector<const engine::Asset*> shown;
    void SetImage(const engine::Asset* sprite) override { shown.push_back(sprite); }
};

TEST_F(States, ButtonImageShowsTheActiveOrInactiveImage) {
    make_manager();
    auto& on = db.add<GameEvent>("OnSprite");
    auto& off = db.add<GameEvent>("OffSprite");
    ImageProbe button;
    scene.create_object("Tab").add_component<GameState_Button_Image>(&button, &b, &on, &off);
    scene.run_frame(0.016f);
    // Fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(button.shown.empty());
    EXPECT_EQ(button.shown.back(), &off);
    b.Enter();
    EXPECT_EQ(button.shown.back(), &on);
    // Neither B nor the default state: the inactive image belongs to every state other than B.
    c.Enter();
    EXPECT_EQ(button.shown.back(), &off);
}

TEST(MulticastCallback, AddingAndRemovingDuringACall) {
    Multicast<int> m;
    std::vector<std::string> calls;
    // Declared ahead of the callbacks, which capture them by reference and read them when called,
    // after add has filled them in.
    Multicast<int>::Handle first = 0, third = 0;
    first = m.add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // The callback goes on using its captures after removing itself, so it must stay alive
        // until it returns.
        m.remove(first);
        m.add([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    m.add([&](int v) {
        calls.push_back("second " + std::to_string(v));
        // Third is removed before its turn in the first call and so never runs. The second call
        // removes the same handle again, which must do no harm.
        m.remove(third);
    });
    third = m.add([&](int v) { calls.push_back("third " + std::to_string(v)); });
    m(1);
    m(2);
    // The callback added during the first call waits for the second, where it comes after the
    // older one.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "second 2", "added 2"}));
    m.clear();
    // With no callbacks left the object converts to false, so a caller can test whether there is
    // anything to call.
    EXPECT_FALSE(static_cast<bool>(m));
}

} // namespace
