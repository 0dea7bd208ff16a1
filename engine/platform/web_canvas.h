#pragma once
// The browser platform: a WebGL 2 context on the page's canvas, its render device, the canvas
// sized to the element at the device pixel ratio, the safe area from the page's safe-area insets,
// touches and the mouse through PointerMapper, and pause and resume on page visibility.
// Built only for Emscripten.
#include "engine/platform/pointer_mapper.h"
#include "engine/render/gl_render_device.h"

#include <memory>
#include <string>

namespace engine {

class QualitySettings;
class Scene;

class WebCanvas {
public:
    // selector: the canvas element ("#canvas"). Null with error filled without WebGL 2. The context
    // is antialiased when the quality settings given ask for multisampling (the browser chooses the
    // samples); frames follow the browser's animation frames, not their frame rate.
    static std::unique_ptr<WebCanvas> create(const std::string& selector, std::string& error,
                                             const QualitySettings* quality = nullptr);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    GlRenderDevice& device() { return *device_; }

    // Applies visibility changes (pause and resume reach the scene once per change), fits the
    // canvas to its element, and publishes this frame's touches.
    void pump(Scene& scene);

    bool paused() const { return paused_; }
    int pixel_width() const { return pixel_w_; }
    int pixel_height() const { return pixel_h_; }
    // A drawing-buffer point (origin at the lower left) in CSS pixels from the canvas's upper left.
    glm::vec2 css_point(glm::vec2 pixels) const;

    // For the event callbacks. A change of visibility reaches the scene of the last pump at once
    // (the page may never run another frame once hidden).
    PointerMapper& pointers() { return pointers_; }
    void set_hidden(bool hidden);

private:
    WebCanvas() = default;
    void fit();
    std::string selector_;
    long context_ = 0;
    std::unique_ptr<GlRenderDevice> device_;
    PointerMapper pointers_;
    Scene* scene_ = nullptr;
    bool hidden_ = false, paused_ = false;
    int pixel_w_ = 0, pixel_h_ = 0;
    double css_w_ = 0, css_h_ = 0;
};

} // namespace engine
