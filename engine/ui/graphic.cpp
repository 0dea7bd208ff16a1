/*
 * Collects a graphic's quads into vertices grouped in runs of one texture, and answers whether a
 * point hits the graphic's rectangle.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void VertexSink::set_texture(const Texture* texture) {
    if (texture == texture_)
        return;
    texture_ = texture;
    if (!runs_.empty() && runs_.back().vertex_count == 0)
        runs_.back().texture = texture;
}

void VertexSink::add_quad(const UIVertex& v0, const UIVertex& v1, const UIVertex& v2, const UIVertex& v3) {
    // Only the last run can grow, so drawing order survives: quads textured A, B, A give three
    // runs, while a switch to B and back with no quad between stays in one.
    if (runs_.empty() || runs_.back().texture != texture_)
        runs_.push_back(Run{texture_, static_cast<std::uint32_t>(vertices_.size()), 0});
    vertices_.push_back(v0);
    vertices_.push_back(v1);
    vertices_.push_back(v2);
    vertices_.push_back(v3);
    runs_.back().vertex_count += 4;
}

void VertexSink::add_quad(const Rect& r, const glm::vec4& uv, const Color& c) {
    const float x1 = r.x + r.width, y1 = r.y + r.height;
    add_quad(UIVertex{{r.x, r.y, 0.0f}, {uv.x, uv.y}, c}, UIVertex{{r.x, y1, 0.0f}, {uv.x, uv.w}, c},
             UIVertex{{x1, y1, 0.0f}, {uv.z, uv.w}, c}, UIVertex{{x1, r.y, 0.0f}, {uv.z, uv.y}, c});
}

void VertexSink::clear(const Texture* texture) {
    vertices_.clear();
    runs_.clear();
    // Quads added before any set_texture() use this texture.
    texture_ = texture;
}

RectTransform* Graphic::rect_transform() const {
    return scene_object().get_component<RectTransform>();
}

// The edges count as inside, and without a RectTransform nothing is hit.
bool Graphic::hit_test(glm::vec2 p) const {
    RectTransform* rt = rect_transform();
    if (!rt)
        return false;
    Rect r = rt->rect();
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

} // namespace engine
