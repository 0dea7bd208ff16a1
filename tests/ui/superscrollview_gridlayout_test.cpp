// Grid layout: rows, columns, even distribution, horizontal grids, no columns, and the zoom.
#include "bench/superscrollview_scene.h"
#include "ui/superscrollview_rects.h"

#include <gtest/gtest.h>

namespace {

using scroll_scene::Settings;

// One section of items, no headers, no padding, in a view of the given size.
Settings section(int count, int columns, glm::vec2 item, float columnSpacing, float rowSpacing) {
    Settings s;
    s.sections = {count};
    s.headers = false;
    s.columns = columns;
    s.itemSize = item;
    s.columnSpacing = columnSpacing;
    s.rowSpacing = rowSpacing;
    s.sectionSpacing = 0.0f;
    s.padding = {};
    return s;
}

TEST(SuperScrollViewGridLayout, RowsColumnsAndEvenDistribution) {
    Settings fiveInThree = section(5, 3, {90, 100}, 15, 20);
    fiveInThree.sectionPadding = {0, 7, 0, 0}; // bottom only
    Settings even = section(3, 3, {90, 100}, 15, 0);
    even.even = true;
    Settings evenV = even;
    evenV.evenVertically = true;
    struct Slot {
        float x, y, w, h;
    };
    const struct {
        const char* name;
        Settings settings;
        std::vector<Slot> slots;
        float contentHeight;
    } cases[] = {
        // Items shrink to 80 and gaps grow to 30, so the row fills 300 exactly; two rows.
        {"5 in 3 columns",
         fiveInThree,
         {{0, 0, 80, 100}, {110, 0, 80, 100}, {220, 0, 80, 100}, {0, 120, 80, 100}, {110, 120, 80, 100}},
         100 + (20 + 100) + 7},
        // K = 15 + 30 / 4 = 22.5 before, between and after; items shrink to 70.
        {"even", even, {{22.5f, 0, 70, 100}, {115, 0, 70, 100}, {207.5f, 0, 70, 100}}, 100},
        // The same gap above and below the row; the height shrinks by the same 20.
        {"even vertically",
         evenV,
         {{22.5f, 22.5f, 70, 80}, {115, 22.5f, 70, 80}, {207.5f, 22.5f, 70, 80}},
         80 + 2 * 22.5f},
        // No columns: no slots, and the section still takes one row.
        {"no columns", section(4, 0, {90, 100}, 15, 0), {}, 100},
        // An empty section takes one row too.
        {"empty section", section(0, 3, {90, 100}, 15, 0), {}, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scroll_scene::Scene<> s(c.settings, {300, 1000});
        const auto& rects = s.layout.rects;
        ASSERT_EQ(rects.size(), c.slots.size());
        for (std::size_t i = 0; i < rects.size(); ++i) {
            EXPECT_FLOAT_EQ(rects[i].x, c.slots[i].x) << i;
            EXPECT_FLOAT_EQ(rects[i].y, c.slots[i].y) << i;
            EXPECT_FLOAT_EQ(rects[i].width, c.slots[i].w) << i;
            EXPECT_FLOAT_EQ(rects[i].height, c.slots[i].h) << i;
        }
        EXPECT_FLOAT_EQ(s.layout.contentSize.Vector().x, 300.0f);
        EXPECT_FLOAT_EQ(s.layout.contentSize.Vector().y, c.contentHeight);
        EXPECT_TRUE(s.view->layout.Vertical);
        EXPECT_FALSE(s.view->layout.Horizontal);
    }
}

TEST(SuperScrollViewGridLayout, HorizontalGridSwapsTheAxes) {
    Settings h = section(5, 3, {100, 90}, 15, 20); // item size is (x, y): 90 across a 300 high view
    h.direction = ::Direction::Horizontal;
    h.padding = {5, 0, 11, 0}; // Top is across, Left along the scrolling
    scroll_scene::Scene<> s(h, {1000, 310});
    const auto& r = s.layout.rects;
    ASSERT_EQ(r.size(), 5u);
    // Columns become rows: the second item sits below the first, the fourth starts a new column.
    EXPECT_FLOAT_EQ(r[0].x, 11.0f);
    EXPECT_FLOAT_EQ(r[0].y, 5.0f);
    EXPECT_FLOAT_EQ(r[0].height, 80.0f);
    EXPECT_FLOAT_EQ(r[1].y, 5.0f + 80.0f + 32.5f); // gap 15 + (305 - 270) / 2
    EXPECT_FLOAT_EQ(r[2].y + r[2].height, 310.0f); // the column fills the 305 below the top margin
    EXPECT_FLOAT_EQ(r[3].x, 11.0f + 100.0f + 20.0f);
    EXPECT_FLOAT_EQ(r[3].y, 5.0f);
    EXPECT_FLOAT_EQ(s.layout.contentSize.Vector().x, 11.0f + 100.0f + 20.0f + 100.0f);
    EXPECT_FLOAT_EQ(s.layout.contentSize.Vector().y, 310.0f);
    EXPECT_TRUE(s.view->layout.Horizontal);
    EXPECT_FALSE(s.view->layout.Vertical);
    EXPECT_FALSE(s.view->scrollRect->vertical);
}

TEST(SuperScrollViewGridLayout, DirectionalVectorAndPadding) {
    DirectionalVector v(::Direction::Horizontal, {3, 4});
    EXPECT_EQ(v.X(), 4.0f);
    EXPECT_EQ(v.Y(), 3.0f);
    v.SetX(7);
    EXPECT_EQ(v.Vector(), glm::vec2(3, 7));
    EXPECT_EQ(DirectionalVector::Directional(::Direction::Vertical, 1, 2).Vector(), glm::vec2(1, 2));
    EXPECT_EQ(DirectionalVector::Directional(::Direction::Horizontal, 1, 2).Vector(), glm::vec2(2, 1));

    Padding p{1.5f, 2.5f, 3.25f, 4.0f};
    EXPECT_EQ(p.Start(), glm::vec2(3.25f, 1.5f));
    EXPECT_EQ(p.End(), glm::vec2(4.0f, 2.5f));
    EXPECT_EQ(p.Size(), glm::vec2(7.25f, 4.0f));
    EXPECT_EQ(p.DirtyInt(), 11);
    p.Reset();
    EXPECT_EQ(p, Padding{});
}

TEST(SuperScrollViewGridLayout, ZoomGrowsTheCentreSlotAndPushesTheOthers) {
    // Items 100 × 100 with spacing 0 in 5 columns of a 500 wide view: pitch 100.
    const engine::Rect r{200, 200, 100, 100}; // centre (250, 250)
    const glm::vec2 C(250, 250);
    const struct {
        glm::vec2 centre;
        float k, shift; // scale, x shift of the slot's centre
    } cases[] = {
        {C, 1.5f, 0.0f},                         // at the centre: 1.5 times, in place
        {C - glm::vec2(50, 0), 1.25f, 12.5f},    // half a pitch to the left: pushed right
        {C + glm::vec2(50, 0), 1.25f, -12.5f},   // half a pitch to the right: pushed left
        {C - glm::vec2(100, 0), 1.0f, 25.0f},    // one pitch away: its size, pushed by half the growth
        {C - glm::vec2(0, 300), 1.0f, 25.0f},    // far up, same column: pushed right
        {C + glm::vec2(300, 300), 1.0f, -25.0f}, // far to the left and down
    };
    for (const auto& c : cases) {
        const engine::Rect z = SuperScrollView_GridLayout::Zoomed(r, c.centre, 1.5f, 0.0f);
        EXPECT_FLOAT_EQ(z.width, 100.0f * c.k);
        EXPECT_FLOAT_EQ(z.height, 100.0f * c.k);
        EXPECT_FLOAT_EQ(z.x + z.width * 0.5f, 250.0f + c.shift);
        EXPECT_FLOAT_EQ(z.y + z.height * 0.5f, 250.0f);
    }
    // Zoom 1 changes nothing; a slot without size is copied.
    const engine::Rect same = SuperScrollView_GridLayout::Zoomed(r, C, 1.0f, 0.0f);
    EXPECT_TRUE(scroll_rects::operator==(same, r));
    const engine::Rect flat{10, 10, 0, 50};
    EXPECT_TRUE(scroll_rects::operator==(SuperScrollView_GridLayout::Zoomed(flat, C, 1.5f, 0.0f), flat));

    // In a view: the slot under the window's centre is the one that grew.
    Settings s = section(30, 3, {300, 300}, 0, 0);
    s.zoom = 1.5f;
    scroll_scene::Scene<> v(s, {900, 900});
    const int closest = v.view->ClosestIndex();
    EXPECT_EQ(closest, 4); // middle of the second row
    EXPECT_FLOAT_EQ(v.view->rects_Modified()[closest].width, 450.0f);
    EXPECT_FLOAT_EQ(v.view->CenterOfCell(closest).x, 450.0f);
}

} // namespace
