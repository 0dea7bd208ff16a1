// The browser shell: the play scene on the page's WebGL 2 canvas, one frame per animation frame.
// The save folder is the page's persistent storage, mounted and read by shell.html before main
// runs and written back after every save. A few functions are exported for the page and its tests.
#include "app/slime_scene.h"

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/io/storage.h"
#include "engine/jobs/jobs.h"
#include "engine/platform/web_canvas.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"
#include "data/definition_slime.h"

#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

struct WebShell {
    engine::AssetDatabase assets;
    std::unique_ptr<engine::WebCanvas> canvas;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<SlimeScene> slime;
    double last_ms = 0;
    long frames = 0;
    bool capture = false;
    std::vector<std::uint8_t> pixels;
    std::string shown;
};

std::unique_ptr<WebShell> g_shell;

void report_save_error(const std::string& message) {
    EM_ASM({ Module.plumbixSaveError(UTF8ToString($0)); }, message.c_str());
}

void frame() {
    WebShell& s = *g_shell;
    s.canvas->pump(*s.scene);
    if (s.canvas->paused()) {
        s.last_ms = 0;
        return;
    }
    const double now = emscripten_get_now();
    const float dt = s.last_ms > 0 ? static_cast<float>(std::clamp((now - s.last_ms) / 1000.0, 0.0, 0.1)) : 1.0f / 60.0f;
    s.last_ms = now;
    s.scene->run_frame(dt);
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
// Writing the save folder back to persistent storage failed.
EMSCRIPTEN_KEEPALIVE void plumbix_web_persist_failed(const char* why) {
    report_save_error(std::string("the save file could not be kept in the browser's storage: ") + why);
}
}

int main() {
    engine::Jobs::configure(engine::Jobs::Mode::Inline);
    engine::Storage::set_persistent_data_path("/persistent");
    g_shell = std::make_unique<WebShell>();
    WebShell& s = *g_shell;
    s.assets.load_folder("/assets");
    std::string error;
    s.canvas = engine::WebCanvas::create("#canvas", error);
    if (!s.canvas) {
        EM_ASM({ Module.plumbixFailed(UTF8ToString($0)); }, error.c_str());
        return 1;
    }
    engine::Graphics::set_device(&s.canvas->device());
    s.scene = std::make_unique<engine::Scene>();
    engine::Graphics::install(*s.scene);
    s.slime = std::make_unique<SlimeScene>(*s.scene, s.assets, report_save_error);
    if (!s.slime->ready()) {
        EM_ASM({ Module.plumbixFailed("the authored assets lack the registry, the recorder settings or a slime recipe"); });
        return 1;
    }
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
