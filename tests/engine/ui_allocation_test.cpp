// Counts heap allocations made by warm frames of a canvas with a masked, scrolled list.
#include "allocation_counter.h"
#include "ui_test_support.h"

#include "engine/render/graphics.h"
#include "engine/render/null_render_device.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/vertical_layout_group.h"

#include <gtest/gtest.h>

namespace {

using engine::Touch;
using engine::TouchPhase;

TEST(UiFrame, AllocatesNothingOnceWarm) {
    engine::NullRenderDevice device(ui_test::kWidth, ui_test::kHeight);
    engine::Graphics::set_device(&device);
    {
        ui_test::UiScene ui;
        engine::Graphics::install(ui.scene);
        auto panel = engine::SpriteFactory::rounded_rect(20);
        auto& view = ui.rect(ui.top(), "List", 100, 100, 600, 800);
        view.scene_object().add_component<engine::Image>().sprite = panel.get();
        view.scene_object().add_component<engine::RectMask>();
        auto& list = view.scene_object().add_component<engine::ScrollRect>();
        int changes = 0;
        list.value_changed = [&](glm::vec2) { ++changes; };
        auto& content = ui.rect(view.scene_object(), "Content", 0, 0, 600, 10);
        content.set_anchors({0, 1}, {1, 1});
        content.set_pivot({0.5f, 1});
        content.set_size_delta({0, 10});
        content.scene_object().add_component<engine::VerticalLayoutGroup>().fit_height = true;
        list.content = &content;
        int clicks = 0;
        for (int i = 0; i < 30; ++i) {
            auto& row = ui.image(content.scene_object(), "Row", 0, 0, 600, 120);
            row.sprite = panel.get();
            row.type = engine::Image::Type::Sliced;
            row.scene_object().add_component<engine::Button>().add_on_click([&] { ++clicks; });
        }
        // One scripted gesture: a tap, then a drag and fling, then the glide.
        auto gesture = [&] {
            const glm::vec2 at(400, 700);
            ui.frame({Touch{0, TouchPhase::Began, at}});
            ui.frame({Touch{0, TouchPhase::Ended, at}});
            ui.frame({Touch{0, TouchPhase::Began, at}});
            for (int k = 1; k <= 8; ++k)
                ui.frame({Touch{0, TouchPhase::Moved, at + glm::vec2(0, 25.0f * k)}});
            ui.frame({Touch{0, TouchPhase::Ended, at + glm::vec2(0, 200)}});
            for (int k = 0; k < 20; ++k)
                ui.frame();
        };
        gesture(); // warm-up
        list.set_vertical_normalized_position(1);
        const int draws = ui.canvas->batch_count();
        EXPECT_EQ(device.draws().size(),
                  1u); // the list's background is inside its own mask: one batch with the rows
        // The null device copies each draw's properties into a new record; that is the recorder's
        // cost, not a frame's, so the counted run queues its draws without a device.
        engine::Graphics::set_device(nullptr);
        long allocations = 0;
        {
            engine_test::AllocationCounter counter;
            gesture();
            allocations = counter.count();
        }
        EXPECT_EQ(allocations, 0);
        EXPECT_EQ(engine::Graphics::pending_draws(), 0u); // queued and consumed by the render stage
        EXPECT_GE(clicks, 2);
        EXPECT_GT(changes, 10);
        EXPECT_EQ(ui.canvas->batch_count(), draws);
    }
    engine::Graphics::set_device(nullptr);
    engine::Graphics::reset();
}

} // namespace
