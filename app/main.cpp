// The desktop shell: picks the backend (a window, or offscreen EGL when headless), builds the
// play scene and runs frames; optionally writes the last frame and the sheet's vertices.
#include "app_options.h"
#include "slime_scene.h"
#include "touch_script.h"

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/jobs/jobs.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/sdl_window.h"
#include "engine/render/egl_offscreen.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh.h"
#include "engine/render/png_codec.h"
#include "engine/scene/scene.h"

#include <charconv>
#include <cstdio>
#include <fstream>

namespace {

bool write_vertices(const std::string& path, const engine::Mesh& mesh) {
    std::string text;
    text.reserve(mesh.vertex_count() * 36);
    char buf[32];
    for (const glm::vec3& p : mesh.positions()) {
        for (int c = 0; c < 3; ++c) {
            auto r = std::to_chars(buf, buf + sizeof buf, p[c]); // shortest form that reads back exactly
            text.append(buf, r.ptr);
            text += c < 2 ? ' ' : '\n';
        }
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    f.close();
    return static_cast<bool>(f);
}

int finish(engine::Scene& scene, const SlimeScene& slime, const AppOptions& opt, int width, int height) {
    int status = 0;
    if (!opt.png.empty()) {
        std::vector<std::uint8_t> rgba;
        if (!engine::Graphics::read_screen(rgba) || !engine::PngCodec::write_file(opt.png, width, height, rgba)) {
            std::fprintf(stderr, "plumbix: could not write %s\n", opt.png.c_str());
            status = 1;
        }
    }
    if (!opt.vertices.empty()) {
        const engine::Mesh* mesh = slime.sheet_mesh();
        if (!mesh || !write_vertices(opt.vertices, *mesh)) {
            std::fprintf(stderr, "plumbix: could not write %s\n", opt.vertices.c_str());
            status = 1;
        }
    }
    scene.quit();
    return status;
}

} // namespace

int main(int argc, char** argv) {
    AppOptions opt;
    std::string error;
    if (!parse_app_options(argc, argv, opt, error)) {
        std::fprintf(stderr, "plumbix: %s\n%s", error.c_str(), app_usage());
        return 2;
    }
    if (opt.help) {
        std::fputs(app_usage(), stdout);
        return 0;
    }
    TouchScript script;
    if (!opt.touches.empty() && !script.load(opt.touches, error)) {
        std::fprintf(stderr, "plumbix: %s\n", error.c_str());
        return 2;
    }

    engine::Jobs::configure(engine::Jobs::Mode::Parallel);
    engine::AssetDatabase assets;
    assets.load_folder(opt.assets.empty() ? engine::AssetDatabase::default_assets_folder()
                                          : std::filesystem::path(opt.assets));

    std::unique_ptr<engine::EglOffscreen> offscreen;
    std::unique_ptr<engine::SdlWindow> window;
    if (opt.headless) {
        offscreen = engine::EglOffscreen::create(opt.width, opt.height, engine::EglOffscreen::Api::DesktopGl, error);
        if (!offscreen) {
            std::fprintf(stderr, "plumbix: offscreen rendering unavailable: %s\n", error.c_str());
            return 1;
        }
        engine::Graphics::set_device(&offscreen->device());
    } else {
        window = engine::SdlWindow::create("Plumbix", opt.width, opt.height, error);
        if (!window) {
            std::fprintf(stderr, "plumbix: no window (%s); try --headless\n", error.c_str());
            return 1;
        }
        engine::Graphics::set_device(&window->device());
    }

    int status = 0;
    {
        engine::Scene scene;
        SlimeScene slime(scene, assets, opt.touches.empty() ? nullptr : &script);
        engine::Graphics::install(scene);
        if (opt.headless) {
            const long frames = opt.frames < 0 ? 60 : opt.frames;
            engine::Log::info("Plumbix: " + std::to_string(frames) + " frames offscreen on " +
                              offscreen->device().name());
            for (long f = 0; f < frames && !scene.quit_requested(); ++f) scene.run_frame(1.0f / 60.0f);
            status = finish(scene, slime, opt, offscreen->width(), offscreen->height());
        } else {
            engine::FramePacer pacer(60.0);
            float dt = 1.0f / 60.0f;
            for (long f = 0; (opt.frames < 0 || f < opt.frames) && !scene.quit_requested();) {
                window->pump(scene);
                if (window->paused()) {
                    window->wait_event(100);
                    pacer.reset();
                    continue;
                }
                scene.run_frame(dt);
                ++f;
                if (f == opt.frames) status = finish(scene, slime, opt, window->pixel_width(), window->pixel_height());
                window->present();
                dt = pacer.wait();
            }
            if (opt.frames < 0 && (!opt.png.empty() || !opt.vertices.empty()))
                status = finish(scene, slime, opt, window->pixel_width(), window->pixel_height());
        }
        engine::Graphics::set_device(nullptr);
    }
    engine::Graphics::reset();
    return status;
}
