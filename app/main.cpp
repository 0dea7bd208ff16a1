// The desktop shell: picks the backend (a window, or offscreen EGL when headless), builds the
// play scene and runs its frames (ShellFrame) in the platform's loop (engine::FrameLoop);
// optionally records or replays the play, and writes the last frame, the sheet's vertices and the
// recording. The save file is written when the window is minimised and when the shell quits
// (window closed or the last frame run).
#include "app_options.h"
#include "shell_display.h"
#include "screen_walk.h"
#include "showcase_run.h"
#include "scripted_touches.h"
#include "shell_frame.h"
#include "slime_scene.h"

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/jobs/jobs.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/sdl_window.h"
#include "engine/render/egl_offscreen.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh.h"
#include "engine/render/png_codec.h"
#include "engine/scene/scene.h"
#include "game/demo_slimes.h"
#include "input/recording_file.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <fstream>

namespace {

// Set by SIGINT or SIGTERM in a headless run: the run ends after its frame and quits normally, so the
// save file is written. (With a window, SDL turns these signals into its quit event.)
volatile std::sig_atomic_t g_stop_requested = 0;
extern "C" void request_stop(int) {
    g_stop_requested = 1;
}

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

// The frames of a recording file, each checked; false with "file:line: reason" in error.
bool read_recording(const std::string& path, std::vector<std::string>& frames, std::string& error) {
    return RecordingFile::Read(path, frames, error) && check_frames(path, frames, error);
}

int finish(engine::Scene& scene, SlimeScene& slime, const AppOptions& opt, int width, int height) {
    int status = 0;
    if (!opt.record.empty()) {
        std::string error;
        const std::vector<std::string>& frames = slime.finish_recording();
        if (!RecordingFile::Write(opt.record, frames, error)) {
            std::fprintf(stderr, "plumbix: %s\n", error.c_str());
            status = 1;
        } else {
            engine::Log::info("Plumbix: recorded " + std::to_string(frames.size()) + " frames to " +
                              opt.record);
        }
    }
    if (!opt.png.empty()) {
        std::vector<std::uint8_t> rgba;
        if (!engine::Graphics::read_screen(rgba) ||
            !engine::PngCodec::write_file(opt.png, width, height, rgba)) {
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
    if (opt.showcase)
        return run_showcase(opt);
    if (!apply_data_folder(opt, error)) {
        std::fprintf(stderr, "plumbix: %s\n", error.c_str());
        return 2;
    }
    std::filesystem::path demoFolder;
    if (!apply_demo_folder(opt, demoFolder, error)) {
        std::fprintf(stderr, "plumbix: %s\n", error.c_str());
        return 2;
    }
    // The demo's temporary save goes with the run.
    struct DemoFolderRemoval {
        const std::filesystem::path& folder;
        ~DemoFolderRemoval() {
            std::error_code ec;
            if (!folder.empty())
                std::filesystem::remove_all(folder, ec);
        }
    } demo_folder_removal{demoFolder};
    ScriptedTouches script;
    if (!opt.touches.empty() && !script.load(opt.touches, error)) {
        std::fprintf(stderr, "plumbix: %s\n", error.c_str());
        return 2;
    }
    std::vector<std::string> replay;
    if (!opt.replay.empty() && !read_recording(opt.replay, replay, error)) {
        std::fprintf(stderr, "plumbix: %s\n", error.c_str());
        return 2;
    }

    engine::Jobs::configure(engine::Jobs::Mode::Parallel);
    // Declared first, so it runs last: once the window or context is gone, the worker threads
    // are waited for, and none of them is still ending while the process exits.
    struct JobsShutdown {
        ~JobsShutdown() { engine::Jobs::shutdown(); }
    } jobs_shutdown;
    engine::AssetDatabase assets;
    assets.load_folder(opt.assets.empty() ? engine::AssetDatabase::default_assets_folder()
                                          : std::filesystem::path(opt.assets));

    ShellDisplay display;
    if (!display.open(opt, "Plumbix"))
        return 1;
    std::unique_ptr<engine::EglOffscreen>& offscreen = display.offscreen;
    std::unique_ptr<engine::SdlWindow>& window = display.window;

    int status = 0;
    {
        engine::Scene scene;
        engine::Graphics::install(scene);
        SlimeScene slime(scene, assets, {}, !opt.headless);
        if (!slime.ready()) {
            std::fprintf(
                stderr,
                "plumbix: the authored assets lack the registry, the recorder settings or a slime recipe\n");
            engine::Graphics::set_device(nullptr);
            engine::Graphics::reset();
            return 1;
        }
        if (opt.demoSlimes > 0 &&
            !Demo_Slimes::Install(*slime.global(), static_cast<int>(opt.demoSlimes), error)) {
            std::fprintf(stderr, "plumbix: --demo-slimes: %s\n", error.c_str());
            engine::Graphics::set_device(nullptr);
            engine::Graphics::reset();
            return 1;
        }
        if (opt.play)
            slime.open_play();
        if (!opt.record.empty())
            slime.start_recording();
        if (!opt.replay.empty())
            slime.start_replay(std::move(replay));
        ScriptedTouches* touches = opt.touches.empty() ? nullptr : &script;
        if (opt.headless && !opt.walk.empty()) {
            if (!run_screen_walk(scene, slime, opt.walk, offscreen->width(), offscreen->height(), error)) {
                std::fprintf(stderr, "plumbix: %s\n", error.c_str());
                status = 1;
            }
            scene.quit();
        } else if (opt.headless) {
            const long frames = opt.frames < 0 ? 60 : opt.frames;
            engine::Log::info("Plumbix: " + std::to_string(frames) + " frames offscreen on " +
                              offscreen->device().name());
            std::signal(SIGINT, request_stop);
            std::signal(SIGTERM, request_stop);
            ShellFrame frame(scene, slime.camera(), touches, frames, {});
            engine::FrameLoop::run_headless(scene, &g_stop_requested,
                                            [&](float dt) { return frame.step(dt); });
            status = finish(scene, slime, opt, offscreen->width(), offscreen->height());
        } else {
            engine::FramePacer pacer(60.0);
            ShellFrame frame(scene, slime.camera(), touches, opt.frames, [&] {
                status = finish(scene, slime, opt, window->pixel_width(), window->pixel_height());
            });
            // A recorded play and its replay step alike, whatever the pacing, so the replay is exact.
            const bool fixed_step = !opt.record.empty() || !opt.replay.empty();
            if (opt.frames != 0)
                engine::FrameLoop::run_window(*window, scene, pacer, fixed_step,
                                              [&](float dt) { return frame.step(dt); });
            // Closed before the last frame (or no frame count): the outputs, the recording first of all.
            if (!frame.finished() && (!opt.png.empty() || !opt.vertices.empty() || !opt.record.empty()))
                status = finish(scene, slime, opt, window->pixel_width(), window->pixel_height());
        }
        engine::Graphics::set_device(nullptr);
    }
    engine::Graphics::reset();
    return status;
}
