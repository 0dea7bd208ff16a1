/*
 * Feeds the object's rectangle to a TextLabel and copies the resulting glyph quads to the canvas.
 * populate() calls refresh_layout() first, so the geometry it reads matches the current text and
 * rectangle. The shader and the material are each created once and shared by every label.
 */
#include "engine/widgets/ui_label.h"

#include "engine/render/material.h"
#include "engine/render/shader_registry.h"
#include "engine/text/font_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// The atlas keeps the distance to the outline with the edge at 0.5; the ramp is one screen pixel
// wide at any size.
constexpr const char* kFragment = R"(
uniform vec4 _Color;
uniform vec4 _ClipRect;
uniform sampler2D _MainTex;
in vec4 v_color;
in vec2 v_uv;
in vec2 v_canvas;
layout(location = 0) out vec4 o_color;
void main() {
    vec2 inside = step(_ClipRect.xy, v_canvas) * step(v_canvas, _ClipRect.zw);
    float d = texture(_MainTex, v_uv).a;
    float w = max(fwidth(d) * 0.7, 1.0 / 255.0);
    vec4 c = _Color * v_color;
    c.a *= smoothstep(0.5 - w, 0.5 + w, d) * inside.x * inside.y;
    if (c.a <= 0.0) discard;
    o_color = c;
}
)";

} // namespace

UILabel::UILabel() {
    material = &text_material();
    // Keeps text out of pointer hits, leaving them to the graphic it sits on.
    raycast_target = false;
}

const Shader* UILabel::text_shader() {
    // Registered once, by whichever call comes first. The startup constant below also calls this,
    // so ShaderRegistry and Canvas::vertex_source() must work during static initialisation.
    static const Shader* shader = ShaderRegistry::add(ShaderRegistry::transparent(
        ShaderRegistry::unlit("Plumbix/UIText", Canvas::vertex_source(), kFragment)));
    return shader;
}

namespace {
// Known by name from startup, for materials that load before the first use.
const Shader* const registered = UILabel::text_shader();
} // namespace

const Material& UILabel::text_material() {
    static const Material material = [] {
        Material m(text_shader());
        m.name = "UI Text";
        m.set_color("_Color", Color::white());
        return m;
    }();
    return material;
}

void UILabel::refresh_layout() const {
    // Without a RectTransform the label keeps the rectangle it was last given.
    if (RectTransform* rt = rect_transform()) {
        const Rect r = rt->rect();
        label_.set_rect({r.x, r.y}, {r.width, r.height});
    }
    // The atlas is touched only when rebuild() reports a new layout and a font library is set.
    if (label_.rebuild() && label_.fonts())
        label_.fonts()->apply();
}

void UILabel::populate(VertexSink& sink) const {
    refresh_layout();
    const TextGeometry& g = label_.geometry();
    for (const TextMeshData& page : g.meshes) {
        if (page.vertices.empty())
            continue;
        // Set before the page's quads, since they sample this page's atlas; empty pages are
        // skipped and cause no texture change.
        sink.set_texture(page.texture);
        const std::vector<TextVertex>& v = page.vertices;
        // Four vertices make a quad, and an incomplete group at the end is dropped: 10 vertices
        // give two quads.
        for (std::size_t i = 0; i + 3 < v.size(); i += 4) {
            auto ui = [&](const TextVertex& t) {
                // The Graphic colour is applied during the copy, so changing it needs no new
                // layout. Alphas multiply too: 0.5 on a glyph under 0.5 on the label gives 0.25.
                return UIVertex{t.position, t.uv,
                                Color(t.color.r * color.r, t.color.g * color.g, t.color.b * color.b,
                                      t.color.a * color.a)};
            };
            sink.add_quad(ui(v[i]), ui(v[i + 1]), ui(v[i + 2]), ui(v[i + 3]));
        }
    }
}

} // namespace engine
