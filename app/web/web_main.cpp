// The browser shell: the play scene on the page's WebGL 2 canvas, one frame per animation frame,
// with the engine's sound output (Web Audio), font set and physics. The save folder is the page's
// persistent storage, mounted and read by index.html before main runs and written back to
// IndexedDB after every save; a failure to write it back reaches the game's save-error window. A
// few functions are exported for the page and its tests.
//
// The focused text field takes the page's typing through a hidden input element (WebTextInput),
// focused while a field is. The page's query may ask for a collection of made slimes to try the
// grid with ("?demo-slimes=N", 1 to 1000): that run keeps its save in memory only, and the stored
// save stays as it was.
#include "app/app_options.h"
#include "app/shell_frame.h"
#include "app/slime_scene.h"

#include "engine/assets/asset_database.h"
#include "engine/audio/sound_player.h"
#include "engine/audio/web_audio_backend.h"
#include "engine/core/log.h"
#include "engine/io/storage.h"
#include "engine/jobs/jobs.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/web_canvas.h"
#include "engine/platform/web_text_input.h"
#include "engine/render/graphics.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/scene.h"
#include "engine/text/font_library.h"
#include "engine/text/font_set.h"
#include "engine/text/text_input_event.h"
#include "engine/ui/rect_transform.h"
#include "engine/widgets/ui_text_field.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "core/global_lists.h"
#include "core/global_properties.h"
#include "core/global_groups.h"
#include "core/global_variables.h"
#include "core/variable_values.h"
#include "appearance/definition_slime.h"
#include "data/variabledefinition_list.h"
#include "data/variabledefinition_viewer.h"
#include "core/game_state.h"
#include "game/demo_slimes.h"
#include "game/interface_scene.h"
#include "game/making_scene.h"
#include "input/buttonaction.h"
#include "input/mybutton_click_simple.h"
#include "making/global_slime_sequence_steps.h"
#include "making/slimemanager_make.h"
#include "ui/superscrollview.h"
#include "ui/superscrollview_gridlayout_list.h"
#include "ui/gamestate_navigation.h"
#include "ui/myqualitysettings.h"

#include <emscripten.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct WebShell {
    engine::AssetDatabase assets;
    std::unique_ptr<engine::WebCanvas> canvas;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<SlimeScene> slime;
    std::unique_ptr<ShellFrame> step;
    std::unique_ptr<engine::FontLibrary> fonts;
    std::unique_ptr<engine::WebTextInput> text;
    engine::UITextField* typing = nullptr; // the field the page's input is focused for
    int unclaimed = 0;                     // frames the input has had the focus with no field focused
    double last_ms = 0;
    long frames = 0;
    bool capture = false;
    std::vector<std::uint8_t> pixels;
    std::string shown;
    std::string screen;
};

std::unique_ptr<WebShell> g_shell;

// The page query's demo-slimes count: 0 without one, -1 when it is not a whole number.
EM_JS(int, plumbix_query_demo_slimes, (), {
    const v = new URLSearchParams(location.search).get('demo-slimes');
    if (v === null) return 0;
    return /^[1-9][0-9]{0,6}$/.test(v) ? parseInt(v, 10) : -1;
});

// An interface object's rectangle on the page, in CSS pixels.
engine::Rect page_area(const engine::SceneObject& object) {
    const WebShell& s = *g_shell;
    const Interface_Scene* ui = s.slime ? s.slime->interface() : nullptr;
    const auto* rt = object.get_component<engine::RectTransform>();
    if (!ui || !ui->camera() || !rt)
        return {};
    const auto c = rt->world_corners();
    const glm::vec2 a = s.canvas->css_point(glm::vec2(ui->camera()->world_to_screen_point(c[0])));
    const glm::vec2 b = s.canvas->css_point(glm::vec2(ui->camera()->world_to_screen_point(c[2])));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The page's typing reaches the focused field; the page's input follows the focus.
void feed_text_field() {
    WebShell& s = *g_shell;
    engine::TextInputEvent ev;
    while (s.text->next(ev))
        if (engine::UITextField* field = engine::UITextField::focused())
            field->handle(ev);
}

// A touch ending on the field shown focuses the page's input from its own handler, where mobile
// browsers open the keyboard; the field takes the focus from that touch in the frame after, and
// when none has a few frames later, the input lets the focus go.
void follow_text_focus() {
    WebShell& s = *g_shell;
    // The search goes through the whole scene: every few frames is soon enough for a finger.
    if (s.frames % 8 == 0) {
        const engine::UITextField* shown = s.scene->find_component<engine::UITextField>();
        s.text->set_focus_area(shown ? page_area(shown->scene_object()) : engine::Rect{});
    }
    engine::UITextField* field = engine::UITextField::focused();
    if (field != s.typing) {
        s.typing = field;
        s.text->set_active(field != nullptr, field ? page_area(field->scene_object()) : engine::Rect{});
        s.unclaimed = 0;
    } else if (!field && s.text->has_focus()) {
        if (++s.unclaimed >= 3)
            s.text->set_active(false), s.unclaimed = 0;
    } else {
        s.unclaimed = 0;
    }
}

// What the save-error window shows goes to the page.
void show_save_error(const std::string& message) {
    EM_ASM({ Module.plumbixSaveError(UTF8ToString($0)); }, message.c_str());
}

VariableDefinition_List* player_slimes() {
    const Global_Properties* g = g_shell && g_shell->slime ? g_shell->slime->global() : nullptr;
    return g && g->Lists ? g->Lists->Slimes : nullptr;
}

void frame() {
    WebShell& s = *g_shell;
    s.canvas->pump(*s.scene);
    feed_text_field();
    if (s.canvas->paused()) {
        s.last_ms = 0;
        return;
    }
    const double now = emscripten_get_now();
    const float dt = s.last_ms > 0 ? static_cast<float>(std::clamp((now - s.last_ms) / 1000.0, 0.0, 0.1)) : 1.0f / 60.0f;
    s.last_ms = now;
    s.step->step(dt);
    follow_text_focus();
    ++s.frames;
    if (s.capture) {
        s.capture = false;
        engine::Graphics::read_screen(s.pixels);
    }
    if (s.frames == 1) EM_ASM({ Module.plumbixFirstFrame(); });
}

} // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE long plumbix_web_frames() { return g_shell ? g_shell->frames : 0; }
// The next frame's pixels (RGBA, bottom row first) are kept for plumbix_web_capture_data.
EMSCRIPTEN_KEEPALIVE void plumbix_web_request_capture() {
    if (g_shell) g_shell->capture = true;
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* plumbix_web_capture_data() { return g_shell ? g_shell->pixels.data() : nullptr; }
EMSCRIPTEN_KEEPALIVE int plumbix_web_capture_size() { return g_shell ? static_cast<int>(g_shell->pixels.size()) : 0; }
EMSCRIPTEN_KEEPALIVE int plumbix_web_pixel_width() { return g_shell ? g_shell->canvas->pixel_width() : 0; }
EMSCRIPTEN_KEEPALIVE int plumbix_web_pixel_height() { return g_shell ? g_shell->canvas->pixel_height() : 0; }
// The name of the recipe the slime shows.
EMSCRIPTEN_KEEPALIVE const char* plumbix_web_shown_slime() {
    if (!g_shell || !g_shell->slime) return "";
    const Definition_Slime* r = g_shell->slime->shown_recipe();
    g_shell->shown = r ? r->Name : std::string();
    return g_shell->shown.c_str();
}
// The name of the game state whose screen is on top of the navigation ("" before there is one).
EMSCRIPTEN_KEEPALIVE const char* plumbix_web_screen() {
    if (!g_shell || !g_shell->slime) return "";
    const Interface_Scene* ui = g_shell->slime->interface();
    const GameState_Navigation* nav = ui ? ui->navigation() : nullptr;
    g_shell->screen = nav && !nav->navigationStack.empty() ? nav->navigationStack.back()->name : std::string();
    return g_shell->screen.c_str();
}
// Writing the save folder back to persistent storage failed: the stored save is the one before.
EMSCRIPTEN_KEEPALIVE void plumbix_web_persist_failed(const char* why) {
    const std::string message = std::string("The save could not be kept in the browser's storage: ") + why;
    if (g_shell && g_shell->slime) g_shell->slime->report_save_error(message);
    else show_save_error(message);
}
EMSCRIPTEN_KEEPALIVE int plumbix_web_slime_count() {
    const VariableDefinition_List* list = player_slimes();
    return list ? list->Count() : -1;
}
// A change to the saved slimes for the tests: the shown slime leaves the player's list (which saves).
// Returns the count left, -1 when the shown slime is not the player's.
EMSCRIPTEN_KEEPALIVE int plumbix_web_test_delete_shown_slime() {
    VariableDefinition_List* list = player_slimes();
    Definition_Slime* shown = g_shell && g_shell->slime ? const_cast<Definition_Slime*>(g_shell->slime->shown_recipe()) : nullptr;
    if (!list || !shown || !list->Contains(shown)) return -1;
    list->Delete(shown, true);
    return list->Count();
}
// The audio context's state: "suspended" until the first touch, then "running" ("closed" when
// the page has no Web Audio).
EMSCRIPTEN_KEEPALIVE const char* plumbix_web_audio_state() {
    static std::string state;
    state = g_shell && g_shell->slime ? engine::WebAudioBackend::context_state() : "none";
    return state.c_str();
}
EMSCRIPTEN_KEEPALIVE int plumbix_web_sound_count() {
    return g_shell && g_shell->slime ? static_cast<int>(g_shell->slime->sounds().sound_count()) : 0;
}
// Plays a sound of the bank once; returns how many sounds play now.
EMSCRIPTEN_KEEPALIVE int plumbix_web_play_sound(const char* name) {
    if (!g_shell || !g_shell->slime) return 0;
    g_shell->slime->sounds().play_one_shot(name);
    return g_shell->slime->sounds().playing_count();
}
EMSCRIPTEN_KEEPALIVE int plumbix_web_sounds_playing() {
    return g_shell && g_shell->slime ? g_shell->slime->sounds().playing_count() : 0;
}
// The face of the font set that draws a character (-1: none), the set loaded on first use.
EMSCRIPTEN_KEEPALIVE int plumbix_web_glyph_face(int code_point) {
    if (!g_shell) return -1;
    if (!g_shell->fonts) {
        const auto* set = g_shell->assets.get<engine::FontSet>(engine::FontSet::kDefaultName);
        if (!set) return -1;
        g_shell->fonts = std::make_unique<engine::FontLibrary>(*set);
    }
    const engine::Glyph& g = g_shell->fonts->glyph(static_cast<char32_t>(code_point), false);
    return g.found ? g.face : -1;
}
EMSCRIPTEN_KEEPALIVE int plumbix_web_font_faces() {
    plumbix_web_glyph_face('A');
    return g_shell && g_shell->fonts ? g_shell->fonts->loaded_faces() : 0;
}
// The focused text field's text ("" when none is focused) and whether one is, and whether the page's
// input element has the page's focus for it.
EMSCRIPTEN_KEEPALIVE const char* plumbix_web_text_field() {
    const engine::UITextField* field = engine::UITextField::focused();
    return field ? field->model().text().c_str() : "";
}
EMSCRIPTEN_KEEPALIVE int plumbix_web_text_field_focused() { return engine::UITextField::focused() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int plumbix_web_text_input_focused() {
    return g_shell && g_shell->text && g_shell->text->has_focus() ? 1 : 0;
}
// The composition the focused field shows ("" when none).
EMSCRIPTEN_KEEPALIVE const char* plumbix_web_text_composition() {
    const engine::UITextField* field = engine::UITextField::focused();
    return field ? field->model().composition().c_str() : "";
}
// The middle of the text field shown now, in CSS pixels (x, y); -1, -1 when none shows.
EMSCRIPTEN_KEEPALIVE const float* plumbix_web_text_field_middle() {
    static float at[2];
    at[0] = at[1] = -1.0f;
    if (!g_shell)
        return at;
    for (const engine::UITextField* field : g_shell->scene->find_components<engine::UITextField>())
        if (field->scene_object().active_in_hierarchy()) {
            const engine::Rect r = page_area(field->scene_object());
            at[0] = r.x + r.width * 0.5f, at[1] = r.y + r.height * 0.5f;
            break;
        }
    return at;
}
// The middle of the shown button of that action ("BA - Create Slime"), in CSS pixels; -1, -1 when
// none shows.
EMSCRIPTEN_KEEPALIVE const float* plumbix_web_button_middle(const char* action) {
    static float at[2];
    at[0] = at[1] = -1.0f;
    if (!g_shell || !action)
        return at;
    for (const MyButton_Click_Simple* b : g_shell->scene->find_components<MyButton_Click_Simple>())
        if (b->buttonAction && b->buttonAction->name == action && b->scene_object().active_in_hierarchy()) {
            const engine::Rect r = page_area(b->scene_object());
            at[0] = r.x + r.width * 0.5f, at[1] = r.y + r.height * 0.5f;
            break;
        }
    return at;
}
// The name being given to the slime made now.
EMSCRIPTEN_KEEPALIVE const char* plumbix_web_slime_name() {
    const Global_Properties* g = g_shell && g_shell->slime ? g_shell->slime->global() : nullptr;
    return g && g->Variables && g->Variables->String_Slime_Name ? g->Variables->String_Slime_Name->Value().c_str()
                                                                 : "";
}
// How far the collection's grid is scrolled, in interface units (-1 without a grid).
EMSCRIPTEN_KEEPALIVE float plumbix_web_collection_scroll() {
    const Global_Properties* g = g_shell && g_shell->slime ? g_shell->slime->global() : nullptr;
    const VariableDefinition_Viewer* viewer = g && g->Viewers ? g->Viewers->Slimes_Play : nullptr;
    const SuperScrollView_GridLayout_List* grid = viewer ? viewer->SuperScrollViewGridLayoutList() : nullptr;
    return grid && grid->SuperScrollView ? grid->SuperScrollView->ScrollRectPosition().y : -1.0f;
}
// For the tests: the making flow under way goes on to its naming step (the pours and picks before it
// are the desktop tests' part). 1 when the naming step is current.
EMSCRIPTEN_KEEPALIVE int plumbix_web_test_go_to_naming() {
    Making_Scene* making = g_shell && g_shell->slime ? g_shell->slime->making() : nullptr;
    SlimeManager_Make* director = making ? making->director() : nullptr;
    Global_Slime_Sequence_Steps* steps = making ? making->steps() : nullptr;
    if (!director || !steps || !steps->Slime_Name || !director->sequenceManager.CurrentStep())
        return 0;
    director->sequenceManager.Next(steps->Slime_Name);
    return director->sequenceManager.CurrentStep() == steps->Slime_Name ? 1 : 0;
}
// A ball dropped from 2 m onto a floor: its height after `seconds` of fixed steps (in thousandths).
EMSCRIPTEN_KEEPALIVE int plumbix_web_physics_drop(float seconds) {
    engine::Scene scene;
    auto& floor = scene.create_object("Floor");
    floor.transform().local_position = {0, -0.5f, 0};
    auto& fb = floor.add_component<engine::RigidBody>();
    fb.set_box({10, 1, 10});
    fb.set_mass(0);
    auto& ball = scene.create_object("Ball");
    ball.transform().local_position = {0, 2, 0};
    ball.add_component<engine::RigidBody>().set_sphere(0.25f);
    engine::PhysicsWorld* world = engine::PhysicsWorld::find(scene);
    if (!world) return -1;
    for (float t = 0; t < seconds; t += engine::PhysicsWorld::fixed_step) world->step();
    return static_cast<int>(ball.transform().local_position.y * 1000.0f);
}
}

int main() {
    engine::Jobs::configure(engine::Jobs::Mode::Inline);
    const int demo = plumbix_query_demo_slimes();
    if (demo < 0 || demo > AppOptions::MaxDemoSlimes) {
        const std::string why =
            "?demo-slimes needs a count from 1 to " + std::to_string(AppOptions::MaxDemoSlimes);
        EM_ASM({ Module.plumbixFailed(UTF8ToString($0)); }, why.c_str());
        return 1;
    }
    if (demo > 0) {
        // The demo's save stays in memory: the page's stored save is neither read nor written.
        EM_ASM({
            FS.mkdirTree('/demo');
            Module.plumbixPersist = null;
        });
        engine::Storage::set_persistent_data_path("/demo");
    } else {
        engine::Storage::set_persistent_data_path("/persistent");
    }
    g_shell = std::make_unique<WebShell>();
    WebShell& s = *g_shell;
    s.assets.load_folder("/assets");
    std::string error;
    engine::QualitySettings quality;
    MyQualitySettings::StartSettings(quality);
    s.canvas = engine::WebCanvas::create("#canvas", error, &quality);
    if (!s.canvas) {
        EM_ASM({ Module.plumbixFailed(UTF8ToString($0)); }, error.c_str());
        return 1;
    }
    engine::Graphics::set_device(&s.canvas->device());
    s.scene = std::make_unique<engine::Scene>();
    engine::Graphics::install(*s.scene);
    s.slime = std::make_unique<SlimeScene>(*s.scene, s.assets, show_save_error, true);
    if (!s.slime->ready()) {
        EM_ASM({ Module.plumbixFailed("the authored assets lack the registry, the recorder settings or a slime recipe"); });
        return 1;
    }
    if (demo > 0 && !Demo_Slimes::Install(*s.slime->global(), demo, error)) {
        EM_ASM({ Module.plumbixFailed(UTF8ToString($0)); }, ("?demo-slimes: " + error).c_str());
        return 1;
    }
    s.text = std::make_unique<engine::WebTextInput>("plumbix-text");
    s.step = std::make_unique<ShellFrame>(*s.scene, s.slime->camera(), nullptr, -1, std::function<void()>{});
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
