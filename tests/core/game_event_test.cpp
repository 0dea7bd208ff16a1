/*
 * Pins down how a GameEvent delivers a raise to its listeners and what happens when listeners,
 * their objects or the event itself go away. Most tests build events in an asset database and
 * listeners on scene objects, then compare the names the callbacks recorded with an exact
 * sequence. Objects are destroyed in two steps: destroy() only marks them, and the next run_frame
 * removes them together with their registrations. The last tests cover loading events from text
 * and the rules for analytics names.
 */
#include "core/game_event.h"
#include "core/game_event_listener.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "core/analytics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Events : ::testing::Test {
    engine::AssetDatabase db; // outlives the scene, like the game's assets
    engine::Scene scene;
    std::vector<std::string> heard;

    // The name is captured by value because the callback outlives this call. A null event is
    // allowed and gives a listener without a subscription.
    GameEvent_Listener* listen(GameEvent* e, const std::string& who, engine::SceneObject* on = nullptr) {
        engine::SceneObject& o = on ? *on : scene.create_object(who);
        return GameEvent_Listener::Create(o, e, [this, who] { heard.push_back(who); });
    }
};

// L2 raises the inner event from its own callback, so I2 and I1 finish before L2 continues, and L1
// waits until L2 has returned.
TEST_F(Events, RaiseCallsLastRegisteredFirstAndNestsDepthFirst) {
    auto& outer = db.add<GameEvent>("Outer");
    auto& inner = db.add<GameEvent>("Inner");
    listen(&outer, "L1");
    GameEvent_Listener::Create(scene.create_object("L2"), &outer, [&] {
        heard.push_back("L2");
        inner.Raise();
        heard.push_back("L2 after inner");
    });
    listen(&outer, "L3");
    listen(&inner, "I1");
    listen(&inner, "I2");
    outer.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"L3", "L2", "I2", "I1", "L2 after inner", "L1"}));
}

TEST_F(Events, ListenerMayUnregisterItselfOrAddOthersDuringARaise) {
    auto& e = db.add<GameEvent>("E");
    listen(&e, "L1");
    // Declared before the callback, which captures it by reference, because Create returns the
    // pointer only after the callback has been built.
    GameEvent_Listener* l2 = nullptr;
    l2 = GameEvent_Listener::Create(scene.create_object("L2"), &e, [&] {
        heard.push_back("L2");
        e.UnregisterListener(l2);
        listen(&e, "Late"); // not called by this raise
    });
    listen(&e, "L3");
    e.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"L3", "L2", "L1"}));
    heard.clear();
    e.Raise();
    // L2 has gone and Late was added at the end, leaving L1, L3, Late; a raise walks that list
    // backwards.
    EXPECT_EQ(heard, (std::vector<std::string>{"Late", "L3", "L1"}));
}

TEST_F(Events, DuplicateRegistrationIsReportedAndCalledTwice) {
    auto& e = db.add<GameEvent>("E");
    GameEvent_Listener* l = listen(&e, "Twice");
    engine::LogCapture log;
    // The second registration is reported but not refused, so one raise calls the same listener
    // twice.
    e.RegisterListener(l);
    EXPECT_EQ(log.errors(), (std::vector<std::string>{"TOO MANY LISTENERS Twice"}));
    e.Raise();
    EXPECT_EQ(heard.size(), 2u);
    // Destroying the object takes out both registrations.
    l->scene_object().destroy();
    scene.run_frame(0.016f);
    EXPECT_TRUE(e.listeners.empty());
}

TEST_F(Events, SubscriptionLivesAsLongAsItsObjectAndHiddenObjectsStillHear) {
    auto& e = db.add<GameEvent>("E");
    auto& hidden = scene.create_object("Hidden");
    hidden.set_active(false);
    listen(&e, "Hidden", &hidden);
    auto& doomed = scene.create_object("Doomed");
    listen(&e, "Doomed", &doomed);
    doomed.destroy();
    e.Raise(); // destruction waits for the frame's safe point
    scene.run_frame(0.016f);
    e.Raise();
    // The first raise reaches Doomed and then Hidden; the second, after the frame, reaches only
    // Hidden.
    EXPECT_EQ(heard, (std::vector<std::string>{"Doomed", "Hidden", "Hidden"}));
    EXPECT_EQ(e.listeners.size(), 1u);
}

TEST_F(Events, MissingEventIsReportedAndChangeEventMovesTheSubscription) {
    auto& root = scene.create_object("Cells");
    auto& cell = scene.create_object("Cell", &root);
    engine::LogCapture log;
    GameEvent_Listener* l = listen(nullptr, "Cell", &cell);
    // The report gives the object's path from its root, not only its own name.
    EXPECT_EQ(log.errors(), (std::vector<std::string>{"MISSING SOMETHING Cells/Cell"}));
    auto& a = db.add<GameEvent>("A");
    auto& b = db.add<GameEvent>("B");
    l->ChangeEvent(&a);
    a.Raise();
    l->ChangeEvent(&b);
    // The subscription has moved to B by now, so this raise is not heard; the two entries come
    // from A's first raise and from B's.
    a.Raise();
    b.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"Cell", "Cell"}));
    EXPECT_TRUE(a.listeners.empty());
    EXPECT_EQ(b.listeners.size(), 1u);
}

TEST_F(Events, RunTimeCopyStartsWithoutListenersAndMayDieBeforeThem) {
    auto& e = db.add<GameEvent>("Template");
    listen(&e, "OnTemplate");
    // The template already has a listener, so the empty list shows that the copy does not inherit
    // it.
    GameEvent* copy = db.instantiate(e);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->listeners.empty());
    GameEvent_Listener* l = listen(copy, "OnCopy");
    db.destroy_copy(copy);
    // Destroying the copy clears the listener's pointer, so the listener's later removal has no
    // freed event to reach.
    EXPECT_EQ(l->gameEvent, nullptr);
    l->scene_object().destroy();
    scene.run_frame(0.016f); // unregistering from a freed copy would be caught by the sanitizer
}

TEST_F(Events, RaiseLogsAnalyticsAndDebugLinesOnlyWhenSwitchedOn) {
    Analytics_Recorder analytics;
    auto& quiet = db.add<GameEvent>("Quiet");
    auto& loud = db.add<GameEvent>("Loud");
    loud.logEvent = true;
    loud.debug = true;
    listen(&loud, "Obj");
    engine::LogCapture log;
    // Both switches are off on this event, so it must add nothing to either record.
    quiet.Raise();
    loud.Raise();
    EXPECT_EQ(analytics.names(), (std::vector<std::string>{"Loud"}));
    EXPECT_EQ(analytics.entries()[0].action, &loud);
    ASSERT_EQ(log.infos().size(), 2u);
    EXPECT_EQ(log.infos()[0], "<color=magenta>Raise</color> <color=cyan>Loud</color>");
    // The raise is logged before the listener's line, which names the object and then the event.
    EXPECT_EQ(log.infos()[1], "<color=magenta>Listener Obj</color> <color=cyan>Loud</color>");
}

TEST(GenericActionLoad, LoadedAssetsLogDebugEnabledAndStartWithoutListeners) {
    engine::AssetDatabase db;
    engine::LogCapture log;
    ASSERT_EQ(
        db.load_texts({{"t.json", R"([{"class": "GameEvent", "name": "E", "Name": "Shown", "debug": true},
                                           {"class": "GameEvent", "name": "F"}])"}}),
        0);
    // Only E asks for debug output. The line uses the asset's name and not its separate Name
    // field, which is Shown.
    EXPECT_EQ(log.infos(),
              (std::vector<std::string>{"<color=magenta>Debug Enabled</color> <color=cyan>E</color>"}));
    EXPECT_EQ(db.get<GameEvent>("E")->Name, "Shown");
}

TEST(AnalyticsNames, EventNameAndValidity) {
    // The name is lowercased, and a space, dash and space together become a single underscore.
    EXPECT_EQ((Analytics_Event{"Play - Slime Saved", false, {}}).EventName(), "play_slime_saved");
    struct Case {
        std::string name;
        std::vector<std::string> errors;
    } cases[] = {
        {"Game_Play", {}},
        {"Bool_SoundIsOn - On", {}},
        {"Bad!Name", {"Must Contain Only Letter, Numbers, and Underscores - Bad!Name"}},
        {std::string(41, 'a'), {"Must Be Less Than 40 Characters - 41 - " + std::string(41, 'a')}},
        {"", {"Must Contain Only Letter, Numbers, and Underscores - "}},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        Analytics::CheckIfValidEventName(c.name, false);
        EXPECT_EQ(log.errors(), c.errors) << c.name;
    }
    engine::LogCapture log;
    Analytics::CheckIfValidEventName("Bool_SoundIsOn - On", true);
    // The length is that of the converted name: bool_soundison_on has 17 characters, while the
    // text passed in has 19.
    EXPECT_EQ(log.infos(), (std::vector<std::string>{"Ok 17"}));
}

} // namespace
