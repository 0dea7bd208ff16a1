// Scroll rect: inertia, elastic bounds, switches and the normalised position.
#include "ui_test_support.h"

#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Touch;
using engine::TouchPhase;

struct Scroll : ui_test::UiScene {
    engine::ScrollRect* list = nullptr;
    engine::RectTransform* content = nullptr;
    std::vector<glm::vec2> changes;
    const glm::vec2 at{300, 300};

    explicit Scroll(float content_height = 5000) {
        auto& view = rect(top(), "List", 100, 100, 400, 400);
        view.scene_object().add_component<engine::Image>();
        list = &view.scene_object().add_component<engine::ScrollRect>();
        content =
            &scene.create_object("Content", &view.scene_object()).add_component<engine::RectTransform>();
        content->set_anchors({0, 1}, {1, 1});
        content->set_pivot({0.5f, 1});
        content->set_size_delta({0, content_height});
        list->content = content;
        list->value_changed = [this](glm::vec2 n) { changes.push_back(n); };
        frame();
    }
    // Presses at `at`, moves by step per frame for n frames, and lets go.
    void drag(glm::vec2 step, int n, bool release = true) {
        frame({Touch{0, TouchPhase::Began, at}});
        for (int k = 1; k <= n; ++k)
            frame({Touch{0, TouchPhase::Moved, at + step * float(k)}});
        if (release)
            frame({Touch{0, TouchPhase::Ended, at + step * float(n)}});
    }
    float y() const { return content->anchored_position().y; }
};

TEST(UiScroll, FlingSlowsMonotonicallyAndStops) {
    Scroll s;
    s.drag({0, 40}, 6);
    float speed = s.list->velocity().y;
    ASSERT_GT(speed, 1000.0f);
    float last_y = s.y();
    int frames = 0;
    while (s.list->velocity().y != 0.0f && frames < 2000) {
        s.frame();
        ++frames;
        const float v = s.list->velocity().y;
        EXPECT_LE(v, speed) << frames;
        EXPECT_GE(v, 0.0f);
        EXPECT_GE(s.y(), last_y); // keeps going the way it was flung
        speed = v;
        last_y = s.y();
    }
    EXPECT_LT(frames, 2000);
    EXPECT_GT(frames, 30); // a glide, not a stop
    const float rest = s.y();
    for (int k = 0; k < 10; ++k)
        s.frame();
    EXPECT_EQ(s.y(), rest);
    EXPECT_FALSE(s.changes.empty());
    EXPECT_GT(s.changes.back().y, 0.0f);
    EXPECT_LT(s.changes.back().y, 1.0f); // scrolled down from the top (1), not to the end
    EXPECT_NEAR(s.list->normalized_position().y, s.changes.back().y, 1e-5f);

    // A press stops a fling at once.
    s.drag({0, 40}, 6);
    ASSERT_GT(s.list->velocity().y, 0.0f);
    s.frame({Touch{1, TouchPhase::Began, s.at}});
    EXPECT_EQ(s.list->velocity(), glm::vec2(0.0f));
}

TEST(UiScroll, OverscrollSpringsBack) {
    Scroll s;
    // Pulled down past the top by 300 pixels of finger travel: the content resists.
    s.drag({0, -30}, 10, false);
    const float pulled = s.y();
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -270.0f + 1.0f);
    s.frame({Touch{0, TouchPhase::Ended, s.at + glm::vec2(0, -300)}});
    float gap = -s.y();
    for (int k = 0; k < 120; ++k) {
        s.frame();
        EXPECT_LE(-s.y(), gap + 1e-4f) << k; // closes in on the edge without overshooting it
        EXPECT_LE(s.y(), 0.0f);
        gap = -s.y();
    }
    EXPECT_NEAR(s.y(), 0.0f, 1e-3f);
    EXPECT_EQ(s.list->velocity().y, 0.0f);
    EXPECT_NEAR(s.changes.back().y, 1.0f, 1e-5f);

    // Clamped never leaves the bounds; a content shorter than the view rests at its top.
    Scroll c(200);
    c.list->movement_type = engine::ScrollRect::MovementType::Clamped;
    c.drag({0, -30}, 10);
    EXPECT_NEAR(c.y(), 0.0f, 1e-3f);
    c.drag({0, 30}, 10);
    EXPECT_NEAR(c.y(), 0.0f, 1e-3f);
}

TEST(UiScroll, ZeroDurationFrameMidDragKeepsVelocityFinite) {
    Scroll s;
    s.drag({0, 25}, 4, false);
    s.frame({Touch{0, TouchPhase::Moved, s.at + glm::vec2(0, 125)}}, 0.0f);
    s.frame({Touch{0, TouchPhase::Moved, s.at + glm::vec2(0, 150)}}, 0.0f);
    glm::vec2 v = s.list->velocity();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    s.frame({Touch{0, TouchPhase::Ended, s.at + glm::vec2(0, 150)}});
    for (int k = 0; k < 5; ++k)
        s.frame(0.0f);
    v = s.list->velocity();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    EXPECT_TRUE(std::isfinite(s.y()));
    EXPECT_GT(v.y, 0.0f);
}

TEST(UiScroll, SwitchesAndNormalisedPosition) {
    Scroll s;
    s.list->user_dragging_enabled = false;
    s.drag({0, 40}, 5);
    EXPECT_EQ(s.y(), 0.0f);
    s.list->user_dragging_enabled = true;
    s.list->vertical = false;
    s.drag({30, 40}, 5);
    EXPECT_EQ(s.y(), 0.0f);
    // Sideways it is as wide as the view: pulled elastically, then back.
    EXPECT_GT(s.content->anchored_position().x, 0.0f);
    EXPECT_LT(s.content->anchored_position().x, 150.0f);
    for (int k = 0; k < 120; ++k)
        s.frame();
    EXPECT_NEAR(s.content->anchored_position().x, 0.0f, 1e-3f);
    s.list->vertical = true;

    struct Case {
        float normalised, y;
    };
    // 4600 pixels hidden below the 400 of the view; 1 is the top.
    for (Case c : {Case{1, 0}, Case{0, 4600}, Case{0.25f, 3450}, Case{0.5f, 2300}}) {
        s.list->set_vertical_normalized_position(c.normalised);
        EXPECT_NEAR(s.y(), c.y, 1e-2f);
        EXPECT_NEAR(s.list->vertical_normalized_position(), c.normalised, 1e-5f);
    }
    s.list->set_velocity({0, 500});
    s.list->stop_movement();
    s.frame();
    EXPECT_NEAR(s.y(), 2300, 1e-2f);
}

} // namespace
