/*
 * Runs the showcase from opening the display to the exit status. Once the scene is built, one of
 * two loops drives it: the headless one feeds scripted input at a fixed 1/60 s step, the windowed
 * one feeds real events and measured frame times. A failed load or PNG write turns the status to
 * 1. The inner block ends the scene before Graphics::reset() runs.
 */
#include "showcase_run.h"

#include "app_options.h"
#include "shell_display.h"
#include "showcase_counts.h"
#include "showcase_scene.h"
#include "showcase_script.h"

#include "engine/core/log.h"
#include "engine/jobs/jobs.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/sdl_text_input.h"
#include "engine/platform/sdl_window.h"
#include "engine/render/egl_offscreen.h"
#include "engine/render/graphics.h"
#include "engine/render/png_codec.h"
#include "engine/scene/scene.h"
#include "engine/widgets/ui_text_field.h"

#include <cstdio>

namespace {

bool write_png(const std::string& path, int width, int height) {
    std::vector<std::uint8_t> rgba;
    // The message covers both failures: when the screen can't be read, && skips the write and
    // control falls through to it.
    if (engine::Graphics::read_screen(rgba) && engine::PngCodec::write_file(path, width, height, rgba))
        return true;
    std::fprintf(stderr, "plumbix: could not write %s\n", path.c_str());
    return false;
}

} // namespace

int run_showcase(const AppOptions& opt) {
    engine::Jobs::configure(engine::Jobs::Mode::Parallel);
    // Declared before display, so on each return, the early one included, the jobs shut down after
    // the display is destroyed.
    struct JobsShutdown {
        ~JobsShutdown() { engine::Jobs::shutdown(); }
    } jobs_shutdown;
    std::string error;
    ShellDisplay display;
    if (!display.open(opt, "Plumbix Showcase"))
        return 1;
    std::unique_ptr<engine::EglOffscreen>& offscreen = display.offscreen;
    std::unique_ptr<engine::SdlWindow>& window = display.window;
    const std::filesystem::path data = opt.assets.empty() ? ShowcaseScene::default_data_folder()
                                                          : std::filesystem::path(opt.assets) / "showcase";
    int status = 0;
    {
        // scene comes before show, so show is destroyed first; its destructor still removes its
        // hook and objects from the scene.
        engine::Scene scene;
        engine::Graphics::install(scene);
        ShowcaseScene show(scene, data,
                           opt.headless ? ShowcaseScene::Audio::Recording : ShowcaseScene::Audio::Device);
        if (!show.ready()) {
            std::fprintf(stderr, "plumbix: showcase: %s\n", show.error().c_str());
            status = 1;
        } else if (opt.headless) {
            const long frames = opt.frames < 0 ? 300 : opt.frames;
            engine::Log::info("Plumbix: showcase, " + std::to_string(frames) + " frames offscreen on " +
                              offscreen->device().name());
            ShowcaseScript script;
            const long warm = 2 * ShowcaseScript::period();
            for (long f = 0; f < frames && !scene.quit_requested(); ++f) {
                script.apply(f, show);
                scene.run_frame(1.0f / 60.0f);
                // Counts are logged after two script periods and again at the end of a longer run,
                // so the two can be compared. A run of exactly warm frames logs once, a shorter
                // one not at all.
                if (f + 1 == warm || (f + 1 == frames && frames > warm))
                    engine::Log::info("Showcase: after " + std::to_string(f + 1) +
                                      " frames: " + ShowcaseCounts::take(scene, show).describe());
            }
            if (!opt.png.empty() && !write_png(opt.png, offscreen->width(), offscreen->height()))
                status = 1;
        } else {
            engine::SdlTextInput text_input;
            // The callback refers to text_input and show, which die before the window does; hence
            // the reset to null after the loop.
            window->on_event = [&](const SDL_Event& e) {
                engine::TextInputEvent ev;
                if (text_input.translate(e, ev))
                    show.type(ev);
            };
            engine::FramePacer pacer(60.0);
            float dt = 1.0f / 60.0f;
            bool typing = false;
            for (long f = 0; (opt.frames < 0 || f < opt.frames) && !scene.quit_requested(); ++f) {
                window->pump(scene);
                if (window->paused()) {
                    window->wait_event(100);
                    pacer.reset();
                    continue;
                }
                scene.run_frame(dt);
                if (const bool focused = engine::UITextField::focused() != nullptr; focused != typing) {
                    typing = focused;
                    engine::SdlTextInput::set_active(typing);
                }
                // The picture is read before present(), while the frame is still the one being
                // drawn. A negative opt.frames never matches, so an endless run writes no PNG.
                if (f + 1 == opt.frames && !opt.png.empty() &&
                    !write_png(opt.png, window->pixel_width(), window->pixel_height()))
                    status = 1;
                window->present();
                dt = pacer.wait();
            }
            window->on_event = nullptr;
        }
        engine::Graphics::set_device(nullptr);
    }
    engine::Graphics::reset();
    return status;
}
