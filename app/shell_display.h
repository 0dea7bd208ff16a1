#pragma once
// The shell's render target: an offscreen EGL context when headless, else an SDL window (with the
// multisampling and vertical sync of the quality settings given); either one becomes the graphics
// device.
#include "app_options.h"

#include "engine/platform/sdl_window.h"
#include "engine/render/egl_offscreen.h"

#include <memory>

namespace engine {
class QualitySettings;
}

struct ShellDisplay {
    std::unique_ptr<engine::EglOffscreen> offscreen;
    std::unique_ptr<engine::SdlWindow> window;

    // False, with the reason printed, when neither can be had.
    bool open(const AppOptions& opt, const char* title, const engine::QualitySettings* quality = nullptr);
};
