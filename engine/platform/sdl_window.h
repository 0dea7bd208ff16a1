#pragma once
// A desktop window with an OpenGL 3.3 core context (SDL2), its render device and its input.
// The context takes the multisample count and the vertical sync of the quality settings it is
// created with (none of either without them); when the platform refuses multisampling, the window
// opens without it. Pace frames with FramePacer.
#include "engine/platform/sdl_event_mapper.h"
#include "engine/render/gl_render_device.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class QualitySettings;
class Scene;

// Applies a window signal to the scene: pause and resume once per change, quit on close.
// Returns true when the size changed.
bool apply_window_signal(SdlEventMapper::Signal signal, Scene& scene, bool& paused);

class SdlWindow {
public:
    // Null with error filled when there is no display or no suitable context.
    static std::unique_ptr<SdlWindow> create(const std::string& title, int width, int height, std::string& error,
                                             const QualitySettings* quality = nullptr);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    GlRenderDevice& device() { return *device_; }
    SdlEventMapper& input() { return input_; }

    // Handles every pending event: pause and resume reach the scene, closing asks it to quit,
    // size changes reach the screen. Then publishes this frame's touches.
    void pump(Scene& scene);
    // Sees every event pump handles, first (text input, for instance).
    std::function<void(const SDL_Event&)> on_event;
    // Waits up to timeout_ms for an event (while paused); true when one came.
    bool wait_event(int timeout_ms);
    void present();
    // Vertical sync as QualitySettings::vsync_count gives it (0 off, else on); false when the
    // platform refuses it.
    bool set_vsync_count(int vsync_count);
    // Samples per pixel of the window's framebuffer (0 without multisampling).
    int multisample() const { return multisample_; }

    bool paused() const { return paused_; }
    int pixel_width() const { return pixel_w_; }
    int pixel_height() const { return pixel_h_; }

private:
    SdlWindow() = default;
    void refresh_size();
    void* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlRenderDevice> device_;
    SdlEventMapper input_;
    bool paused_ = false;
    int pixel_w_ = 1, pixel_h_ = 1;
    int multisample_ = 0;
};

} // namespace engine
