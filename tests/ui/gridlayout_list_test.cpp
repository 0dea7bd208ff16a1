// The grid list over a viewer: slots from sections, reloads, presses and unlock requests.
#include "data/variabledefinition_list.h"
#include "data/variabledefinition_list_listener.h"
#include "data/variabledefinition_viewer.h"
#include "data/variabledefinition_viewer_listener.h"
#include "engine/assets/asset_database.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/widgets/ui_label.h"
#include "ui/superscrollview.h"
#include "ui/superscrollview_cell.h"
#include "ui/superscrollview_gridlayout_list.h"
#include "ui/superscrollview_gridlayout_settings.h"
#include "ui/superscrollview_item.h"

#include <gtest/gtest.h>

namespace {

using ET = VariableDefinition_Viewer::EventType;

class Item : public Definition {};

// Unlock rules that a test can change while the grid is using them. Items are matched by address,
// and an empty list means that everything is unlocked.
class Rules : public Definition_Unlock_Rules {
public:
    std::vector<const Definition*> locked;
    bool IsUnlocked(const Definition& d) const override {
        return std::find(locked.begin(), locked.end(), &d) == locked.end();
    }
};

// Records who asked and keeps the callback instead of calling it, so a test decides when and how
// the request is answered. A new request replaces the callback of the one before.
class Unlocker : public Unlock_Request {
public:
    std::vector<Definition*> asked;
    std::function<void(Definition*, bool)> answer;
    void UnlockItem(Definition* d, std::function<void(Definition*, bool)> completed) override {
        asked.push_back(d);
        answer = std::move(completed);
    }
};

// Fills a prefab's root with the parts a cell needs and wires them by hand. The three templates
// share it and differ only in the type passed in.
void build_item(engine::SceneObject& root, SuperScrollView_Item::ItemType type) {
    root.add_component<engine::RectTransform>().set_size_delta({100.0f, 100.0f});
    root.add_component<SuperScrollView_Cell>();
    auto& image = root.add_component<engine::Image>();
    auto& button = root.add_component<engine::Button>();
    auto& label = root.scene().create_object("Text", &root).add_component<engine::UILabel>();
    // Added after the image, button and label because it stores pointers to them; the item and its
    // cell are then linked, so that the cell's layout is this item.
    auto& item = root.add_component<SuperScrollView_Item>();
    item.type = type;
    item.cellButton = &button;
    item.cellImage = &image;
    item.textDescription = &label;
    item.mainRect = root.get_component<engine::RectTransform>();
    root.get_component<SuperScrollView_Cell>()->layout = &item;
}

// A complete small UI: a list of ten items, a viewer on it and a grid of three columns. After the
// constructor slot 0 is the header, slots 1 to 10 are the items, so that item i sits in slot i +
// 1, and slot 11 is the adder.
struct GridList : ::testing::Test {
    engine::AssetDatabase db;
    engine::Scene scene;
    engine::Prefab itemTemplate{"Item", [](auto& o) { build_item(o, SuperScrollView_Item::ItemType::Item); }};
    engine::Prefab headerTemplate{"Header",
                                  [](auto& o) { build_item(o, SuperScrollView_Item::ItemType::Header); }};
    engine::Prefab adderTemplate{"Adder",
                                 [](auto& o) { build_item(o, SuperScrollView_Item::ItemType::Adder); }};
    // Member order matters from here: list and viewer are created in db, and settings is looked up
    // from viewer, so each has to be declared after what it needs.
    VariableDefinition_List& list = db.add<VariableDefinition_List>("Slimes");
    VariableDefinition_Viewer& viewer = db.add<VariableDefinition_Viewer>("Viewer");
    SuperScrollView_GridLayout_Settings& settings = SuperScrollView_GridLayout_Settings::Of(viewer);
    SuperScrollView_GridLayout_List* grid = nullptr;
    std::vector<Item*> all;

    GridList() {
        db.make_current();
        scene.make_current();
        engine::Screen::set_size(1080, 1920);
        auto& cam = scene.create_object("UI Camera");
        auto& camera = cam.add_component<engine::Camera>();
        // Half of the 1920 screen height.
        camera.orthographic_size = 960.0f;
        auto& c = scene.create_object("Canvas");
        c.add_component<engine::RectTransform>();
        auto& canvas = c.add_component<engine::Canvas>();
        canvas.camera = &camera;
        scene.create_object("Event System").add_component<engine::EventSystem>();
        canvas.fit();
        for (int i = 0; i < 10; ++i) {
            auto& it = db.add<Item>("Item" + std::to_string(i));
            it.Name = "Slime " + std::to_string(i);
            all.push_back(&it);
            list.definitions.push_back(&it);
        }
        list.Name = "My Slimes";
        viewer.sections.push_back({true, true, &list});
        // Called once the definitions and the section are in place; a later change to the list
        // needs it again, followed by ForceReload, as the nested list test does.
        viewer.CreateBacking();
        settings.ColumnCount = 3;
        // Three columns take 1020 of the 1080 width, which leaves 60 to spread as two gaps of 30.
        settings.ItemSize.Width.Dimension = settings.ItemSize.Height.Dimension = 340.0f;
        settings.HeaderSize = 100.0f;
        settings.ShowHeaders = true;
        auto& view = SuperScrollView::Create(scene, &c, {1080.0f, 1920.0f});
        grid = &view.scene_object().add_component<SuperScrollView_GridLayout_List>();
        grid->SuperScrollView = &view;
        grid->Item = grid->Rect = &itemTemplate;
        grid->Header = grid->SubHeader = &headerTemplate;
        grid->Adder = &adderTemplate;
        // Comes after the templates and the view are assigned, since setting up builds the slots
        // from them. The frame that follows lets the tests start with a finished layout and live
        // cells.
        grid->SetupScrollView(&viewer);
        scene.run_frame(1.0f / 60.0f);
    }
    // Finds the item shown for a slot by walking activeIndexes and activeCells in step. Returns
    // null when the slot has no live cell, so tests assert on it before the first use.
    SuperScrollView_Item* cell(int slot) {
        auto& view = *grid->SuperScrollView;
        for (std::size_t i = 0; i < view.activeIndexes.size(); ++i)
            if (view.activeIndexes[i] == slot)
                return view.activeCells[i].Cell->scene_object().get_component<SuperScrollView_Item>();
        return nullptr;
    }
};

TEST_F(GridList, SlotsComeFromTheSectionsWithHeaderCountAndAdder) {
    // Header, ten items, adder: the header in a section of its own.
    ASSERT_EQ(grid->items.size(), 12u);
    EXPECT_EQ(grid->sections.size(), 2u);
    EXPECT_EQ(grid->items.front()->Type, ScrollViewData::DataType::Header);
    EXPECT_EQ(grid->items.back()->Type, ScrollViewData::DataType::Adder);
    ASSERT_NE(cell(0), nullptr);
    EXPECT_EQ(cell(0)->textDescription->text(), "My Slimes  (10 / 10)");
    EXPECT_EQ(cell(1)->textDescription->text(), "Slime 0");
    // The adder raises Add on its list.
    int adds = 0;
    auto& go = scene.create_object("listener");
    VariableDefinition_List_Listener::Create(go, &list,
                                             [&](auto*, Definition*, VariableDefinition_List::EventType t) {
                                                 // The comparison adds 1 for an Add event and 0 for
                                                 // any other, so unrelated events do not disturb the
                                                 // count.
                                                 adds += t == VariableDefinition_List::EventType::Add;
                                             });
    ASSERT_NE(cell(11), nullptr);
    // Calls the handler directly, so this covers what a press does and not how the pointer finds
    // the button.
    cell(11)->CellButtonClicked();
    EXPECT_EQ(adds, 1);
}

TEST_F(GridList, LaysOutAgainOnlyWhenTheViewerStateChangedAndReloadsAColumnChangeNextFrame) {
    // The constructor has already laid out the grid, so the tests compare with this count and not
    // with zero.
    const int passes = grid->layoutPasses;
    viewer.ForceReload();
    EXPECT_EQ(grid->layoutPasses, passes); // same items, same settings
    settings.ColumnCount = 2;
    // Still the layout of three columns, although the setting already says two: neighbours are 340
    // + 60 / 2 = 370 apart. The change waits for the next frame.
    EXPECT_EQ(grid->Layout.rects[2].x, grid->Layout.rects[1].x + 340.0f + (1080.0f - 3 * 340.0f) / 2.0f);
    scene.run_frame(1.0f / 60.0f);
    EXPECT_EQ(grid->layoutPasses, passes + 1);
    // Two columns now: the third item starts a new row.
    EXPECT_EQ(grid->Layout.rects[3].x, grid->Layout.rects[1].x);
    EXPECT_GT(grid->Layout.rects[3].y, grid->Layout.rects[1].y);
}

TEST_F(GridList, ALockedItemAsksToBeUnlockedAndIsSelectedOnlyOnSuccess) {
    Rules rules;
    Unlocker unlocker;
    rules.locked = {all[4]};
    settings.Unlockables = &rules;
    grid->unlockEvents = &unlocker;
    // Gives a known selection, different from both the locked item and the one pressed last, so
    // that each later change can be told apart.
    viewer.Select(all[1]);
    ASSERT_NE(cell(5), nullptr);
    // Slot 5 holds all[4], the locked one. The press must only ask, exactly once, and leave the
    // selection alone.
    cell(5)->CellButtonClicked();
    EXPECT_EQ(unlocker.asked, (std::vector<Definition*>{all[4]}));
    EXPECT_EQ(viewer.Selected_Definition(), all[1]);
    EXPECT_EQ(grid->SuperScrollView->scrollState, SuperScrollView::ScrollState::Scrolling);
    // A refusal changes nothing. The same stored callback is then called again with success, and
    // only that moves the selection.
    unlocker.answer(all[4], false);
    EXPECT_EQ(viewer.Selected_Definition(), all[1]);
    unlocker.answer(all[4], true);
    EXPECT_EQ(viewer.Selected_Definition(), all[4]);
    // An unlocked item is selected at once.
    cell(3)->CellButtonClicked();
    EXPECT_EQ(viewer.Selected_Definition(), all[2]);
}

TEST_F(GridList, AutoSelectFocusesTheCentreSlotAndSelectsItOnceScrollingStoppedNeverLocked) {
    // Ten items in rows of three below a header: the slot nearest the window's centre is slot 8.
    std::vector<Definition*> focused;
    auto& go = scene.create_object("focus");
    VariableDefinition_Viewer_Listener::Create(go, &viewer, [&](auto*, Definition* d, ET t) {
        if (t == ET::Focused)
            focused.push_back(d);
    });
    Rules rules;
    // all[7] sits in slot 8, the middle of the third row, which holds slots 7 to 9.
    rules.locked = {all[7]};
    settings.Unlockables = &rules;
    settings.AutoSelect = true;
    scene.run_frame(1.0f / 60.0f);
    ASSERT_EQ(grid->SuperScrollView->ClosestRect().Index, 8);
    // Focus and selection are separate: a locked slot is still reported as focused, while the
    // first item stays selected.
    EXPECT_EQ(focused, (std::vector<Definition*>{all[7]}));
    EXPECT_EQ(viewer.Selected_Definition(), all[0]) << "a locked slot is never selected";

    // With the lock gone, only the scroll state can still hold the selection back, so this frame
    // tests that condition alone.
    rules.locked.clear();
    grid->SuperScrollView->SetScrollState(SuperScrollView::ScrollState::Scrolling);
    scene.run_frame(1.0f / 60.0f);
    EXPECT_EQ(viewer.Selected_Definition(), all[0]) << "selected only once scrolling stopped";
    EXPECT_EQ(focused.size(), 1u) << "focused once while it stays the closest";

    // DragEnded counts as stopped. Slot 8 has been the closest all along, so the selection has to
    // be made without a new focus event.
    grid->SuperScrollView->SetScrollState(SuperScrollView::ScrollState::DragEnded);
    scene.run_frame(1.0f / 60.0f);
    EXPECT_EQ(viewer.Selected_Definition(), all[7]);
    // Selected by the grid itself: the view does not scroll to it.
    EXPECT_EQ(grid->SuperScrollView->scrollState, SuperScrollView::ScrollState::DragEnded);
}

TEST_F(GridList, ANestedListGetsSubheaderSectionsOnlyWithSubHeaders) {
    // Items: A, the nested list N (B, C), D; the section shows an adder.
    VariableDefinition_List& nested = db.add<VariableDefinition_List>("Nested");
    nested.Name = "Nested";
    nested.definitions = {all[1], all[2]};
    list.definitions = {all[0], &nested, all[3]};
    // Turns off the section's own header, so any Header slot found below must come from the nested
    // list.
    settings.ShowHeaders = false;
    using T = ScrollViewData::DataType;
    struct Case {
        bool subHeaders;
        std::vector<T> slots;
        std::vector<std::size_t> sectionSizes;
    } cases[] = {
        // A | subheader | B C D adder: the subheader starts a section, and another for what follows
        // (the section's adder closes the last one).
        {true, {T::Item, T::Header, T::Item, T::Item, T::Item, T::Adder}, {1, 1, 4}},
        // Without subheaders the nested items follow A in the same section.
        {false, {T::Item, T::Item, T::Item, T::Item, T::Adder}, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subHeaders ? "subheaders" : "no subheaders");
        settings.ShowSubHeaders = c.subHeaders;
        // Both calls are needed after the list was replaced: the backing is rebuilt first, then
        // the grid reloads from it.
        viewer.CreateBacking();
        viewer.ForceReload();
        std::vector<T> slots;
        for (const auto& slot : grid->items)
            slots.push_back(slot->Type);
        EXPECT_EQ(slots, c.slots);
        std::vector<std::size_t> sizes;
        for (const SuperScrollView_Section& sec : grid->sections)
            sizes.push_back(sec.Items.size());
        EXPECT_EQ(sizes, c.sectionSizes);
        if (c.subHeaders) {
            // The subheader slot carries the nested list itself as its definition, whereas the
            // slots after it stand for single items.
            EXPECT_EQ(grid->items[1]->Definition, &nested);
            EXPECT_EQ(grid->items[1]->Template, grid->SubHeader);
        }
    }
}

TEST_F(GridList, ALayoutResizedAfterItsSetUpIsLaidOutAgain) {
    const int passes = grid->layoutPasses;
    // A frame in which nothing changed must not cost a layout pass; this shows that the extra pass
    // below is due to the resize.
    scene.run_frame(1.0f / 60.0f);
    EXPECT_EQ(grid->layoutPasses, passes);
    // Only the rect is changed and no reload is called, so the grid has to notice the new width by
    // itself in the next frame.
    grid->SuperScrollView->mainRect->set_size_delta({720.0f, 1920.0f});
    scene.run_frame(1.0f / 60.0f);
    EXPECT_EQ(grid->layoutPasses, passes + 1);
    // The header spans the new width.
    EXPECT_FLOAT_EQ(grid->Layout.rects[0].width, 720.0f);
}

} // namespace
