// The collection tab on the authored assets, driven by fingers through the event system: a seeded
// save of many slimes fills the grid, a drag scrolls it, a tap selects a slime and opens its window
// whose play action reaches the play screen with it, the columns button lays the grid out in two
// columns of 526, and delete one and delete all go through their windows down to the empty card.
#include "app/slime_scene.h"

#include "appearance/definition_slime.h"
#include "appearance/variable_slime.h"
#include "core/game_state.h"
#include "core/global_game_events.h"
#include "core/global_game_states.h"
#include "core/global_groups.h"
#include "core/global_lists.h"
#include "core/global_properties.h"
#include "core/global_variables.h"
#include "core/variable_bool.h"
#include "core/variable_int.h"
#include "core/variable_values.h"
#include "data/variabledefinition_list.h"
#include "data/variabledefinition_viewer.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/io/storage.h"
#include "engine/platform/touches.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/widgets/ui_label.h"
#include "game/demo_slimes.h"
#include "game/interface_scene.h"
#include "input/buttonaction.h"
#include "input/mybutton_click_simple.h"
#include "ui/gamestate_navigation.h"
#include "ui/modal_window.h"
#include "ui/modal_window_content.h"
#include "ui/modal_window_manager.h"
#include "ui/superscrollview.h"
#include "ui/superscrollview_cell.h"
#include "ui/superscrollview_gridlayout_list.h"
#include "ui/superscrollview_gridlayout_settings.h"
#include "ui/superscrollview_item.h"
#include "ui/viewer_widgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
constexpr int kSlimes = 24;

struct Collection : ::testing::Test {
    fs::path folder = fs::temp_directory_path() / ("plumbix_collection_" + std::to_string(::getpid()));
    engine::LogCapture log;
    engine::AssetDatabase assets;
    engine::Scene scene;
    std::unique_ptr<SlimeScene> shell;
    Interface_Scene* ui = nullptr;
    VariableDefinition_Viewer* viewer = nullptr;
    SuperScrollView_GridLayout_List* grid = nullptr;

    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::Storage::set_persistent_data_path(folder);
        engine::Touches::clear();
        assets.load_folder(engine::AssetDatabase::default_assets_folder());
        shell = std::make_unique<SlimeScene>(scene, assets, [](const std::string&) {});
        ui = shell->interface();
        ASSERT_TRUE(ui && ui->ready());
        std::string error;
        ASSERT_TRUE(Demo_Slimes::Install(global(), kSlimes, error)) << error;
        frames(40);
        viewer = global().Viewers->Slimes_Play;
        grid = viewer->SuperScrollViewGridLayoutList();
        ASSERT_NE(grid, nullptr) << "the collection screen shows no grid of its viewer";
    }
    void TearDown() override {
        engine::Touches::clear();
        shell.reset();
        engine::Storage::set_persistent_data_path({});
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    Global_Properties& global() { return *shell->global(); }
    VariableDefinition_List& slimes() { return *global().Lists->Slimes; }
    SuperScrollView& view() { return *grid->SuperScrollView; }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.run_frame(1.0f / 60.0f);
    }
    glm::vec2 screen_of(const engine::RectTransform& r) {
        const auto c = r.world_corners();
        const glm::vec3 centre = (c[0] + c[2]) * 0.5f;
        return glm::vec2(ui->camera()->world_to_screen_point(centre));
    }
    // The item cell of a slot on screen, or null.
    SuperScrollView_Item* item(int slot) {
        for (const SuperScrollView::IndexedCell& c : view().activeCells)
            if (c.Index == slot && c.Cell)
                return c.Cell->scene_object().get_component<SuperScrollView_Item>();
        return nullptr;
    }
    // A finger down at p, moved by delta over n frames, lifted.
    void finger(glm::vec2 p, glm::vec2 delta = {0, 0}, int n = 1) {
        engine::Touches::set({{0, engine::TouchPhase::Began, p}});
        frames(1);
        for (int i = 1; i <= n; ++i) {
            engine::Touches::set({{0, engine::TouchPhase::Moved,
                                   p + delta * (static_cast<float>(i) / static_cast<float>(n))}});
            frames(1);
        }
        engine::Touches::set({{0, engine::TouchPhase::Ended, p + delta}});
        frames(1);
        engine::Touches::clear();
        frames(1);
    }
    std::string count_text() {
        auto* counter = scene.find_component<Viewer_Count_Text>(true);
        return counter && counter->text ? counter->text->text() : std::string("none");
    }
    MyButton_Click_Simple* bar_button(const char* action) {
        for (MyButton_Click_Simple* b : scene.find_components<MyButton_Click_Simple>(true))
            if (b->buttonAction && b->buttonAction->name == action)
                return b;
        return nullptr;
    }
};

TEST_F(Collection, ADragScrollsATapSelectsAndItsWindowPlaysTheSlime) {
    ASSERT_EQ(grid->items.size(), static_cast<std::size_t>(kSlimes + 1)); // the header, then the slimes
    EXPECT_EQ(count_text(),
              std::to_string(kSlimes) + " / " + std::to_string(global().Variables->Int_MaxItems->Value()));
    // Small slimes, not the empty card.
    SuperScrollView_Item* first = item(1);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->item, nullptr) << "the cell has no picture";

    // A drag upwards moves the content down the list; cells follow the window.
    const float before = view().ScrollRectPosition().y;
    const glm::vec2 middle = screen_of(*view().mainRect);
    finger(middle, {0, 500}, 12);
    frames(90);
    EXPECT_GT(view().ScrollRectPosition().y, before + 100.0f);
    EXPECT_EQ(view().activeIndexes.size(), view().visibleIndexes.size());

    // A tap on a cell (no movement) selects its slime and opens the selected-slime window for it.
    Modal_Window_Content* window = global().Modals->Slime_Selected;
    int slot = -1;
    for (const SuperScrollView::IndexedCell& c : view().activeCells)
        if (c.Index > 0 && view().IndexIsFullyVisibleInRect(c.Index, view().VisibleWindowNoPadding())) {
            slot = c.Index;
            break;
        }
    ASSERT_GT(slot, 0);
    Definition* tapped = grid->items[static_cast<std::size_t>(slot)]->Definition;
    const glm::vec2 at = screen_of(*item(slot)->mainRect);
    auto* events = scene.find_component<engine::EventSystem>(true);
    ASSERT_NE(events->raycast(at), nullptr);
    finger(at);
    EXPECT_EQ(viewer->Selected_Definition(), tapped);
    EXPECT_EQ(window->Definition, tapped);
    EXPECT_EQ(global().Variables->String_Slime_Name->Value(), tapped->Name);
    frames(40);

    // Its play action: the window goes, the play screen comes, with the tapped slime.
    global().GameEvents->Slime.Play->Raise();
    frames(40);
    EXPECT_TRUE(global().GameStates->Game_Play->IsActive());
    EXPECT_EQ(static_cast<Definition*>(global().Variables->Slime->Slime()), tapped);
}

TEST_F(Collection, TheColumnsButtonSwitchesTwoAndThreeColumns) {
    const std::vector<engine::Rect>& rects = grid->Layout.rects;
    ASSERT_GT(rects.size(), 4u);
    // Slots are the item size over the zoom of the centre slot.
    const SuperScrollView_GridLayout_Settings& settings = SuperScrollView_GridLayout_Settings::Of(*viewer);
    const float zoom = settings.ZoomAmount, row = settings.RowSpacing;
    EXPECT_FLOAT_EQ(rects[1].width, 340.0f / zoom);
    EXPECT_FLOAT_EQ(rects[4].y, rects[1].y + 340.0f / zoom + row); // a row is three slimes
    MyButton_Click_Simple* columns = bar_button("BA - Collection Columns");
    ASSERT_NE(columns, nullptr);
    finger(screen_of(*columns->scene_object().get_component<engine::RectTransform>()));
    frames(2);
    EXPECT_TRUE(global().Variables->Bool_ViewerColumnsIs2->Value());
    EXPECT_EQ(SuperScrollView_GridLayout_Settings::Of(*viewer).ColumnCount, 2);
    EXPECT_FLOAT_EQ(rects[1].width, 526.0f / zoom);
    EXPECT_FLOAT_EQ(rects[3].y, rects[1].y + 526.0f / zoom + row); // a row is two slimes
    global().Variables->Bool_ViewerColumnsIs2->Value(false);
    frames(2);
    EXPECT_FLOAT_EQ(rects[1].width, 340.0f / zoom);
}

TEST_F(Collection, DeleteOneAndDeleteAllGoThroughTheirWindows) {
    Global_GameEvents& events = *global().GameEvents;
    Global_Modals& modals = *global().Modals;
    // Delete the selected slime: the window asks about it, confirming deletes that one only.
    viewer->Select(grid->items[3]->Definition);
    Definition* doomed = viewer->Selected_Definition();
    const std::string doomedName = doomed->Name;
    events.Delete_Selected.Slime.Start->Raise();
    EXPECT_EQ(modals.Slime_Delete->Definition, doomed);
    frames(30);
    events.Delete_Selected.Slime.Confirm->Raise();
    frames(30);
    EXPECT_EQ(slimes().Count(), kSlimes - 1);
    for (Definition* d : slimes().Definitions())
        EXPECT_NE(d->Name, doomedName);
    EXPECT_EQ(grid->items.size(), static_cast<std::size_t>(kSlimes));
    EXPECT_EQ(count_text().substr(0, count_text().find(' ')), std::to_string(kSlimes - 1));

    // Delete all, through the bar's button and the window's confirmation.
    MyButton_Click_Simple* all = bar_button("BA - Collection Delete All");
    ASSERT_NE(all, nullptr);
    finger(screen_of(*all->scene_object().get_component<engine::RectTransform>()));
    frames(30);
    EXPECT_EQ(slimes().Count(), kSlimes - 1) << "nothing goes before the confirmation";
    events.Delete_All.Slime.Confirm->Raise();
    frames(30);
    EXPECT_EQ(slimes().Count(), 0);
    EXPECT_EQ(count_text().substr(0, 2), "0 ");
    EXPECT_TRUE(grid->empty && grid->empty->activateIfEmpty->active_self()) << "the empty card shows";
    // Only the list's header is left, with its count.
    ASSERT_EQ(view().activeCells.size(), 1u);
    EXPECT_TRUE(item(0) && item(0)->IsHeader());
    // The play screen still has a slime to show: the shell's own.
    EXPECT_EQ(shell->shown_recipe(), shell->shell_recipe());
}

} // namespace

namespace {

// Where a cell's card lies against the list's window, seen along the view direction.
enum class Placement { Inside, CutShowingLess, CutShowingMore };

Placement placement(const engine::RectTransform& card, const engine::RectTransform& window) {
    const auto c = card.world_corners(), w = window.world_corners();
    const float lo = std::min(w[0].y, w[2].y), hi = std::max(w[0].y, w[2].y);
    const float bottom = std::min(c[0].y, c[2].y), top = std::max(c[0].y, c[2].y);
    if (bottom >= lo && top <= hi)
        return Placement::Inside;
    const float centre = (bottom + top) * 0.5f;
    return centre < lo || centre > hi ? Placement::CutShowingLess : Placement::CutShowingMore;
}

} // namespace

// The small slimes are meshes, not clipped by the list's mask as the cards are: a slime whose cell is
// cut by the list's edge, its middle outside, is hidden, and shows again once scrolled inside.
TEST_F(Collection, SlimesOfCellsCutByTheListsEdgeAreHidden) {
    const engine::RectTransform& window = *view().maskRect;
    auto check = [&](int& cut, int& inside) {
        cut = inside = 0;
        for (const SuperScrollView::IndexedCell& c : view().activeCells) {
            SuperScrollView_Item* it =
                c.Cell ? c.Cell->scene_object().get_component<SuperScrollView_Item>() : nullptr;
            if (!it || !it->itemContainer || !it->mainRect || !it->item)
                continue;
            SCOPED_TRACE(c.Index);
            switch (placement(*it->mainRect, window)) {
            case Placement::Inside:
                ++inside;
                EXPECT_TRUE(it->itemContainer->active_in_hierarchy());
                break;
            case Placement::CutShowingLess:
                ++cut;
                EXPECT_FALSE(it->itemContainer->active_in_hierarchy());
                break;
            case Placement::CutShowingMore:
                break;
            }
        }
    };
    int cut = 0, inside = 0;
    // Drags of different lengths, so that rows stop at different places across the edges.
    for (float drag : {0.0f, 260.0f, 170.0f, -90.0f}) {
        SCOPED_TRACE(drag);
        if (drag != 0.0f) {
            view().SetScrollRectPosition(view().ScrollRectPosition() + glm::vec2(0.0f, drag));
            frames(2);
        }
        int c = 0, i = 0;
        check(c, i);
        cut += c;
        inside += i;
    }
    EXPECT_GT(cut, 0) << "no cell was cut with its middle outside: the check tested nothing";
    EXPECT_GT(inside, 0);
}

// The selected slime's window shows the whole small slime: its meshes stand between the camera and
// the window's panel, which would otherwise cover the part of them behind it.
TEST_F(Collection, TheSelectedSlimesWindowShowsItsWholePicture) {
    Definition* slime = grid->items[1]->Definition;
    for (bool jars : {false, true}) {
        SCOPED_TRACE(jars ? "in a jar" : "bare");
        viewer->Select(slime);
        (jars ? global().GameStates->SlimeCell_Jar : global().GameStates->SlimeCell_Slime)->Enter();
        frames(2);
        global().Modals->Slime_Selected->Display(slime);
        frames(40);
        ASSERT_EQ(ui->windows()->activeWindows.size(), 1u);
        Modal_Window& window = *ui->windows()->activeWindows.front();
        ASSERT_TRUE(window.definitionParent && window.definitionParent->active_in_hierarchy());
        engine::SceneObject* panel = window.scene_object().find("Panel");
        ASSERT_NE(panel, nullptr);
        const engine::Camera& camera = *ui->camera();
        const float nearest = camera.transform().position().z + camera.near_clip;
        const float behind = panel->transform().position().z;
        std::vector<engine::MeshRenderer*> renderers;
        window.definitionContainer->get_components_in_children<engine::MeshRenderer>(renderers, false);
        ASSERT_FALSE(renderers.empty()) << "no picture in the window";
        for (engine::MeshRenderer* r : renderers) {
            SCOPED_TRACE(r->scene_object().name());
            const engine::Mesh* mesh = r->scene_object().get_component<engine::MeshFilter>()->shared_mesh();
            const glm::mat4 m = r->transform().local_to_world();
            const glm::vec3 lo = mesh->bounds_min(), hi = mesh->bounds_max();
            for (int k = 0; k < 8; ++k) {
                const glm::vec3 corner(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z);
                const float z = (m * glm::vec4(corner, 1.0f)).z;
                EXPECT_GT(z, nearest);
                EXPECT_LT(z, behind);
            }
        }
        global().Modals->Slime_Selected->Dismiss();
        frames(40);
    }
}
