/*
 * Tests a viewer that presents the items of a list: selecting, listening, stepping to neighbours,
 * random picks and lookup by name. The fixture puts a three-item list into the viewer's single
 * section and builds the backing, the flattened item list the viewer works on. A test that edits
 * list.definitions directly has to call CreateBacking again before the viewer shows the change.
 * Changes made through the list's own methods are expected to reach the viewer by way of a manager
 * that is listening.
 */
#include "definition_fixture.h"

#include "data/variabledefinition_list.h"
#include "data/variabledefinition_viewer.h"
#include "data/variabledefinition_viewer_listener.h"
#include "data/variabledefinition_viewer_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using EventType = VariableDefinition_Viewer::EventType;

// Base classes are constructed before members, so the inherited scene and database are ready when
// these initialisers use them. The references are also initialised top to bottom, items first.
struct Viewer : ::testing::Test, DataScene {
    Test_Item& a = item("A", "A", 1);
    Test_Item& b = item("B", "B", 2);
    Test_Item& c = item("C", "C", 3);
    VariableDefinition_List& list = db.add<VariableDefinition_List>("List");
    VariableDefinition_Viewer& viewer = db.add<VariableDefinition_Viewer>("Viewer");
    engine::SceneObject& go = scene.create_object("listeners");
    // (event, definition name) heard by the recording listener.
    std::vector<std::pair<EventType, std::string>> heard;

    Viewer() {
        // The section must hold the filled list before CreateBacking runs, since that call reads
        // the items through it.
        list.definitions = {&a, &b, &c};
        viewer.sections.push_back({false, false, &list});
        viewer.CreateBacking();
    }
    // Tests opt in to this listener, so those that count listeners or check call order start with
    // none. An event without a definition is recorded as "-".
    void record() {
        VariableDefinition_Viewer_Listener::Create(go, &viewer, [this](auto*, Definition* d, EventType t) {
            heard.emplace_back(t, d ? d->Name : "-");
        });
    }
    // Reads the stored selection as it is. Selected_Definition would not do here, because in
    // single select it fills an empty selection by itself.
    std::vector<Definition*> sel() const { return viewer.selected; }
};

TEST_F(Viewer, SelectionFollowsItsModeAndLimit) {
    struct Case {
        const char* what;
        bool multi;
        // Zero means no limit; it has no effect on the single-select cases.
        int max;
        bool replaceLast;
        std::vector<Definition*> presses;
        std::vector<Definition*> expected;
    };
    // With a limit of 2 and replaceLast set, pressing A, B, C fills the selection with A and B,
    // then C takes B's place, giving {A, C}. Without replaceLast the third press leaves {A, B}.
    const std::vector<Case> cases{
        {"single: the last press wins", false, 0, false, {&a, &c}, {&c}},
        {"single: pressing again keeps it", false, 0, false, {&b, &b}, {&b}},
        {"multi within the limit", true, 2, false, {&a, &b}, {&a, &b}},
        {"multi at the limit refuses", true, 2, false, {&a, &b, &c}, {&a, &b}},
        {"multi at the limit replaces the last", true, 2, true, {&a, &b, &c}, {&a, &c}},
        {"a second press toggles off", true, 2, false, {&a, &b, &a}, {&b}},
        {"no limit", true, 0, false, {&c, &a, &b}, {&c, &a, &b}},
    };
    // Registered once, outside the loop; a listener for each case would record every later press
    // several times.
    record();
    for (const Case& k : cases) {
        viewer.MultiSelect = k.multi;
        viewer.MultiSelectMax = k.max;
        viewer.MultiSelectMaxReplaceLast = k.replaceLast;
        // The cases share one viewer, so the old selection goes first, and then whatever was heard
        // while clearing it.
        viewer.ClearSelected();
        heard.clear();
        for (Definition* d : k.presses)
            viewer.Select(d);
        EXPECT_EQ(sel(), k.expected) << k.what;
        // Every press raises Selected with the pressed item and focuses it.
        ASSERT_EQ(heard.size(), k.presses.size()) << k.what;
        // This holds for refused and toggling presses too: at the limit, C is still heard and
        // focused although the selection stays {A, B}. The size assertion keeps k.presses[i] in
        // range.
        for (std::size_t i = 0; i < heard.size(); ++i)
            EXPECT_EQ(heard[i], std::make_pair(EventType::Selected, k.presses[i]->Name)) << k.what;
        EXPECT_EQ(viewer.Focused(), k.presses.back()) << k.what;
    }
}

TEST_F(Viewer, ReadingTheSelectionSelectsTheFirstItemOnlyInSingleSelect) {
    record();
    // The read itself stores A as the selection.
    EXPECT_EQ(viewer.Selected_Definition(), &a);
    EXPECT_EQ(viewer.Selected_Index(), 0);
    EXPECT_TRUE(heard.empty()); // silently
    // Undoes the selection made by the reads above, so the multi-select checks start from empty.
    viewer.ClearSelected();
    viewer.MultiSelect = true;
    EXPECT_EQ(viewer.Selected_Definition(), nullptr);
    EXPECT_TRUE(viewer.Selected_Definitions().empty());
    EXPECT_EQ(viewer.Selected_Index(), -1);
    // Going back to single select fills the empty selection at once. The field is read directly to
    // show that the call did it and not a later read.
    viewer.ChangeMultiSelect(false, 0);
    EXPECT_EQ(sel(), (std::vector<Definition*>{&a}));
}

TEST_F(Viewer, ADeletedSelectedItemLeavesTheSelectionBeforeDeletedIsRaised) {
    // From here on the list's Delete, AddDefinition and ForceReload must show up in the viewer
    // with no call to CreateBacking.
    auto& manager = go.add_component<VariableDefinition_Viewer_Manager>();
    manager.viewers = {&viewer};
    manager.Listen();
    viewer.Select(&b);
    // Both start at values that fail the checks below, so the test also fails if Deleted is never
    // raised.
    Definition* readInDeleted = nullptr;
    bool inBacking = true;
    VariableDefinition_Viewer_Listener::Create(go, &viewer, [&](auto*, Definition* d, EventType t) {
        if (t != EventType::Deleted)
            return;
        EXPECT_EQ(d, &b);
        inBacking = std::count(viewer.Definitions().begin(), viewer.Definitions().end(), d) > 0;
        // With B already gone, this read finds an empty single selection and falls to the first
        // item, A.
        readInDeleted = viewer.Selected_Definition();
    });
    list.Delete(&b, false);
    EXPECT_FALSE(inBacking);
    EXPECT_EQ(readInDeleted, &a); // the next selection: the first item
    EXPECT_EQ(viewer.Count(), 2);
    // Additions and reloads follow the list too; a reload clears the selection.
    list.AddDefinition(&b, true);
    // B comes back at the end, not in its old place between A and C.
    EXPECT_EQ(viewer.Definitions(), (std::vector<Definition*>{&a, &c, &b}));
    // Gives the reload a selection to clear. The field is checked afterwards because
    // Selected_Definition would select A again.
    viewer.Select(&c);
    list.ForceReload();
    EXPECT_TRUE(viewer.selected.empty());
}

TEST_F(Viewer, ListenersRunLastRegisteredFirstAndNestedSelectionIsDeliveredDepthFirst) {
    std::vector<std::string> order;
    VariableDefinition_Viewer_Listener::Create(
        go, &viewer, [&](auto*, Definition* d, EventType) { order.push_back("first:" + d->Name); });
    VariableDefinition_Viewer_Listener::Create(go, &viewer, [&](auto* v, Definition* d, EventType) {
        order.push_back("second:" + d->Name);
        // Only A triggers the nested Select; B's own event passes through here without another
        // one, which ends the recursion.
        if (d == &a)
            v->Select(&b);
    });
    viewer.Select(&a);
    // Select(A) reaches the second listener, which selects B before returning. B's event then runs
    // through both listeners, and only after that does the first listener hear about A.
    EXPECT_EQ(order, (std::vector<std::string>{"second:A", "second:B", "first:B", "first:A"}));
    EXPECT_EQ(viewer.Selected_Definition(), &b);
}

TEST_F(Viewer, ListenersWithoutAViewerOrRegisteredTwiceAreReported) {
    engine::LogCapture log;
    // Without a viewer the listener is reported and not registered, yet it is still created and
    // returned, so Setup can attach it later.
    auto* orphan = VariableDefinition_Viewer_Listener::Create(go, nullptr, {});
    EXPECT_TRUE(log.contains("MISSING SOMETHING"));
    EXPECT_EQ(viewer.NumberOfListeners(), 0);
    orphan->Setup(&viewer, {});
    viewer.RegisterListener(orphan);
    EXPECT_TRUE(log.contains("TOO MANY LISTENERS"));
    // The repeated registration is reported but kept: one from Setup and one from
    // RegisterListener.
    EXPECT_EQ(viewer.NumberOfListeners(), 2);
    orphan->destroy();
    // The count is checked after a frame has run, so that the destruction has been carried
    // through.
    scene.run_frame(1.0f / 60.0f);
    // Both registrations go with it: nothing calls a destroyed listener.
    EXPECT_EQ(viewer.NumberOfListeners(), 0);
    // Raises an event with the listener gone; a leftover registration would be called here.
    viewer.ForceReload();
}

TEST_F(Viewer, NextAndPreviousWrapAndStartFromTheFirstForAStranger) {
    Test_Item& stranger = item("S", "S", 9);
    struct Case {
        const Definition* current;
        Definition* next;
        Definition* prev;
    };
    // Each row is current, next, previous. A's previous wraps to C and C's next wraps to A, while
    // an item outside the list, or null, gives A both ways.
    for (const Case& k : std::vector<Case>{
             {&a, &b, &c}, {&b, &c, &a}, {&c, &a, &b}, {&stranger, &a, &a}, {nullptr, &a, &a}}) {
        EXPECT_EQ(viewer.NextItem(k.current, false), k.next);
        EXPECT_EQ(viewer.PrevItem(k.current, false), k.prev);
    }
    // With nothing in the backing there is no first item to fall back to, so each query returns
    // null.
    list.definitions.clear();
    viewer.CreateBacking();
    EXPECT_EQ(viewer.NextItem(&a, false), nullptr);
    EXPECT_EQ(viewer.PrevItem(&a, false), nullptr);
    EXPECT_EQ(viewer.RandomItem(false), nullptr);
}

TEST_F(Viewer, RandomItemsAreRealItemsOfThePoolInPoolOrder) {
    auto& nested = db.add<VariableDefinition_List>("Nested");
    Test_Item& d = item("D", "D", 4);
    nested.definitions = {&d};
    auto& hidden = item("H", "H", 5);
    hidden.Hide = true;
    struct Case {
        const char* what;
        std::vector<Definition*> entries;
        std::vector<Definition*> pool;
    };
    // The nested list is replaced in place by its contents and the hidden item is left out, so A,
    // Nested, H, B becomes A, D, B.
    const std::vector<Case> cases{
        {"empty", {}, {}},
        {"one item", {&a}, {&a}},
        {"a nested list and a hidden item", {&a, &nested, &hidden, &b}, {&a, &d, &b}},
    };
    // A fixed seed makes every run draw the same picks.
    engine::Random::init_state(7);
    for (const Case& k : cases) {
        list.definitions.assign(k.entries.begin(), k.entries.end());
        viewer.CreateBacking();
        EXPECT_EQ(viewer.Definitions(), k.pool) << k.what;
        for (int count : {0, 1, 2, 5}) {
            for (int round = 0; round < 20; ++round) {
                const std::vector<Definition*> got = viewer.RandomItems(false, count);
                if (k.pool.empty()) {
                    EXPECT_TRUE(got.empty()) << k.what;
                    continue;
                }
                // A positive count is capped at the pool size: from three items, 2 gives 2 and 5
                // gives 3. A count of 0 fixes no size, so only the bounds of one item and the
                // whole pool are checked.
                const std::size_t want = count > 0 ? std::min<std::size_t>(count, k.pool.size()) : 0;
                if (want) {
                    EXPECT_EQ(got.size(), want) << k.what;
                }
                ASSERT_FALSE(got.empty()) << k.what;
                ASSERT_LE(got.size(), k.pool.size()) << k.what;
                // In pool order, each a real item.
                auto at = k.pool.begin();
                // The search resumes just past the previous match, so an item that is repeated or
                // out of order is not found and fails the assertion.
                for (Definition* g : got) {
                    at = std::find(at, k.pool.end(), g);
                    ASSERT_NE(at, k.pool.end()) << k.what;
                    ++at;
                }
            }
        }
    }
}

TEST_F(Viewer, NamesResolveWithAFallBackToTheFirstItem) {
    // Because an unknown name yields the first item instead of null, the result cannot tell
    // whether the name exists. Contains answers that without the fallback.
    EXPECT_EQ(viewer.Definition_Named("C"), &c);
    EXPECT_EQ(viewer.Definition_Named("Nobody"), &a);
    EXPECT_TRUE(viewer.Contains(""));
    EXPECT_TRUE(viewer.Contains("B"));
    EXPECT_FALSE(viewer.Contains("Nobody"));
}

} // namespace
