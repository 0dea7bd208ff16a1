// Scroll view: scrolling to a slot and its clamps, partly visible slots, snap, the scroll states,
// drags against presses on cells, and the layout pass.
#include "bench/superscrollview_scene.h"
#include "ui/superscrollview_rects.h"

#include <gtest/gtest.h>

namespace {

using engine::Touch;
using engine::TouchPhase;
using scroll_scene::Settings;
using State = SuperScrollView::ScrollState;
using Position = SuperScrollView::ScrollPosition;

Settings items(int count, int columns = 3) {
    Settings s;
    s.sections = {count};
    s.headers = false;
    s.columns = columns;
    s.padding = {};
    s.sectionSpacing = 0.0f;
    return s;
}

TEST(SuperScrollView, ScrollToIndexClamps) {
    scroll_scene::Scene<> s(items(90)); // 30 rows of 370
    const float content = s.layout.contentSize.Vector().y;
    const struct {
        int index;
        Position position;
        float y;
    } cases[] = {
        {0, Position::Middle, 0.0f},                             // the top
        {89, Position::Middle, content - scroll_scene::kHeight}, // the end
        {89, Position::Start, content - scroll_scene::kHeight},  // cannot start there either
        {45, Position::Start, s.layout.rects[45].y},             // row 15 at the top
        {45, Position::End, s.layout.rects[45].y + 340.0f - scroll_scene::kHeight},
        {45, Position::Middle, s.layout.rects[45].y + 170.0f - scroll_scene::kHeight * 0.5f},
        {500, Position::Start, 0.0f}, // beyond the slots: the anchor alone
    };
    for (const auto& c : cases) {
        s.view->ScrollToIndex(c.index, false, c.position);
        EXPECT_FLOAT_EQ(s.view->ScrollRectPosition().y, c.y) << c.index;
        EXPECT_EQ(s.view->ScrollRectPosition().x, 0.0f);
        EXPECT_EQ(s.view->scrollState, State::Idle);
        // Refreshed at once: the cells are those of the new window.
        ASSERT_FALSE(s.view->visibleIndexes.empty());
        EXPECT_EQ(s.view->activeIndexes.size(), s.view->visibleIndexes.size());
    }

    // A list shorter than the view stays at the origin.
    scroll_scene::Scene<> shortList(items(4));
    shortList.view->ScrollToIndex(3, false, Position::End);
    EXPECT_EQ(shortList.view->ScrollRectPosition(), glm::vec2(0.0f));

    // Animated: Scrolling, there in 0.35 s, and Scrolling it stays.
    s.view->ScrollToIndex(0, false, Position::Start);
    s.view->ScrollToIndex(45, true, Position::Start);
    EXPECT_TRUE(s.view->IsScrollingToSomething());
    EXPECT_EQ(s.view->ScrollRectPosition().y, 0.0f);
    for (int f = 0; f < 24; ++f)
        s.frame();
    EXPECT_FLOAT_EQ(s.view->ScrollRectPosition().y, s.layout.rects[45].y);
    EXPECT_EQ(s.view->scrollState, State::Scrolling);
    EXPECT_EQ(s.view->activeIndexes.front(), 45);
}

TEST(SuperScrollView, HidePartiallyVisibleItemsTestsOnlyAcross) {
    // Items 300 wide with gaps of 30 in a 1000 wide window.
    Settings h = items(30, 1);
    h.direction = ::Direction::Horizontal;
    h.itemSize = {300, 300};
    for (bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        Settings s = horizontal ? h : items(30, 1);
        if (!horizontal)
            s.itemSize = {1000, 300};
        scroll_scene::Scene<> v(s, {1000, 1000});
        // Slot 3 is cut by the far edge (x 990..1290 or y 990..1290).
        std::vector<int> all = v.view->visibleIndexes;
        EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3}));
        v.view->SetHidePartiallyVisibleItems(true);
        v.view->Refresh();
        EXPECT_EQ(v.view->visibleIndexes,
                  horizontal ? std::vector<int>({0, 1, 2}) : std::vector<int>({0, 1, 2, 3}));
        EXPECT_EQ(v.view->activeIndexes, v.view->visibleIndexes);
        // Shown again once the scroll view is enabled again.
        v.view->set_enabled(false);
        EXPECT_TRUE(v.view->activeCells.empty());
        v.view->set_enabled(true);
        EXPECT_FALSE(v.view->hidePartiallyVisibleItems);
    }
}

TEST(SuperScrollView, VisibilityPaddingAndQueries) {
    Settings s = items(90);
    s.sectionPadding = {0, 400, 0, 0}; // cells made 400 below the window
    scroll_scene::Scene<> v(s);
    const engine::Rect window = v.view->VisibleWindowNoPadding();
    EXPECT_FLOAT_EQ(window.y, -1.0f);
    EXPECT_FLOAT_EQ(window.height, scroll_scene::kHeight + 2.0f);
    // Rows at 0, 370, ..., 1850 touch the window; 2220 is within the padding.
    EXPECT_EQ(v.view->visibleIndexes.back(), 20);
    EXPECT_TRUE(v.view->IndexIsTopMostItem(0));
    EXPECT_FALSE(v.view->IndexIsTopMostItem(1));
    EXPECT_TRUE(v.view->IndexIsFullyVisibleInRect(3, window));
    EXPECT_TRUE(v.view->IndexIsPartiallyVisibleInRect(15, window)); // row 1850..2190
    EXPECT_FALSE(v.view->IndexIsFullyVisibleInRect(15, window));
    EXPECT_FALSE(v.view->IndexIsPartiallyVisibleInRect(18, window));
    v.view->ScrollToIndex(4, false, Position::Start); // row 1 at the top
    EXPECT_TRUE(v.view->IndexIsTopMostItem(3));
    EXPECT_FALSE(v.view->IndexIsTopMostItem(0));
}

// Drags the list up by 40 pixels a frame for n frames and lets go.
template <typename S> void fling(S& s, int n, glm::vec2 at = {540, 900}) {
    s.frame({Touch{0, TouchPhase::Began, at}});
    for (int k = 1; k <= n; ++k)
        s.frame({Touch{0, TouchPhase::Moved, at + glm::vec2(0, 40.0f * k)}});
    s.frame({Touch{0, TouchPhase::Ended, at + glm::vec2(0, 40.0f * n)}});
}

TEST(SuperScrollView, SnapsOnlyWithAThreshold) {
    for (float threshold : {0.0f, 300.0f}) {
        SCOPED_TRACE(threshold);
        Settings settings = items(300);
        settings.snap = threshold;
        scroll_scene::Scene<> s(settings);
        int ended = 0;
        s.view->OnDragEnded = [&] { ++ended; };
        s.frame({Touch{0, TouchPhase::Began, {540, 900}}});
        s.frame({Touch{0, TouchPhase::Moved, {540, 960}}});
        EXPECT_TRUE(s.view->UserIsDragging());
        s.frame({Touch{0, TouchPhase::Moved, {540, 1000}}});
        for (int k = 1; k <= 6; ++k)
            s.frame({Touch{0, TouchPhase::Moved, {540, 1000.0f + 40.0f * k}}});
        s.frame({Touch{0, TouchPhase::Ended, {540, 1240}}});
        EXPECT_EQ(ended, 1);
        ASSERT_GT(glm::length(s.view->scrollRect->velocity()), 1000.0f);
        int frames = 0;
        // It glides while faster than the threshold.
        while (s.view->scrollState == State::DragEnded && frames < 600) {
            EXPECT_GE(glm::length(s.view->scrollRect->velocity()), threshold);
            s.frame();
            ++frames;
        }
        if (threshold == 0.0f) {
            EXPECT_EQ(s.view->scrollState, State::DragEnded);
            EXPECT_EQ(s.view->scrollRect->velocity(), glm::vec2(0.0f));
            continue;
        }
        ASSERT_EQ(s.view->scrollState, State::Scrolling);
        EXPECT_GT(frames, 5);
        const int closest = s.view->ClosestIndex();
        for (int f = 0; f < 24; ++f)
            s.frame();
        const glm::vec2 centre = scroll_rects::Center(s.view->VisibleWindowNoPadding());
        EXPECT_NEAR(s.view->CenterOfCell(closest).y, centre.y, 0.01f);
        EXPECT_EQ(s.view->ClosestIndex(), closest);
        EXPECT_EQ(s.view->scrollState, State::Scrolling); // stays, so it glides only once
    }
}

TEST(SuperScrollView, APressThatMovesDragsTheListInsteadOfPressingTheCell) {
    scroll_scene::Scene<> s(items(90));
    // The cell of slot 4 (second row, middle) covers (360..720, 370..710) from the top.
    const glm::vec2 onCell(540, scroll_scene::kHeight - 500);
    s.frame({Touch{0, TouchPhase::Began, onCell}});
    s.frame({Touch{0, TouchPhase::Ended, onCell}});
    EXPECT_EQ(s.list.pressed, 4);
    EXPECT_EQ(s.view->ScrollRectPosition().y, 0.0f);

    s.list.pressed = -1;
    s.frame({Touch{0, TouchPhase::Began, onCell}});
    s.frame({Touch{0, TouchPhase::Moved, onCell + glm::vec2(0, 4)}}); // within the threshold
    s.frame({Touch{0, TouchPhase::Moved, onCell + glm::vec2(0, 60)}});
    s.frame({Touch{0, TouchPhase::Moved, onCell + glm::vec2(0, 120)}});
    s.frame({Touch{0, TouchPhase::Ended, onCell + glm::vec2(0, 120)}});
    EXPECT_EQ(s.list.pressed, -1);
    EXPECT_GT(s.view->ScrollRectPosition().y, 50.0f);
    EXPECT_EQ(s.view->scrollState, State::DragEnded);

    // With user dragging off the list stays, the view still hears the drag.
    s.view->SetScrollState(State::Idle);
    s.view->scrollRect->stop_movement();
    s.frame();
    s.view->EnableUserDragging(false);
    EXPECT_FALSE(s.view->scrollRect->userDraggingIsEnabled());
    const float before = s.view->ScrollRectPosition().y;
    fling(s, 6);
    for (int f = 0; f < 30; ++f)
        s.frame();
    EXPECT_EQ(s.view->ScrollRectPosition().y, before);
    EXPECT_EQ(s.view->scrollState, State::DragEnded);
    EXPECT_EQ(s.list.pressed, -1);
}

TEST(SuperScrollView, LayoutPassRemakesCellsAndKeepsThePosition) {
    scroll_scene::Scene<> s(items(90));
    s.view->ScrollToIndex(30, false, Position::Start);
    const glm::vec2 at = s.view->ScrollRectPosition();
    std::vector<int> before = s.view->activeIndexes;
    s.list.log.clear();
    s.list.settings.columns = 2;
    s.view->ReloadData();
    EXPECT_EQ(s.view->ScrollRectPosition(), at);
    // Every cell was removed, then the new window's cells made.
    ASSERT_GE(s.list.log.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_LT(s.list.log[i], 0);
    EXPECT_EQ(s.layout.rects.size(), 90u);
    EXPECT_FLOAT_EQ(s.view->content()->size().y, s.layout.contentSize.Vector().y);
    EXPECT_FLOAT_EQ(s.layout.contentSize.Vector().y, 45 * 340.0f + 44 * 30.0f);
    // Without a layout delegate nothing happens.
    s.view->Delegate_Layout = nullptr;
    s.list.log.clear();
    s.view->ReloadLayout();
    s.view->Refresh();
    EXPECT_TRUE(s.list.log.empty());
    EXPECT_FALSE(s.view->activeCells.empty());
}

} // namespace
