// The fast scroll view against the plain procedure on the scripted drag and fling: the same
// visible slots, the same cells made and removed in the same order, the same placed rectangles
// on every frame; and a reused cell that cannot be told from a fresh one.
#include "bench/superscrollview_scene.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using scroll_scene::Settings;

struct Placed {
    int index;
    glm::vec2 anchorMin, anchorMax, sizeDelta, anchored;
    std::vector<glm::vec3> positions; // local, of the cell and its descendants depth first
    bool operator==(const Placed&) const = default;
};

void positions(const engine::SceneObject& o, std::vector<glm::vec3>& out) {
    out.push_back(o.transform().local_position);
    for (std::size_t i = 0; i < o.child_count(); ++i)
        positions(*o.child(i), out);
}

template <typename S> std::vector<Placed> placed(S& s) {
    std::vector<Placed> out;
    for (const auto& c : s.view->activeCells) {
        auto* r = c.Cell->scene_object().template get_component<engine::RectTransform>();
        out.push_back(
            {c.Index, r->anchor_min(), r->anchor_max(), r->size_delta(), r->anchored_position(), {}});
        positions(c.Cell->scene_object(), out.back().positions);
    }
    return out;
}

// Everything a cell shows or does, depth first.
void dump(const engine::SceneObject& o, std::ostringstream& out) {
    out << o.name() << " active " << o.active_self() << " layer " << o.layer() << " sibling "
        << o.sibling_index();
    const auto& t = o.transform();
    out << " pos " << t.local_position.x << ',' << t.local_position.y << ',' << t.local_position.z
        << " scale " << t.local_scale.x << " rot " << t.local_rotation.w;
    if (auto* r = o.get_component<engine::RectTransform>())
        out << " rect " << r->anchor_min().x << ',' << r->anchor_min().y << ',' << r->anchor_max().x << ','
            << r->anchor_max().y << ',' << r->pivot().x << ',' << r->pivot().y << ',' << r->size_delta().x
            << ',' << r->size_delta().y << ',' << r->anchored_position().x << ',' << r->anchored_position().y;
    if (auto* i = o.get_component<engine::Image>())
        out << " image " << i->color.r << ',' << i->color.g << ',' << i->color.b << ',' << i->color.a
            << " tint " << i->tint.r;
    if (auto* b = o.get_component<engine::Button>())
        out << " button " << b->listener_count() << b->interactable << b->pressed();
    if (auto* f = o.get_component<scroll_scene::FlatCell>())
        out << " item " << f->item;
    out << '\n';
    for (std::size_t i = 0; i < o.child_count(); ++i)
        dump(*o.child(i), out);
}

std::string dump(const SuperScrollView_Cell& cell) {
    std::ostringstream out;
    dump(cell.scene_object(), out);
    return out.str();
}

TEST(SuperScrollViewEquivalence, ScriptedFlingMatchesThePlainProcedureEveryFrame) {
    Settings zoomed;
    zoomed.zoom = 1.5f;
    Settings partial;
    partial.sectionPadding = {200.0f, 150.0f, 10.0f, 10.0f}; // visibility padding too
    partial.even = true;
    Settings horizontal;
    horizontal.direction = ::Direction::Horizontal;
    horizontal.zoom = 1.2f;
    const struct {
        const char* name;
        Settings settings;
        bool hide;
    } cases[] = {{"plain", {}, false},
                 {"zoom 1.5", zoomed, false},
                 {"padded, even", partial, false},
                 {"horizontal, zoom 1.2, hide partial", horizontal, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scroll_scene::Scene<SuperScrollView, SuperScrollView_GridLayout> fast(c.settings);
        scroll_scene::Scene<SuperScrollView_Reference, SuperScrollView_GridLayout_Reference> plain(
            c.settings);
        fast.view->SetHidePartiallyVisibleItems(c.hide);
        plain.view->SetHidePartiallyVisibleItems(c.hide);
        const bool vertical = c.settings.direction == ::Direction::Vertical;
        const glm::vec2 content = fast.layout.contentSize.Vector();
        const float range = vertical ? content.y - scroll_scene::kHeight : content.x - scroll_scene::kWidth;
        ASSERT_GT(range, 10000.0f);
        const std::vector<float> script = scroll_scene::Script(range);
        std::size_t made = 0, seen = 0;
        std::vector<unsigned char> shown(fast.layout.rects.size(), 0);
        for (std::size_t f = 0; f < script.size(); ++f) {
            const glm::vec2 p = vertical ? glm::vec2(0.0f, script[f]) : glm::vec2(-script[f], 0.0f);
            fast.scripted(p);
            plain.scripted(p);
            ASSERT_EQ(fast.view->visibleIndexes, plain.view->visibleIndexes) << "frame " << f;
            ASSERT_EQ(fast.list.log, plain.list.log) << "frame " << f;
            ASSERT_EQ(fast.view->activeIndexes, plain.view->activeIndexes) << "frame " << f;
            ASSERT_TRUE(placed(fast) == placed(plain)) << "frame " << f;
            for (int v : fast.view->visibleIndexes)
                shown[v] = 1;
            seen = std::max(seen, fast.view->visibleIndexes.size());
        }
        for (int e : fast.list.log)
            made += e > 0;
        // Every slot came into the window, and cells were reused rather than piling up.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), 1), static_cast<long>(shown.size()));
        EXPECT_GT(made, shown.size());
        EXPECT_LE(fast.view->PooledCellCount() + fast.view->activeCells.size(), 2 * seen + 4);
        EXPECT_EQ(plain.view->PooledCellCount(), 0u);
    }
}

TEST(SuperScrollViewEquivalence, AReusedCellIsAFreshOne) {
    scroll_scene::Scene<> s;
    // Scroll far enough that the first cells are parked, then back so they are reused.
    ASSERT_EQ(s.view->activeCells.at(1).Index, 1); // the first item, after its header
    SuperScrollView_Cell* first = s.view->activeCells[1].Cell;
    s.scripted({0.0f, 4000.0f});
    ASSERT_GT(s.view->PooledCellCount(), 0u);
    s.scripted({0.0f, 0.0f});
    bool reused = false;
    for (const auto& c : s.view->activeCells)
        reused = reused || c.Cell == first;
    ASSERT_TRUE(reused);

    // The same slots in a view that never parked anything.
    scroll_scene::Scene<SuperScrollView_Reference, SuperScrollView_GridLayout_Reference> fresh;
    ASSERT_EQ(s.view->activeIndexes, fresh.view->activeIndexes);
    // Order of siblings differs only by the parked cells (inactive, drawn by nobody).
    for (std::size_t i = 0; i < s.view->activeCells.size(); ++i) {
        std::string a = dump(*s.view->activeCells[i].Cell), b = dump(*fresh.view->activeCells[i].Cell);
        auto strip = [](std::string t) {
            std::size_t at;
            while ((at = t.find(" sibling ")) != std::string::npos)
                t.erase(at, t.find(" pos ", at) - at);
            return t;
        };
        EXPECT_EQ(strip(a), strip(b)) << s.view->activeCells[i].Index;
    }
    // A reused cell is the last child, as a new instance is; a press reaches its new item only.
    const auto& content = *s.view->content();
    const SuperScrollView_Cell* last = s.view->activeCells.back().Cell;
    int latest = 0;
    for (std::size_t i = 0; i < content.scene_object().child_count(); ++i)
        if (content.scene_object().child(i) == &last->scene_object())
            latest = static_cast<int>(i);
    EXPECT_GE(latest, static_cast<int>(s.view->activeCells.size()) - 1);
    auto* button = first->scene_object().get_component<engine::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->listener_count(), 1u);
    button->click();
    EXPECT_EQ(s.list.pressed, first->scene_object().get_component<scroll_scene::FlatCell>()->item);
}

} // namespace
