#include "engine/render/null_render_device.h"

#include "engine/render/material.h"
#include "engine/render/render_target.h"

#include <cmath>

namespace engine {
namespace {
std::uint8_t byte(float v) { return !(v > 0.0f) ? 0 : v >= 1.0f ? 255 : static_cast<std::uint8_t>(std::lround(v * 255)); }

void fill(std::vector<std::uint8_t>& out, int w, int h, const Color& c) {
    out.resize(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < out.size(); i += 4)
        out[i] = byte(c.r), out[i + 1] = byte(c.g), out[i + 2] = byte(c.b), out[i + 3] = byte(c.a);
}
} // namespace

NullRenderDevice::NullRenderDevice(int screen_width, int screen_height)
    : width_(screen_width), height_(screen_height) {
    GpuResource::add_listener(this);
}

NullRenderDevice::~NullRenderDevice() { GpuResource::remove_listener(this); }

void NullRenderDevice::begin_frame() {
    passes_.clear();
    draw_count_ = 0;
    blits_.clear();
    ++frames_;
}

void NullRenderDevice::begin_pass(const PassState& pass) { passes_.push_back(Pass{pass, false, Color()}); }

void NullRenderDevice::clear(bool color, const Color& c, bool) {
    if (passes_.empty() || !color) return;
    passes_.back().cleared_color = true;
    passes_.back().clear_color = c;
}

void NullRenderDevice::draw(const DrawItem& item) {
    if (draw_count_ == draws_.size()) draws_.emplace_back();
    Draw& d = draws_[draw_count_++];
    d.pass = static_cast<int>(passes_.size()) - 1;
    d.item = item;
    d.resolved.clear();
    if (item.material) d.resolved.copy_from(item.material->properties());
    if (item.properties) d.resolved.copy_from(*item.properties);
    d.item.properties = nullptr; // the block may not outlive the frame; see resolved
}

void NullRenderDevice::blit(const RenderTarget& source, RenderTarget* destination, const Material* material) {
    blits_.push_back(Blit{&source, destination, material});
}

bool NullRenderDevice::read_pixels(RenderTarget& target) {
    Color c = Color::clear();
    for (const auto& p : passes_)
        if (p.state.target == &target && p.cleared_color) c = p.clear_color;
    fill(target.pixels(), target.width(), target.height(), c);
    return true;
}

bool NullRenderDevice::read_screen(std::vector<std::uint8_t>& rgba) {
    Color c = Color::clear();
    for (const auto& p : passes_)
        if (!p.state.target && p.cleared_color) c = p.clear_color;
    fill(rgba, width_, height_, c);
    return true;
}

} // namespace engine
