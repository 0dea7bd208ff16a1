/*
 * Opens an SDL window with a desktop OpenGL context, loads the GL functions and builds the render
 * device on them. Each frame, pump drains SDL's queue through the event mapper, passes pause and
 * quit on to the scene and re-reads the sizes after a resize; present swaps the buffers.
 * refresh_size hands the sizes to the mapper, the device and Screen together, so that the three
 * agree.
 */
#include "engine/platform/sdl_window.h"

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/scene.h"

#include <SDL2/SDL.h>

namespace engine {
namespace {
void* load(const char* name) { return SDL_GL_GetProcAddress(name); }
} // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& title, int width, int height, std::string& error,
                                             const QualitySettings* quality) {
    // Keeps SDL from making touch events out of mouse events, so that one click does not also
    // arrive as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // With no display SDL falls back to drivers that show nothing: refuse them rather than run unseen.
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string drv = driver ? driver : "";
    if (drv.empty() || drv == "offscreen" || drv == "dummy" || drv == "evdev") {
        error = "no display (video driver \"" + drv + "\")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // From here on an early return destroys self, whose destructor frees what was opened and quits
    // the subsystems; the return above has to quit them by hand.
    std::unique_ptr<SdlWindow> self(new SdlWindow());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const int samples = quality && quality->anti_aliasing > 1 ? quality->anti_aliasing : 0;
    // SDL reads these attributes when it creates the window, so each try sets them first and makes
    // a new window. self is filled only once window and context both exist; a failed context
    // destroys its window, so the second try starts with nothing left over.
    auto open = [&](int msaa) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaa > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaa);
        SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                         height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!w) {
            error = std::string("SDL window: ") + SDL_GetError();
            return false;
        }
        SDL_GLContext ctx = SDL_GL_CreateContext(w);
        if (!ctx) {
            error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
            SDL_DestroyWindow(w);
            return false;
        }
        self->window_ = w;
        self->context_ = ctx;
        self->multisample_ = msaa;
        return true;
    };
    if (!open(samples)) {
        if (samples == 0)
            return nullptr;
        Log::info("no " + std::to_string(samples) + "x multisampling (" + error + "); the window has none");
        if (!open(0))
            return nullptr;
    }
    auto* w = static_cast<SDL_Window*>(self->window_);
    SDL_GL_MakeCurrent(w, static_cast<SDL_GLContext>(self->context_));
    // The swap interval belongs to the current context, hence the call after SDL_GL_MakeCurrent. A
    // refusal is ignored here and the window opens anyway.
    self->set_vsync_count(quality ? quality->vsync_count : 0);
    GlApi gl;
    std::string missing;
    if (!gl.load(&load, missing)) {
        error = "OpenGL functions missing: " + missing;
        return nullptr;
    }
    self->device_ = std::make_unique<GlRenderDevice>(gl, GlRenderDevice::Dialect::Desktop);
    self->refresh_size();
    return self;
}

SdlWindow::~SdlWindow() {
    // The device goes first, while the context its GL calls need still exists.
    device_.reset();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::refresh_size() {
    auto* w = static_cast<SDL_Window*>(window_);
    int ww = 1, wh = 1;
    SDL_GetWindowSize(w, &ww, &wh);
    // On a high-DPI display this differs from the window size: an 800x600 window at scale 2 has a
    // 1600x1200 drawable. The mapper gets both pairs.
    SDL_GL_GetDrawableSize(w, &pixel_w_, &pixel_h_);
    input_.set_window_size(ww, wh, pixel_w_, pixel_h_);
    if (device_) device_->set_screen_framebuffer(0, pixel_w_, pixel_h_);
    Screen::set_size(pixel_w_, pixel_h_);
}

bool apply_window_signal(SdlEventMapper::Signal signal, Scene& scene, bool& paused) {
    switch (signal) {
    case SdlEventMapper::Signal::Quit: scene.quit(); break;
    case SdlEventMapper::Signal::Pause:
        // A second Pause in a row finds paused already true and does not reach the scene again.
        if (!paused) scene.set_paused(true);
        paused = true;
        break;
    case SdlEventMapper::Signal::Resume:
        if (paused) scene.set_paused(false);
        paused = false;
        break;
    case SdlEventMapper::Signal::Resized: return true;
    case SdlEventMapper::Signal::None: break;
    }
    return false;
}

void SdlWindow::pump(Scene& scene) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (on_event) on_event(e);
        if (apply_window_signal(input_.handle(e), scene, paused_)) refresh_size();
    }
    input_.end_frame();
}

// With a null event pointer SDL leaves the event in its queue, so the next pump still handles it.
bool SdlWindow::wait_event(int timeout_ms) { return SDL_WaitEventTimeout(nullptr, timeout_ms) == 1; }

bool SdlWindow::set_vsync_count(int vsync_count) {
    // Any positive count becomes an interval of 1: a count of 2 does not halve the frame rate.
    return SDL_GL_SetSwapInterval(vsync_count > 0 ? 1 : 0) == 0;
}

void SdlWindow::present() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

} // namespace engine
