/*
 * Joins a page's canvas to the engine: create makes the WebGL 2 context and the device, then
 * registers browser callbacks that feed pointers and visibility into the object between frames.
 * pump, meant for once per frame, remembers the scene, applies a visibility change still pending,
 * fits the drawing buffer to the element and ends the pointer frame. The callbacks hold a raw
 * pointer to the object, so it must stay at one address until its destructor has unregistered
 * them.
 */
#include "engine/platform/web_canvas.h"

#include "engine/platform/screen.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/scene.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

namespace engine {
namespace {

void* load(const char* name) { return emscripten_webgl_get_proc_address(name); }

// The page's safe-area insets in CSS pixels (top, right, bottom, left), read from a probe element
// padded by env(safe-area-inset-*).
EM_JS(void, plumbix_safe_area_insets, (float* out), {
    let probe = document.getElementById('plumbix-safe-area');
    if (!probe) {
        // Made once and found by its id on later calls. The computed padding comes back as a
        // length such as 47px, which parseFloat turns into 47; a value it cannot read counts as 0.
        probe = document.createElement('div');
        probe.id = 'plumbix-safe-area';
        probe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
            'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
        document.body.appendChild(probe);
    }
    const s = getComputedStyle(probe);
    const v = [s.paddingTop, s.paddingRight, s.paddingBottom, s.paddingLeft];
    for (let i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = parseFloat(v[i]) || 0;
});

EM_BOOL on_touch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto& p = static_cast<WebCanvas*>(user)->pointers();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list can also carry fingers that are merely still down. Without this test, lifting
        // one finger would report the others as lifted too.
        if (!t.isChanged) continue;
        const glm::vec2 at(static_cast<float>(t.targetX), static_cast<float>(t.targetY));
        switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART: p.down(t.identifier, at); break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE: p.move(t.identifier, at); break;
        case EMSCRIPTEN_EVENT_TOUCHEND: p.up(t.identifier, at); break;
        default: p.cancel(t.identifier); break;
        }
    }
    return EM_TRUE; // no scrolling, zooming or mouse events made from the touches
}

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto& p = static_cast<WebCanvas*>(user)->pointers();
    const glm::vec2 at(static_cast<float>(e->targetX), static_cast<float>(e->targetY));
    // Presses and releases count for button 0 alone, so a right click neither starts nor ends a
    // drag.
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0) p.down(PointerMapper::Mouse, at);
    else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) p.move(PointerMapper::Mouse, at);
    else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0) p.up(PointerMapper::Mouse, at);
    return EM_FALSE;
}

EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    static_cast<WebCanvas*>(user)->set_hidden(e->hidden != 0);
    return EM_FALSE;
}

} // namespace

std::unique_ptr<WebCanvas> WebCanvas::create(const std::string& selector, std::string& error,
                                             const QualitySettings* quality) {
    std::unique_ptr<WebCanvas> self(new WebCanvas());
    self->selector_ = selector;
    EmscriptenWebGLContextAttributes attr;
    emscripten_webgl_init_context_attributes(&attr);
    attr.majorVersion = 2;
    attr.minorVersion = 0;
    attr.alpha = EM_FALSE;
    attr.depth = EM_TRUE;
    attr.antialias = quality && quality->anti_aliasing > 1 ? EM_TRUE : EM_FALSE;
    attr.premultipliedAlpha = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(selector.c_str(), &attr);
    if (ctx <= 0) {
        error = "no WebGL 2 context on " + selector;
        return nullptr;
    }
    // Stored before the functions are loaded, so that a failure there lets the destructor destroy
    // the context.
    self->context_ = ctx;
    emscripten_webgl_make_context_current(ctx);
    GlApi gl;
    std::string missing;
    if (!gl.load(&load, missing)) {
        error = "WebGL functions missing: " + missing;
        return nullptr;
    }
    self->device_ = std::make_unique<GlRenderDevice>(gl, GlRenderDevice::Dialect::Es);
    const char* target = self->selector_.c_str();
    WebCanvas* raw = self.get();
    emscripten_set_touchstart_callback(target, raw, EM_TRUE, on_touch);
    emscripten_set_touchmove_callback(target, raw, EM_TRUE, on_touch);
    emscripten_set_touchend_callback(target, raw, EM_TRUE, on_touch);
    emscripten_set_touchcancel_callback(target, raw, EM_TRUE, on_touch);
    emscripten_set_mousedown_callback(target, raw, EM_TRUE, on_mouse);
    // Moves and the release outside the canvas still belong to the drag that began on it.
    emscripten_set_mousemove_callback(target, raw, EM_TRUE, on_mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, raw, EM_TRUE, on_mouse);
    emscripten_set_visibilitychange_callback(raw, EM_TRUE, on_visibility);
    EmscriptenVisibilityChangeEvent v;
    // Written directly because no scene is known yet; if the page starts hidden, the first pump
    // pauses the scene.
    if (emscripten_get_visibility_status(&v) == EMSCRIPTEN_RESULT_SUCCESS) self->hidden_ = v.hidden != 0;
    // Comes after device_ is made, since fit uses it unchecked. The stored sizes start at 0 and
    // the computed ones are at least 1, so this first call does the full setup.
    self->fit();
    return self;
}

WebCanvas::~WebCanvas() {
    const char* target = selector_.c_str();
    emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
    scene_ = nullptr;
    // The device has to go while its context still exists.
    device_.reset();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebCanvas::fit() {
    double cw = 0, ch = 0;
    emscripten_get_element_css_size(selector_.c_str(), &cw, &ch);
    const double dpr = emscripten_get_device_pixel_ratio();
    // Rounds to whole pixels: 333.5 CSS pixels at a ratio of 1.5 are 500.25, so 500. A collapsed
    // element of width 0 still gets a buffer 1 pixel wide.
    const int pw = std::max(1, static_cast<int>(std::lround(cw * dpr)));
    const int ph = std::max(1, static_cast<int>(std::lround(ch * dpr)));
    float inset[4] = {};
    plumbix_safe_area_insets(inset);
    const auto px = [&](float css) { return static_cast<float>(css * dpr); };
    // Set before the early return below, as the insets can change while the size does not. The
    // rectangle starts at the lower left: a 400x800 CSS canvas at ratio 2 with insets of 47 at the
    // top and 34 at the bottom gives x 0, y 68, width 800 and height 1600 - 94 - 68 = 1438.
    Screen::set_safe_area(Rect{px(inset[3]), px(inset[2]), static_cast<float>(pw) - px(inset[1] + inset[3]),
                               static_cast<float>(ph) - px(inset[0] + inset[2])});
    // The CSS size is compared as well, because 400 at ratio 2 and 800 at ratio 1 both make 800
    // pixels, yet pointer positions need a different scale.
    if (pw == pixel_w_ && ph == pixel_h_ && cw == css_w_ && ch == css_h_) return;
    pixel_w_ = pw, pixel_h_ = ph, css_w_ = cw, css_h_ = ch;
    emscripten_set_canvas_element_size(selector_.c_str(), pw, ph);
    pointers_.set_view(static_cast<float>(cw), static_cast<float>(ch), pw, ph);
    device_->set_screen_framebuffer(0, pw, ph);
    Screen::set_size(pw, ph);
}

glm::vec2 WebCanvas::css_point(glm::vec2 pixels) const {
    if (pixel_w_ <= 0 || pixel_h_ <= 0)
        return pixels;
    // Scales both axes and flips y. With 800x1600 pixels over 400x800 CSS pixels, the point (200,
    // 400) becomes (100, (1600 - 400) * 800 / 1600) = (100, 600).
    return {static_cast<float>(pixels.x * css_w_ / pixel_w_),
            static_cast<float>((static_cast<float>(pixel_h_) - pixels.y) * css_h_ / pixel_h_)};
}

void WebCanvas::set_hidden(bool hidden) {
    hidden_ = hidden;
    // hidden_ is what the page last reported and paused_ what the scene was last told; the scene
    // hears only of a difference. Before the first pump there is no scene, so the report just
    // waits in hidden_. The scene is kept as a plain pointer, so it must outlive any later
    // visibility event.
    if (!scene_ || hidden_ == paused_) return;
    paused_ = hidden_;
    // A release may not arrive while the page is hidden, so pointers still held are cancelled
    // before the scene pauses.
    if (paused_) pointers_.cancel_all();
    scene_->set_paused(paused_);
}

void WebCanvas::pump(Scene& scene) {
    scene_ = &scene;
    // Passing the stored value back in applies a report that came before any scene was known;
    // otherwise it changes nothing.
    set_hidden(hidden_);
    fit();
    pointers_.end_frame();
}

} // namespace engine
