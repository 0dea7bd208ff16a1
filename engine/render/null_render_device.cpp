/*
 * Records passes, draws and blits instead of rendering them. begin_frame resets the records,
 * begin_pass opens a pass, and later clear and draw calls attach to the newest one. Each draw
 * copies its instance data and resolved properties, so these can be inspected after the caller's
 * arrays are gone. Read-back paints a flat image from the recorded clear colours.
 */
#include "engine/render/null_render_device.h"

#include "engine/render/material.h"
#include "engine/render/render_target.h"

#include <cmath>
#include <type_traits>

namespace engine {
namespace {
// The negated test also sends NaN to 0. Values between are rounded: 0.5 gives 127.5, stored as
// 128.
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
    // Only the counter is reset; the old Draw records stay so their vectors' capacity can be
    // reused.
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

// Records point into their own instance vectors, which must survive the records' reallocation.
static_assert(std::is_nothrow_move_constructible_v<NullRenderDevice::Draw>);

glm::vec4 NullRenderDevice::Draw::instance_value(int i, int id, const glm::vec4& fallback) const {
    const int n = item.instance_property_count;
    for (int k = 0; k < n; ++k)
        if (item.instance_properties[k] == id && i >= 0 && i < item.instance_count)
            return instance_values[static_cast<std::size_t>(i) * n + k];
    return fallback;
}

void NullRenderDevice::draw(const DrawItem& item) {
    // Grows only when this frame outnumbers every earlier one; otherwise an old record is
    // overwritten, so every field must be set again below.
    if (draw_count_ == draws_.size()) draws_.emplace_back();
    Draw& d = draws_[draw_count_++];
    // Becomes -1 for a draw made before any pass.
    d.pass = static_cast<int>(passes_.size()) - 1;
    d.item = item;
    d.resolved.clear();
    if (item.material) d.resolved.copy_from(item.material->properties());
    // Applied after the material so that the draw's own values win.
    if (item.properties) d.resolved.copy_from(*item.properties);
    d.item.properties = nullptr; // the block may not outlive the frame; see resolved
    const std::size_t n = item.instanced() ? static_cast<std::size_t>(item.instance_count) : 0;
    const std::size_t stride = static_cast<std::size_t>(item.instance_property_count);
    const std::size_t values = item.instance_values ? n * stride : 0;
    d.instance_models.assign(item.instance_models, item.instance_models + (item.instance_models ? n : 0));
    d.instance_values.assign(item.instance_values, item.instance_values + values);
    // The copied item still holds the caller's pointers; they are redirected to this record's
    // copies, or to null when there is nothing to point at.
    d.item.instance_models = n ? d.instance_models.data() : nullptr;
    d.item.instance_values = values ? d.instance_values.data() : nullptr;
}

void NullRenderDevice::blit(const RenderTarget& source, RenderTarget* destination, const Material* material) {
    // Only addresses are kept, so the targets and material must outlive any use of the record.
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
