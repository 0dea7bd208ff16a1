#pragma once
// Offscreen OpenGL without a display server: an EGL context on Mesa's surfaceless platform
// (software rendering with llvmpipe where there is no GPU). Its "screen" is a render target of
// the requested size, so cameras without a target draw there and Graphics::read_screen reads it.
#include "engine/render/gl_render_device.h"
#include "engine/render/render_target.h"

#include <memory>
#include <string>

namespace engine {

class EglOffscreen {
public:
    enum class Api { DesktopGl, GlEs };

    // Null with error filled when EGL, the surfaceless platform or the context is unavailable.
    static std::unique_ptr<EglOffscreen> create(int width, int height, Api api, std::string& error);
    ~EglOffscreen();
    EglOffscreen(const EglOffscreen&) = delete;
    EglOffscreen& operator=(const EglOffscreen&) = delete;

    GlRenderDevice& device() { return *device_; }
    RenderTarget& screen() { return *screen_; }
    int width() const { return screen_->width(); }
    int height() const { return screen_->height(); }
    Api api() const { return api_; }
    void make_current();

private:
    EglOffscreen() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
    Api api_ = Api::DesktopGl;
    std::unique_ptr<RenderTarget> screen_;
    std::unique_ptr<GlRenderDevice> device_;
};

} // namespace engine
