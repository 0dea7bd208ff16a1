// Pointer events from the touch list: the topmost-element query, press, click and drag.
#include "ui_test_support.h"

#include "engine/ui/button.h"
#include "engine/ui/raycast_area.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/vertical_layout_group.h"

#include <gtest/gtest.h>

namespace {

using engine::Touch;
using engine::TouchPhase;

// Logs every pointer event it receives.
struct Recorder : engine::Component,
                  engine::PointerDownHandler,
                  engine::PointerUpHandler,
                  engine::PointerClickHandler {
    std::string log;
    void on_pointer_down(engine::PointerEventData&) override { log += "down "; }
    void on_pointer_up(engine::PointerEventData&) override { log += "up "; }
    void on_pointer_click(engine::PointerEventData&) override { log += "click "; }
};

TEST(UiPointer, TopmostElementQuery) {
    ui_test::UiScene ui;
    auto& back = ui.image(ui.top(), "Back", 0, 0, 1080, 1920); // everything lies on it
    (void)back;
    ui.image(ui.top(), "A", 100, 100, 200, 100);
    ui.image(ui.top(), "B", 200, 100, 200, 100); // drawn after A, overlapping it on x 200..300
    ui.image(ui.top(), "C", 100, 300, 200, 100);
    ui.image(ui.top(), "D", 200, 300, 200, 100).raycast_target = false; // over C, ignores pointers
    ui.image(ui.top(), "E", 100, 500, 200, 100);
    ui.image(ui.top(), "F", 200, 500, 200, 100).scene_object().set_active(false);
    auto& mask = ui.rect(ui.top(), "Mask", 100, 700, 100, 100);
    mask.scene_object().add_component<engine::RectMask>();
    ui.image(mask.scene_object(), "Masked", 0, 0, 300, 100);              // sticks out to x 400, cut at 200
    auto& pushed = ui.image(ui.top(), "Pushed Back", 100, 900, 200, 100); // beyond the far plane
    pushed.transform().local_position.z = 2000;
    auto& disabled = ui.image(ui.top(), "Disabled", 100, 1100, 200, 100);
    disabled.set_enabled(false);
    auto& child = ui.image(ui.top(), "Parent", 100, 1300, 200, 100);
    ui.image(child.scene_object(), "Child", 150, 0, 100, 100); // a child sticking out of its parent
    // An area that draws nothing takes presses over an image whose object holds it.
    auto& hidden = ui.image(ui.top(), "Hidden", 100, 1500, 200, 100);
    hidden.set_enabled(false);
    ui.rect(hidden.scene_object(), "Area", 0, 0, 200, 100)
        .scene_object()
        .add_component<engine::RaycastArea>();

    struct Case {
        glm::vec2 point;
        const char* hit;
    };
    const Case cases[] = {
        {{150, 150}, "A"},      {{250, 150}, "B"},       {{350, 150}, "B"},     {{250, 350}, "C"},
        {{350, 350}, "Back"},   {{250, 550}, "E"},       {{350, 550}, "Back"},  {{150, 750}, "Masked"},
        {{250, 750}, "Back"},   {{150, 950}, "Back"},    {{150, 1150}, "Back"}, {{260, 1350}, "Child"},
        {{320, 1350}, "Child"}, {{150, 1350}, "Parent"}, {{150, 1550}, "Area"}, {{-5, 10}, ""}};
    ui.frame();
    EXPECT_EQ(ui.canvas->graphic_count(), 9); // Back, A-E, Masked, Parent, Child; not the area
    for (const Case& c : cases) {
        engine::Graphic* g = ui.events->raycast(c.point);
        EXPECT_EQ(g ? g->scene_object().name() : std::string(), c.hit) << c.point.x << ", " << c.point.y;
    }
    std::vector<engine::Graphic*> all;
    ui.events->raycast_all({250, 150}, all);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->scene_object().name(), "B");
    EXPECT_EQ(all[1]->scene_object().name(), "A");
    EXPECT_EQ(all[2]->scene_object().name(), "Back");

    // A later canvas with a higher sorting order is on top; a disabled one is not there.
    auto& over = ui.scene.create_object("Over");
    over.add_component<engine::RectTransform>();
    auto& canvas = over.add_component<engine::Canvas>();
    canvas.camera = ui.camera;
    canvas.sorting_order = 1;
    ui.image(over, "Overlay", 0, 0, 1080, 1920);
    ui.frame();
    EXPECT_EQ(ui.events->raycast({150, 150})->scene_object().name(), "Overlay");
    canvas.set_enabled(false);
    EXPECT_EQ(ui.events->raycast({150, 150})->scene_object().name(), "A");
}

// A scroll list with a button row inside it.
struct ListScene : ui_test::UiScene {
    engine::ScrollRect* list = nullptr;
    engine::RectTransform* content = nullptr;
    engine::Button* button = nullptr;
    Recorder* recorder = nullptr;
    int clicks = 0;

    ListScene() {
        auto& view = rect(top(), "List", 100, 100, 400, 400);
        view.scene_object().add_component<engine::Image>();
        view.scene_object().add_component<engine::RectMask>();
        list = &view.scene_object().add_component<engine::ScrollRect>();
        list->horizontal = false;
        content =
            &scene.create_object("Content", &view.scene_object()).add_component<engine::RectTransform>();
        content->set_anchors({0, 1}, {1, 1});
        content->set_pivot({0.5f, 1});
        content->set_size_delta({0, 1200});
        list->content = content;
        auto& layout = content->scene_object().add_component<engine::VerticalLayoutGroup>();
        layout.spacing = 10;
        for (int i = 0; i < 10; ++i) {
            auto& row = image(content->scene_object(), "Row " + std::to_string(i), 0, 0, 400, 100);
            if (i == 1) {
                button = &row.scene_object().add_component<engine::Button>();
                recorder = &row.scene_object().add_component<Recorder>();
                button->add_on_click([this] { ++clicks; });
            }
        }
        frame();
    }
    // The second row's centre, in screen pixels: rows are 100 tall, 10 apart, from the top at 500.
    glm::vec2 on_button() const { return {300, 500 - 110 - 50}; }
};

TEST(UiPointer, ClickAgainstDrag) {
    struct Case {
        const char* name;
        std::vector<glm::vec2> moves; // positions after the press, one per frame
        const char* log;
        int clicks;
    };
    const Case cases[] = {
        {"tap", {}, "down up click ", 1},
        {"wobble under the threshold", {{3, 4}, {-4, 2}, {6, 0}}, "down up click ", 1},
        {"drag", {{0, 6}, {0, 20}, {0, 40}}, "down up ", 0},
        {"drag and come back", {{0, 30}, {0, 0}}, "down up ", 0},
    };
    for (const Case& c : cases) {
        ListScene ui;
        const glm::vec2 at = ui.on_button();
        ui.frame({Touch{0, TouchPhase::Began, at}});
        EXPECT_TRUE(ui.button->pressed()) << c.name;
        EXPECT_EQ(ui.events->selected(), &ui.button->scene_object()) << c.name;
        glm::vec2 last = at;
        for (glm::vec2 m : c.moves)
            ui.frame({Touch{0, TouchPhase::Moved, last = at + m}});
        ui.frame({Touch{0, TouchPhase::Ended, last}});
        ui.frame();
        EXPECT_EQ(ui.recorder->log, c.log) << c.name;
        EXPECT_EQ(ui.clicks, c.clicks) << c.name;
        EXPECT_FALSE(ui.button->pressed()) << c.name;
    }
    // Lifting off the button, or going down beside it, clicks nothing.
    ListScene ui;
    ui.list->user_dragging_enabled = false;
    ui.frame({Touch{0, TouchPhase::Began, ui.on_button()}});
    ui.frame({Touch{0, TouchPhase::Moved, {700, 1500}}});
    ui.frame({Touch{0, TouchPhase::Ended, {700, 1500}}});
    ui.frame({Touch{3, TouchPhase::Began, {300, 450}}, Touch{4, TouchPhase::Began, {800, 800}}});
    ui.frame({Touch{3, TouchPhase::Ended, {300, 450}}, Touch{4, TouchPhase::Ended, {800, 800}}});
    EXPECT_EQ(ui.clicks, 0);
    EXPECT_EQ(ui.events->selected(), nullptr);
}

TEST(UiPointer, DragBegunOnAButtonMovesItsList) {
    ListScene ui;
    const glm::vec2 at = ui.on_button();
    const float before = ui.content->anchored_position().y;
    ui.frame({Touch{0, TouchPhase::Began, at}});
    for (int k = 1; k <= 5; ++k)
        ui.frame({Touch{0, TouchPhase::Moved, at + glm::vec2(0, 20 * k)}});
    const engine::PointerEventData* p = ui.events->pointer(0);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->dragging);
    EXPECT_EQ(p->pointer_drag, &ui.list->scene_object());
    EXPECT_EQ(p->pointer_press, nullptr);
    // The drag began 20 pixels up, where the threshold was crossed; the list followed from there.
    EXPECT_NEAR(ui.content->anchored_position().y - before, 80, 1e-3f);
    EXPECT_FALSE(ui.button->pressed());
    ui.frame({Touch{0, TouchPhase::Ended, at + glm::vec2(0, 100)}});
    EXPECT_EQ(ui.clicks, 0);
    EXPECT_FALSE(ui.list->dragging());
    EXPECT_EQ(ui.recorder->log, "down up ");
    EXPECT_GT(ui.list->velocity().y, 0.0f); // flung upwards
}

// A pressed object destroyed under the finger is forgotten: the release reaches nobody.
TEST(UiPointer, DestroyedTargetsAreForgotten) {
    ListScene ui;
    ui.frame({Touch{0, TouchPhase::Began, ui.on_button()}});
    ui.button->scene_object().destroy();
    ui.frame({Touch{0, TouchPhase::Stationary, ui.on_button()}});
    EXPECT_EQ(ui.events->selected(), nullptr);
    ui.frame({Touch{0, TouchPhase::Ended, ui.on_button()}});
    EXPECT_EQ(ui.clicks, 0);
}

} // namespace
