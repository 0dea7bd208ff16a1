/*
 * Drives screen navigation on a fixture of five states and checks the stack, the side a screen
 * slides in from and the screens that remain. A test calls build() first, which makes the
 * contents, the screen manager and the state manager; states are then entered directly or reached
 * through nav. Results are read right after a step, before another frame runs, and again after
 * settle(), once the slides have ended.
 */
#include "ui_world.h"

#include "ui/gamestate_navigation.h"
#include "ui/gamestate_navigation_screen.h"
#include "ui/gamestate_navigation_stack.h"
#include "ui/navigation_buttons.h"
#include "ui/screen_content.h"
#include "ui/screen_content_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Push screens A, B, C and tabs T1, T2, each with a header; stacks [A, B], [T1], [T2].
struct Navigation : ::testing::Test {
    // Declared first because members are initialised in order: the states, nav and the stacks
    // below are made in w, the stacks through a member function that already uses it.
    UiWorld w;
    GameState &a = w.state("A"), &b = w.state("B"), &c = w.state("C");
    GameState &t1 = w.state("T1", GameState::NavigationType::Tab),
              &t2 = w.state("T2", GameState::NavigationType::Tab);
    GameState_Navigation& nav = w.db.add<GameState_Navigation>("Navigation");
    GameState_Navigation_Stack& stackAB = stack("Stack_AB", {&a, &b});
    GameState_Navigation_Stack& stackT1 = stack("Stack_T1", {&t1});
    GameState_Navigation_Stack& stackT2 = stack("Stack_T2", {&t2});
    Screen_Content_Manager* manager = nullptr;

    GameState_Navigation_Stack& stack(const std::string& name, std::vector<GameState*> states) {
        auto& s = w.db.add<GameState_Navigation_Stack>(name);
        s.GameStates = std::move(states);
        return s;
    }
    // Must run before a test touches manager, which is null until then. A is the start state, so
    // it becomes the root of the stack once frames run.
    void build() {
        std::vector<Screen_Content*> contents;
        for (GameState* s : {&a, &b, &c, &t1, &t2}) {
            auto& content = w.db.add<Screen_Content>("Screen_" + s->name);
            content.gameState = s;
            content.Elements_Top.push_back({true, ScreenElement_Type::Header, {}, nullptr, 220});
            contents.push_back(&content);
        }
        auto& screens = w.scene.create_object("Screens", w.canvas);
        screens.add_component<engine::RectTransform>();
        manager = &w.scene.create_object("Navigation")
                       .add_component<Screen_Content_Manager>(&nav, contents, &screens);
        manager->TemplateScreen = &w.templates.Screen();
        w.scene.create_object("States").add_component<GameState_Manager>(
            std::vector<GameState*>{&a, &b, &c, &t1, &t2}, &a);
    }
    std::string stack_text() const {
        std::string s;
        for (GameState* g : nav.navigationStack)
            s += (s.empty() ? "" : ",") + g->name;
        return s;
    }
    GameState_Navigation_Screen* screen(const GameState* s) const { return manager->ExistingScreen(s); }
    // Gives NAN for a state without a screen. It equals nothing, so a comparison on a missing
    // screen fails instead of passing as 0.
    float x_of(const GameState* s) const {
        auto* sc = screen(s);
        return sc ? sc->scene_object().get_component<engine::RectTransform>()->anchored_position().x : NAN;
    }
};

TEST_F(Navigation, StackAndSlidesFollowEveryKindOfStep) {
    build();
    w.frames(2); // the manager enters A on its second frame
    ASSERT_EQ(stack_text(), "A");
    struct Row {
        const char* step;
        std::function<void()> act;
        const char* stack;
        const char* entering; // the current screen right after the step
        float enteringX;      // 0: at once; ±1080: sliding in from that side
    };
    // Rows run in order on one stack, each starting where the row before ended. A pushed screen
    // comes in from the right (+1080), one uncovered by going back from the left (−1080). Entering
    // a tab or jumping between tabs puts it at 0 at once, but PopTo from B to T1 slides like a
    // step back. Entering B while it lies under C changes nothing.
    const Row rows[] = {
        {"push B", [&] { b.Enter(); }, "A,B", "B", 1080},
        {"push C", [&] { c.Enter(); }, "A,B,C", "C", 1080},
        {"push B again (in the stack)", [&] { b.Enter(); }, "A,B,C", "C", 0},
        {"back", [&] { nav.BackButtonPressed(); }, "A,B", "B", -1080},
        {"back", [&] { nav.BackButtonPressed(); }, "A", "A", -1080},
        {"back on the root", [&] { nav.BackButtonPressed(); }, "A", "A", 0},
        {"push B", [&] { b.Enter(); }, "A,B", "B", 1080},
        {"tab from a pushed screen", [&] { t1.Enter(); }, "T1", "T1", 0},
        {"PopTo the current state", [&] { nav.PopTo(&stackT1); }, "T1", "T1", 0},
        {"PopTo tab to tab", [&] { nav.PopTo(&stackT2); }, "T2", "T2", 0},
        {"PushTo tab to push", [&] { nav.PushTo(&stackAB); }, "A,B", "B", 1080},
        {"PopTo push to tab", [&] { nav.PopTo(&stackT1); }, "T1", "T1", -1080},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.step);
        r.act();
        EXPECT_EQ(stack_text(), r.stack);
        const GameState* entering = nav.Current();
        ASSERT_NE(entering, nullptr);
        EXPECT_EQ(entering->name, r.entering);
        EXPECT_FLOAT_EQ(x_of(entering), r.enteringX);
        w.settle();
        // Only the current screen is left, in place, and it shows back exactly when it is not the root.
        ASSERT_EQ(manager->activeScreens.size(), 1u);
        GameState_Navigation_Screen* shown = screen(entering);
        ASSERT_NE(shown, nullptr);
        EXPECT_FLOAT_EQ(x_of(entering), 0.0f);
        EXPECT_FLOAT_EQ(shown->transform().local_position.z, GameState_Navigation_Screen::kShownZ);
        EXPECT_EQ(shown->header->backButton->active_self(), nav.navigationStack.size() > 1);
    }
}

TEST_F(Navigation, AScreenReenteredWhileSlidingOutIsReused) {
    build();
    w.frames(2);
    b.Enter();
    w.settle();
    GameState_Navigation_Screen* first = screen(&b);
    nav.BackButtonPressed(); // B slides out to the right
    // Few enough frames that the slide is still running: the assertion below needs B's screen to
    // exist.
    w.frames(3);
    ASSERT_EQ(screen(&b), first);
    b.Enter(); // pushed again before its slide ended
    EXPECT_EQ(screen(&b), first);
    // Settling outlasts the abandoned slide as well, whose end must neither destroy nor hide the
    // screen that is now shown again.
    w.settle();
    EXPECT_EQ(screen(&b), first);
    EXPECT_FALSE(first->scene_object().is_destroying());
    EXPECT_TRUE(first->scene_object().active_self());
    EXPECT_EQ(stack_text(), "A,B");
}

TEST_F(Navigation, PopToOnTheFirstFrameBuildsAWholeStack) {
    build();
    nav.PopTo(&stackAB); // before any frame: no screen exists yet
    EXPECT_EQ(stack_text(), "A,B");
    ASSERT_NE(screen(&b), nullptr);
    // The state manager still has A to enter as its start state. A is already in the stack, so the
    // stack must stay A,B.
    w.settle();
    EXPECT_EQ(stack_text(), "A,B");
    EXPECT_NE(screen(&b), nullptr);
    nav.BackButtonPressed();
    w.settle();
    EXPECT_EQ(stack_text(), "A");
    ASSERT_NE(screen(&a), nullptr);
    EXPECT_EQ(screen(&b), nullptr);
}

TEST_F(Navigation, JumpsToBrokenStacksAreRefused) {
    build();
    w.frames(2);
    auto& empty = stack("Stack_Empty", {});
    // The hole comes after a usable first entry, so a look at the first alone would not refuse
    // this stack.
    auto& holed = stack("Stack_Holed", {&a, nullptr});
    nav.PopTo(&empty);
    nav.PushTo(&holed);
    nav.PopTo(nullptr);
    EXPECT_EQ(stack_text(), "A");
}

} // namespace
