/*
 * Turns a sprite, or a plain colour, into quads for the sink. populate() drops empty rectangles,
 * then picks one quad or a grid of nine. Slicing needs a sprite with a border and otherwise falls
 * back to the single quad.
 */
#include "engine/ui/image.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"

#include <algorithm>

namespace engine {

const Texture* Image::main_texture() const {
    return sprite ? &sprite->texture() : nullptr;
}

void Image::populate(VertexSink& sink) const {
    RectTransform* rt = rect_transform();
    if (!rt)
        return;
    Rect r = rt->rect();
    // Past this check both sizes are positive, which the division by r.height in populate_simple()
    // relies on.
    if (r.width <= 0.0f || r.height <= 0.0f)
        return;
    if (type == Type::Sliced && sprite && sprite->has_border())
        populate_sliced(sink, r);
    else
        populate_simple(sink, r);
}

void Image::populate_simple(VertexSink& sink, Rect r) const {
    if (preserve_aspect && sprite) {
        glm::vec2 s = sprite->size();
        if (s.x > 0.0f && s.y > 0.0f) {
            const float aspect = s.x / s.y;
            const glm::vec2 pivot = rect_transform()->pivot();
            // For a 200 by 100 sprite (aspect 2) in a 300 by 100 rectangle, w is 200 and a pivot
            // of 0.5 puts half of the spare 100 on the left.
            if (r.width / r.height > aspect) {
                float w = r.height * aspect;
                r.x += (r.width - w) * pivot.x;
                r.width = w;
            } else {
                float h = r.width / aspect;
                r.y += (r.height - h) * pivot.y;
                r.height = h;
            }
        }
    }
    sink.add_quad(r, sprite ? sprite->uv() : glm::vec4(0, 0, 1, 1), color);
}

void Image::populate_sliced(VertexSink& sink, Rect r) const {
    const glm::vec4 uv = sprite->uv();
    const Rect px = sprite->pixel_rect();
    const glm::vec4 border_px = sprite->border(); // left, bottom, right, top
    // At 200 pixels per unit and a multiplier of 1 this is 2, so a 20 pixel border takes 10 units;
    // the floor keeps a zero multiplier out of the division.
    const float ppu =
        sprite->pixels_per_unit() * std::max(pixels_per_unit_multiplier, 1e-4f) / kReferencePixelsPerUnit;
    glm::vec4 b = border_px / ppu;
    // Borders that do not fit shrink in proportion.
    for (int axis = 0; axis < 2; ++axis) {
        const float size = axis == 0 ? r.width : r.height;
        const float sum = b[axis] + b[axis + 2];
        if (sum > size && sum > 0.0f) {
            // Borders of 30 and 10 in a width of 20 give k = 0.5 and become 15 and 5.
            const float k = size / sum;
            b[axis] *= k;
            b[axis + 2] *= k;
        }
    }
    const float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
    const float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
    const float du = px.width > 0 ? (uv.z - uv.x) / px.width : 0.0f;
    const float dv = px.height > 0 ? (uv.w - uv.y) / px.height : 0.0f;
    // The texture cuts use the unshrunk pixel borders, so a shrunk border still shows all of its
    // art.
    const float us[4] = {uv.x, uv.x + border_px.x * du, uv.z - border_px.z * du, uv.z};
    const float vs[4] = {uv.y, uv.y + border_px.y * dv, uv.w - border_px.w * dv, uv.w};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fill_center)
                continue;
            Rect q{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // A missing border, or borders that meet, leave cells with no area.
            if (q.width <= 0.0f || q.height <= 0.0f)
                continue;
            sink.add_quad(q, glm::vec4(us[i], vs[j], us[i + 1], vs[j + 1]), color);
        }
}

} // namespace engine
