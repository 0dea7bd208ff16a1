/*
 * Draws a label as textured quads with one shader and one material shared by all texts. populate
 * first brings the layout up to date, then emits the glyph meshes page by page, since each page
 * has its own texture. label_ is changed from const methods here, which its mutable declaration
 * permits.
 */
#include "ui/ui_text.h"

#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/text/font_library.h"
#include "engine/ui/rect_transform.h"

namespace {

// v_canvas carries the position before any matrix is applied, so the fragment stage compares it
// with _ClipRect in the vertices' own coordinates.
constexpr const char* kVertex = R"(
out vec4 v_color;
out vec2 v_uv;
out vec2 v_canvas;
void main() {
    v_color = a_color;
    v_uv = a_uv;
    v_canvas = a_position.xy;
    gl_Position = u_view_proj * (u_model * vec4(a_position, 1.0));
}
)";

// Distance to the outline with the edge at 0.5, smoothed over about a screen pixel.
constexpr const char* kFragment = R"(
uniform vec4 _ClipRect;
uniform sampler2D _MainTex;
in vec4 v_color;
in vec2 v_uv;
in vec2 v_canvas;
layout(location = 0) out vec4 o_color;
void main() {
    vec2 inside = step(_ClipRect.xy, v_canvas) * step(v_canvas, _ClipRect.zw);
    float d = texture(_MainTex, v_uv).a;
    float w = max(fwidth(d) * 0.75, 1.0 / 255.0);
    vec4 c = v_color;
    c.a *= smoothstep(0.5 - w, 0.5 + w, d) * inside.x * inside.y;
    if (c.a <= 0.0) discard;
    o_color = c;
}
)";

const engine::Shader* text_shader() {
    // Built and added on the first call only; later calls return the same pointer.
    static const engine::Shader* shader = [] {
        engine::Shader s;
        s.name = "Plumbix/ScreenText";
        s.vertex_body = engine::Shader::join({engine::Shader::vertex_inputs, kVertex});
        // Where the distance is flat fwidth gives 0, and the floor of 1/255 keeps the two
        // smoothstep edges apart. A sample of exactly 0.5 keeps half the alpha.
        s.fragment_body = kFragment;
        s.blend = engine::BlendMode::Alpha;
        s.cull = engine::CullMode::Off;
        s.depth_write = false;
        s.render_queue = 3000;
        return engine::Shader::add(std::move(s));
    }();
    return shader;
}

} // namespace

UIText::UIText() {
    material = &text_material();
    raycast_target = false;
}

const engine::Material& UIText::text_material() {
    static const engine::Material m(text_shader());
    return m;
}

void UIText::refresh_layout() const {
    if (engine::RectTransform* rt = rect_transform()) {
        const engine::Rect r = rt->rect();
        label_.set_rect({r.x, r.y}, {r.width, r.height});
    }
    // The font library is applied only when rebuild reports true and the label has fonts.
    if (label_.rebuild() && label_.fonts())
        label_.fonts()->apply();
}

void UIText::populate(engine::VertexSink& sink) const {
    refresh_layout();
    for (const engine::TextMeshData& page : label_.geometry().meshes) {
        if (page.vertices.empty())
            continue;
        sink.set_texture(page.texture);
        const auto& v = page.vertices;
        auto ui = [this](const engine::TextVertex& t) {
            // The glyph's own colour is multiplied by the graphic's: alpha 0.5 under alpha 0.5
            // gives 0.25.
            return engine::UIVertex{t.position, t.uv,
                                    engine::Color(t.color.r * color.r, t.color.g * color.g,
                                                  t.color.b * color.b, t.color.a * color.a)};
        };
        // Takes vertices in fours and ignores an incomplete rest: 8 vertices give quads at 0 and
        // 4, and 10 give the same two.
        for (std::size_t i = 0; i + 3 < v.size(); i += 4)
            sink.add_quad(ui(v[i]), ui(v[i + 1]), ui(v[i + 2]), ui(v[i + 3]));
    }
}
