/*
 * Plays a fixed list of steps on the game's interface and saves a PNG after each. Every step acts
 * through the same buttons, states and events as the game, then runs some frames so that the
 * screen can move before it is read. The steps share one running scene and start from what the
 * step before left, so their order matters. The first picture that cannot be read or written ends
 * the walk.
 */
#include "screen_walk.h"

#include "slime_scene.h"

#include "core/game_state.h"
#include "core/global_game_events.h"
#include "core/global_game_states.h"
#include "core/global_groups.h"
#include "core/global_properties.h"
#include "core/global_variables.h"
#include "core/variable_bool.h"
#include "core/variable_values.h"
#include "data/loaderandsaver_events.h"
#include "data/variabledefinition_viewer.h"
#include "engine/render/graphics.h"
#include "engine/render/png_codec.h"
#include "engine/scene/scene.h"
#include "game/interface_scene.h"
#include "input/buttonaction.h"
#include "ui/gamestate_locationmover.h"
#include "ui/gamestate_navigation.h"
#include "ui/modal_window_content.h"
#include "ui/modal_window_manager.h"
#include "ui/superscrollview.h"
#include "ui/superscrollview_cell.h"
#include "ui/superscrollview_gridlayout_list.h"
#include "ui/superscrollview_item.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

// The width and height must be those of the screen that read_screen copies, as they describe its
// pixels to the PNG writer. Pictures written before a failure stay in dir.
bool run_screen_walk(engine::Scene& scene, SlimeScene& slime, const std::string& dir, int width, int height,
                     std::string& error) {
    Interface_Scene* ui = slime.interface();
    const Global_Properties* global = slime.global();
    // Checked before the helpers below are made, since they use ui and global without asking
    // again.
    if (!ui || !ui->ready() || !global) {
        error = "the interface is missing";
        return false;
    }
    std::error_code ec;
    // A failure here is not reported by itself; the first picture then cannot be written, and the
    // error names its path.
    std::filesystem::create_directories(dir, ec);
    // The index is the position in the location bar. A missing entry or button leaves the screen
    // as it is.
    auto tab = [ui](std::size_t i) {
        const auto& locations = ui->locationBar()->locations;
        if (i < locations.size() && locations[i].buttonAction)
            locations[i].buttonAction->ButtonClicked();
    };
    auto window = [](Modal_Window_Content* content) {
        if (content)
            content->Display();
    };
    const Global_Modals* modals = global->Modals;
    // The collection's grid and its cells, as the player presses them.
    auto collection = [global]() -> SuperScrollView_GridLayout_List* {
        VariableDefinition_Viewer* v = global->Viewers ? global->Viewers->Slimes_Play : nullptr;
        return v ? v->SuperScrollViewGridLayoutList() : nullptr;
    };
    // Looks only among the list's active cells, so a slot without one is passed over.
    auto press_slime = [collection](int slot) {
        SuperScrollView_GridLayout_List* list = collection();
        if (!list || !list->SuperScrollView)
            return;
        for (const SuperScrollView::IndexedCell& c : list->SuperScrollView->activeCells)
            if (c.Index == slot && c.Cell)
                if (auto* item = c.Cell->scene_object().get_component<SuperScrollView_Item>())
                    item->CellButtonClicked();
    };
    // The player's choice is read before any step changes it.
    VariableBool* twoColumns = global->Variables ? global->Variables->Bool_ViewerColumnsIs2 : nullptr;
    const bool wereTwo = twoColumns && twoColumns->Value();
    auto columns = [twoColumns](bool two) {
        if (twoColumns)
            twoColumns->Value(two);
    };
    auto cells = [global](bool jars) {
        GameState* s = jars ? global->GameStates->SlimeCell_Jar : global->GameStates->SlimeCell_Slime;
        if (s)
            s->Enter();
    };
    struct Step {
        const char* name;
        std::function<void()> act;
        int frames;
    };
    // Most steps get 40 frames, about 0.67 s, to settle. "play-sliding-in" gets 7, about 0.12 s,
    // to catch the screen on its way, and "play" then does nothing but wait for it to arrive.
    // "window-replaced-by-delete" needs the window of the step before still open.
    const std::vector<Step> steps = {
        {"collection", [] {}, 40},
        {"collection-two-columns", [&] { columns(true); }, 40},
        {"collection-jars", [&] { cells(true); }, 40},
        {"collection-three-columns",
         [&] {
             columns(false);
             cells(false);
         },
         40},
        {"collection-slime-pressed", [&] { press_slime(2); }, 40},
        {"collection-window-closed", [&] { ui->windows()->DismissAllModals(); }, 40},
        {"play-sliding-in", [&] { global->GameStates->Game_Play->Enter(); }, 7},
        {"play", [] {}, 40},
        {"collection-after-back", [ui] { ui->navigation()->BackButtonPressed(); }, 40},
        {"gifts", [&] { tab(1); }, 40},
        {"orders", [&] { tab(2); }, 40},
        {"plumbixer", [&] { tab(3); }, 40},
        {"achievements-pushed", [&] { global->GameStates->Game_Achievements->Enter(); }, 40},
        {"store", [&] { tab(4); }, 40},
        {"collection-again", [&] { tab(0); }, 40},
        {"window-slime-selected", [&] { window(modals ? modals->Slime_Selected : nullptr); }, 40},
        {"window-replaced-by-delete", [&] { window(modals ? modals->DeleteAll_Slimes : nullptr); }, 40},
        {"window-save-error",
         [&] {
             auto* events = global->GameEvents ? global->GameEvents->LoaderAndSaver_Events : nullptr;
             if (events && events->SaveToFileError)
                 events->SaveToFileError->Value("The save file could not be written: the disk is full.");
         },
         40},
        {"windows-dismissed", [&] { ui->windows()->DismissAllModals(); }, 40},
    };
    // The player's own column choice is saved: the walk leaves it as it found it.
    struct Restore {
        // Runs on the early return as well as at the end. It is declared after columns and
        // wereTwo, which it refers to, so it is destroyed before them. main quits the scene only
        // after this function returns, when the choice is already back.
        std::function<void()> undo;
        ~Restore() { undo(); }
    } restore{[&] { columns(wereTwo); }};
    int index = 1;
    for (const Step& s : steps) {
        s.act();
        // A fixed step, whatever the real time taken, so each picture shows the same moment of an
        // animation.
        for (int f = 0; f < s.frames; ++f)
            scene.run_frame(1.0f / 60.0f);
        // The two-digit number keeps the files in walking order when sorted by name:
        // "01-collection.png", "07-play-sliding-in.png".
        char name[128];
        std::snprintf(name, sizeof name, "%02d-%s.png", index++, s.name);
        const std::string path = (std::filesystem::path(dir) / name).string();
        std::vector<std::uint8_t> rgba;
        // The result is kept and tested together with the write, so both failures give the same
        // message.
        const bool read = engine::Graphics::read_screen(rgba);
        // The screen shows the picture opaque, whatever alpha translucent layers left behind.
        for (std::size_t i = 3; i < rgba.size(); i += 4)
            rgba[i] = 255;
        if (!read || !engine::PngCodec::write_file(path, width, height, rgba)) {
            error = "could not write " + path;
            return false;
        }
    }
    return true;
}
