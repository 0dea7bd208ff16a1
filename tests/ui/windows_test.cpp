/*
 * Exercises modal windows at two levels. With a manager, a content's Display opens or reuses a
 * window and listeners log when it has finished appearing or leaving; without one, panels are
 * shown and hidden directly over a shared dimmer. Both advance the world by frames, with settle()
 * letting slides and fades finish, so checks before it see the start of a transition and checks
 * after it the result. Further tests cover the unlock messages, which need no scene, and a panel
 * tied to a game state.
 */
#include "ui_world.h"

#include "core/game_event.h"
#include "core/variable_values.h"
#include "data/definition.h"
#include "engine/ui/image.h"
#include "ui/modal.h"
#include "ui/modal_activator_gamestate.h"
#include "ui/modal_animation.h"
#include "ui/modal_bg.h"
#include "ui/modal_event_listener.h"
#include "ui/modal_window.h"
#include "ui/modal_window_content.h"
#include "ui/modal_window_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The enum's value is the index, so the names must stay in the order of ModalEvent::Type and a new
// type needs its name at the same position.
const char* type_name(ModalEvent::Type t) {
    static const char* names[] = {"WillDisplay", "Display", "Dismiss", "Displayed", "Dismissed"};
    return names[static_cast<int>(t)];
}

// A window manager serving A and B, a dimmer, and a log of what the contents report.
struct Windows : ::testing::Test {
    // Must stay the first member: the initialisers of a, b and dismissAll below already create
    // assets in its database.
    UiWorld w;
    Modal_Window_Content& a = content("Window_A");
    Modal_Window_Content& b = content("Window_B");
    GameEvent& dismissAll = w.db.add<GameEvent>("DismissAll");
    Modal_Window_Manager* manager = nullptr;
    engine::Image* dim = nullptr;
    std::vector<std::string> heard;

    Modal_Window_Content& content(const std::string& name) {
        auto& c = w.db.add<Modal_Window_Content>(name);
        c.Title = name;
        return c;
    }
    // Each test calls this first; until then manager and dim are null.
    void build() {
        auto& bg = w.scene.create_object("Dim", w.canvas);
        bg.add_component<engine::RectTransform>();
        dim = &bg.add_component<engine::Image>();
        w.scene.create_object("Dimmer").add_component<Modal_BG>().SetImage(dim);
        auto& windows = w.scene.create_object("Windows", w.canvas);
        windows.add_component<engine::RectTransform>();
        manager = &w.scene.create_object("Windows").add_component<Modal_Window_Manager>();
        manager->parent = &windows;
        manager->contents = {&a, &b};
        manager->TemplateWindow = &w.templates.Window();
        manager->TemplateButton = &w.templates.Button();
        manager->dismissAllModals = &dismissAll;
        // Comes after the contents, templates, parent and dismiss event are set, so the manager
        // has everything it needs once it starts to listen.
        manager->Listen();
        for (Modal_Window_Content* c : {&a, &b})
            ModalEvent_Listener::Create(
                w.scene.create_object("Log"), c, [this](ModalEvent* e, ModalEvent::Type t) {
                    // Keeps the two events that end a transition, so the expected lists show
                    // completed openings and closings without the steps between.
                    if (t == ModalEvent::Type::Displayed || t == ModalEvent::Type::Dismissed)
                        heard.push_back(e->name + ":" + type_name(t));
                });
    }
};

TEST_F(Windows, DisplayingBWhileAIsOpenDismissesA) {
    build();
    a.Display();
    w.settle();
    Modal_Window* windowA = manager->ModalWindow_ForModalEvent(&a);
    ASSERT_NE(windowA, nullptr);
    b.Display();
    // Checked before any frame: A stops counting as showing at once, although it is still sliding
    // out. The pointer must not be used after the next settle, which destroys the window.
    EXPECT_FALSE(windowA->IsShowing());
    w.settle();
    // A finishes leaving before B finishes appearing, and neither is reported twice.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"Window_A:Displayed", "Window_A:Dismissed", "Window_B:Displayed"}));
    ASSERT_EQ(manager->activeWindows.size(), 1u);
    EXPECT_EQ(manager->activeWindows[0]->ModalEvent, &b);
    EXPECT_TRUE(manager->activeWindows[0]->IsShowing());
    EXPECT_EQ(w.scene.find_components<Modal_Window>(true).size(), 1u); // A was destroyed
    // The dimmer stayed: one window still dims.
    EXPECT_TRUE(dim->scene_object().active_self());
}

TEST_F(Windows, TheOpenContentDisplayedAgainReusesItsWindow) {
    build();
    a.Display();
    // Five frames are too few to finish the slide, so the second Display arrives in the middle of
    // it.
    w.frames(5); // still sliding in
    Modal_Window* first = manager->ModalWindow_ForModalEvent(&a);
    a.Display();
    // The same pointer means the running window was taken over, not replaced by a second one for
    // the same content.
    EXPECT_EQ(manager->ModalWindow_ForModalEvent(&a), first);
    w.settle();
    EXPECT_EQ(manager->activeWindows, std::vector<Modal_Window*>{first});
    EXPECT_TRUE(first->IsShowing());
    // The interrupted slide-out never reported Dismissed.
    EXPECT_EQ(heard, std::vector<std::string>{"Window_A:Displayed"});
    // Raising this one event closes the manager's open windows; with none left, the dimmer goes
    // too.
    dismissAll.Raise();
    w.settle();
    EXPECT_TRUE(manager->activeWindows.empty());
    EXPECT_EQ(heard.back(), "Window_A:Dismissed");
    EXPECT_FALSE(dim->scene_object().active_self());
}

TEST_F(Windows, ContentsTheManagerDoesNotServeOpenNoWindow) {
    build();
    Modal_Window_Content& other = content("Window_Other");
    // This content is missing from manager->contents, so its Display finds no taker.
    other.Display();
    w.settle();
    EXPECT_TRUE(manager->activeWindows.empty());
}

// Two panels over the dimmer, driven directly.
struct Panels : ::testing::Test {
    UiWorld w;
    engine::Image* dim = nullptr;
    VariableFloat& fade = w.db.add<VariableFloat>("Fade");

    Modal& panel(const char* name, bool block) {
        auto& o = w.scene.create_object(name, w.canvas);
        o.add_component<engine::RectTransform>().set_size_delta({600, 400});
        auto& m = o.add_component<Modal>();
        // Decides whether the panel uses the shared dimmer, and with that whether its slide waits
        // a frame.
        m.blockBackground = block;
        m.mainScreenAnimation = &o.add_component<Modal_Animation>();
        m.mainScreenAnimation->Direction_Show = Modal_Animation::DirectionType::Right;
        return m;
    }
    void SetUp() override {
        auto& bg = w.scene.create_object("Dim", w.canvas);
        bg.add_component<engine::RectTransform>();
        dim = &bg.add_component<engine::Image>();
        fade.value = 0.5f;
        auto& bgc = w.scene.create_object("Dimmer").add_component<Modal_BG>();
        bgc.SetImage(dim);
        // The dimmer reads its fade time in seconds from this variable, here 0.5.
        bgc.duration = &fade;
    }
};

TEST_F(Panels, TheDimmerStaysUntilTheLastDimmingPanelHides) {
    Modal& one = panel("One", true);
    Modal& two = panel("Two", true);
    one.ShowModal(true, nullptr);
    two.ShowModal(true, nullptr);
    w.settle();
    EXPECT_TRUE(dim->scene_object().active_self());
    EXPECT_FLOAT_EQ(dim->color.a, 0.5f);
    // Two still needs the dimmer, so hiding One must leave its opacity untouched.
    one.HideModal(true);
    w.settle();
    EXPECT_TRUE(dim->scene_object().active_self());
    EXPECT_FLOAT_EQ(dim->color.a, 0.5f);
    two.HideModal(true);
    w.frames(15); // a quarter second into the half-second fade
    EXPECT_TRUE(dim->scene_object().active_self());
    EXPECT_GT(dim->color.a, 0.0f);
    EXPECT_LT(dim->color.a, 0.5f);
    // Together with the 15 frames before, this makes 45 frames or 0.75 s, well past the end of the
    // fade.
    w.frames(30);
    EXPECT_FALSE(dim->scene_object().active_self());
    // An image left as a raycast target could go on catching touches meant for what lies behind
    // it.
    EXPECT_FALSE(dim->raycast_target);
}

TEST_F(Panels, ADimmingPanelSlidesOneFrameLater) {
    for (bool block : {false, true}) {
        SCOPED_TRACE(block ? "dimming" : "not dimming");
        Modal& m = panel(block ? "Dimming" : "Plain", block);
        m.ShowModal(true, nullptr);
        // A plain panel starts inside ShowModal, while a dimming one is not even showing until the
        // next frame.
        EXPECT_EQ(m.mainScreenAnimation->Sliding(), !block);
        EXPECT_EQ(m.IsShowing(), !block);
        w.frames(1);
        EXPECT_TRUE(m.mainScreenAnimation->Sliding());
        EXPECT_TRUE(m.IsShowing());
        m.HideModal(false);
    }
}

TEST_F(Panels, APanelSlidesInAcrossTheCanvasWidth) {
    Modal& m = panel("Slide", false);
    auto* rt = m.scene_object().get_component<engine::RectTransform>();
    m.ShowModal(true, nullptr);
    // The start offset is the canvas width of 1080, not the panel's own 600, and is set within
    // ShowModal before a frame runs.
    EXPECT_EQ(rt->anchored_position(), glm::vec2(1080, 0));
    w.settle();
    EXPECT_EQ(rt->anchored_position(), glm::vec2(0, 0));
}

TEST_F(Panels, AHideRequestedDuringTheDimmingFrameCancelsTheSlideIn) {
    Modal& m = panel("Quick", true);
    m.ShowModal(true, nullptr);
    // The slide-in is still waiting for the next frame. If the hide did not cancel it, the panel
    // would open after being told to close.
    m.HideModal(false);
    w.settle();
    EXPECT_FALSE(m.IsShowing());
    EXPECT_FALSE(m.scene_object().active_self());
}

struct FixedCoins : Unlockables_Coins {
    int cost, coins;
    FixedCoins(int c, int have) : cost(c), coins(have) {}
    int Cost(const Definition&) const override { return cost; }
    int Coins() const override { return coins; }
    // Never below zero: a cost of 1 with 1 coin needs 0, a cost of 5 with none needs 5.
    int CoinsNeeded(const Definition&) const override { return std::max(0, cost - coins); }
};

TEST(UnlockWindows, TextsFollowThePluralRule) {
    engine::AssetDatabase db;
    auto& item = db.add<Definition>("Glitter");
    item.Name = "闪粉";
    auto& plain = db.add<Definition>("Plain");
    plain.Name = "素色";
    item.Unlockable.Description = "闪闪发光";
    auto& window = db.add<Modal_Window_Content>("Unlock");
    const std::string head = "<size=60><b><color=white>闪粉</color></b></size>\n\n闪闪发光\n\n";
    struct Row {
        int cost, coins;
        const char* unlock;
        const char* more;
    };
    // One coin takes no suffix; any other amount here, including 0, takes an s. Row two mixes
    // both: a cost of 2 is plural, while the 1 owned and the 1 needed are singular. The first row
    // has no second text because the item is affordable.
    const Row rows[] = {
        {1, 1, "解锁这个物品需要花费 1 金币?\n\n你目前有 1 金币.", nullptr},
        {2, 1, "解锁这个物品需要花费 2 金币s?\n\n你目前有 1 金币.", "你需要 1 金币 解锁此物品."},
        {5, 0, "解锁这个物品需要花费 5 金币s?\n\n你目前有 0 金币s.", "你需要 5 金币s 解锁此物品."},
    };
    for (const Row& r : rows) {
        FixedCoins coins(r.cost, r.coins);
        // The same content is set up again for each message, so every call has to replace the
        // title and message left by the one before.
        window.SetupAndDisplay_UnlockWithCoins(&item, coins);
        EXPECT_EQ(window.Title, "解锁物品");
        EXPECT_EQ(window.Message, head + r.unlock);
        EXPECT_EQ(window.Definition, &item);
        if (r.more) {
            window.SetupAndDisplay_MoreCoinsNeeded(&item, coins);
            EXPECT_EQ(window.Title, "需要更多的金币");
            EXPECT_EQ(window.Message, head + r.more + "\n\n通过出售粘液或观看视频来赚取金币.");
        }
    }
    // This item has no description, and its paragraph is left out together with its blank line.
    window.SetupAndDisplay_AlreadyOwn(&plain);
    EXPECT_EQ(window.Title, "素色");
    EXPECT_EQ(window.Message,
              "<size=60><b><color=white>素色</color></b></size>\n\n祝贺你! 你已拥有这件物品.");
}

} // namespace

namespace {

TEST_F(Panels, AGameStatePanelFollowsItsState) {
    GameState& on = w.state("On");
    GameState& off = w.state("Off");
    w.scene.create_object("States").add_component<GameState_Manager>(std::vector<GameState*>{&on, &off}, &off);
    Modal& m = panel("Panel", false);
    auto& activator = m.scene_object().add_component<Modal_Activator_GameState>(&m, &on);
    // Gives the manager time to enter Off, so the panel's hidden state is checked with a state
    // active.
    w.settle();
    EXPECT_FALSE(activator.IsShowing());
    EXPECT_FALSE(m.scene_object().active_self());
    on.Enter();
    w.settle();
    EXPECT_TRUE(activator.IsShowing());
    EXPECT_TRUE(m.scene_object().active_self());
    off.Enter();
    w.settle();
    EXPECT_FALSE(activator.IsShowing());
    EXPECT_FALSE(m.scene_object().active_self());
}

} // namespace
