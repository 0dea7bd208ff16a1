/*
 * Builds a GL context with no window or surface, loads the GL functions through it and hands them
 * to a GlRenderDevice whose screen is a render target. create() goes in strict order: display,
 * API, config, context, making it current, functions, then screen and device, as each step needs
 * the ones before. The half-built object already owns the context, so an early return cleans up
 * through the destructor. The device calls make_current() through its activate callback.
 */
#include "engine/render/egl_offscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// The display is per process and stays initialised until exit: eglTerminate unloads Mesa's
// driver, which leaks as it goes, and a later create() would load it again.
void* load(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

// eglGetError reports and resets the status of the last EGL call, so this must run straight after
// the failure.
std::string egl_error(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}

// Matches whole names between spaces: strstr alone would find EGL_KHR_image inside
// EGL_KHR_image_base.
bool has_extension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)); p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

} // namespace

std::unique_ptr<EglOffscreen> EglOffscreen::create(int width, int height, Api api, std::string& error) {
    // Client extensions are asked for without a display; a null answer counts as an empty list.
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!has_extension(client, "EGL_MESA_platform_surfaceless")) {
        error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless); client extensions: " +
                std::string(client ? client : "none");
        return nullptr;
    }
    auto get_display =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!get_display) {
        error = "eglGetPlatformDisplayEXT is missing";
        return nullptr;
    }
    EGLDisplay display = get_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        error = egl_error("eglInitialize on the surfaceless platform");
        return nullptr;
    }
    std::unique_ptr<EglOffscreen> self(new EglOffscreen());
    self->display_ = display;
    self->api_ = api;

    const bool es = api == Api::GlEs;
    // The bound API is per-thread state that eglCreateContext reads, so this comes before it.
    if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
        error = egl_error("eglBindAPI");
        return nullptr;
    }
    const EGLint config_attribs[] = {EGL_RENDERABLE_TYPE, es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // The attributes leave the surface type at EGL's default, window-capable, which a surfaceless
    // display may not offer; the context is then made without a config.
    if (!eglChooseConfig(display, config_attribs, &config, 1, &configs) || configs < 1) {
        if (!has_extension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_no_config_context")) {
            error = egl_error("eglChooseConfig");
            return nullptr;
        }
        config = EGL_NO_CONFIG_KHR;
    }
    const EGLint desktop_attribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                      EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                      EGL_NONE};
    const EGLint es_attribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, es ? es_attribs : desktop_attribs);
    if (context == EGL_NO_CONTEXT) {
        error = egl_error(es ? "eglCreateContext (OpenGL ES 3.0)" : "eglCreateContext (OpenGL 3.3 core)");
        return nullptr;
    }
    // Stored before eglMakeCurrent so that a failure there still destroys it.
    self->context_ = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error = egl_error("eglMakeCurrent without a surface");
        return nullptr;
    }
    GlApi gl;
    std::string missing;
    if (!gl.load(&load, missing)) {
        error = "OpenGL functions missing: " + missing;
        return nullptr;
    }
    EglOffscreen* raw = self.get();
    self->screen_ = std::make_unique<RenderTarget>(width, height);
    self->screen_->name = "Offscreen Screen";
    // The raw pointer in the lambda stays valid: the object lives on the heap and owns the device,
    // and moving the unique_ptr does not move it.
    self->device_ = std::make_unique<GlRenderDevice>(
        gl, es ? GlRenderDevice::Dialect::Es : GlRenderDevice::Dialect::Desktop, [raw] { raw->make_current(); });
    self->device_->set_screen_target(self->screen_.get());
    return self;
}

void EglOffscreen::make_current() {
    if (eglGetCurrentContext() != static_cast<EGLContext>(context_))
        eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                       static_cast<EGLContext>(context_));
}

EglOffscreen::~EglOffscreen() {
    // After a failed create() there may be no device, and then no GL objects to delete.
    if (device_) make_current();
    device_.reset(); // deletes its GL objects while the context is current
    screen_.reset();
    EGLDisplay display = static_cast<EGLDisplay>(display_);
    if (context_) {
        // EGL puts off destroying a context that is still current, so it is released first.
        if (eglGetCurrentContext() == static_cast<EGLContext>(context_))
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, static_cast<EGLContext>(context_));
    }
}

} // namespace engine
