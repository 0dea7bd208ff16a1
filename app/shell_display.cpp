/*
 * Opens one render target and makes its device the global graphics device. The choice follows
 * opt.headless alone: a failed offscreen context does not fall back to a window. The device
 * belongs to the member just created, so this object must outlive all drawing.
 */
#include "shell_display.h"

#include "engine/render/graphics.h"

#include <cstdio>
#include <string>

bool ShellDisplay::open(const AppOptions& opt, const char* title, const engine::QualitySettings* quality) {
    std::string error;
    if (opt.headless) {
        offscreen =
            engine::EglOffscreen::create(opt.width, opt.height, engine::EglOffscreen::Api::DesktopGl, error);
        if (!offscreen) {
            std::fprintf(stderr, "plumbix: offscreen rendering unavailable: %s\n", error.c_str());
            return false;
        }
        engine::Graphics::set_device(&offscreen->device());
        return true;
    }
    window = engine::SdlWindow::create(title, opt.width, opt.height, error, quality);
    if (!window) {
        std::fprintf(stderr, "plumbix: no window (%s); try --headless\n", error.c_str());
        return false;
    }
    engine::Graphics::set_device(&window->device());
    return true;
}
