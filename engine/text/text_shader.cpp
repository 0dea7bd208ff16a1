#include "engine/text/text_shader.h"

#include "engine/render/material.h"
#include "engine/render/shader_registry.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr const char* kVertex = R"(
out vec4 v_color;
out vec2 v_uv;
void main() {
    v_color = a_color;
    v_uv = a_uv;
    gl_Position = u_view_proj * (u_model * vec4(a_position, 1.0));
}
)";

// The atlas stores the distance to the outline with the edge at 0.5 (inside above). The width
// of the ramp is the field's change across one screen pixel, so edges stay one pixel soft
// whether a glyph is drawn at 12 or 300 pixels.
constexpr const char* kFragment = R"(
uniform vec4 _Color;
uniform sampler2D _Texture;
in vec4 v_color;
in vec2 v_uv;
layout(location = 0) out vec4 o_color;
void main() {
    float d = texture(_Texture, v_uv).a;
    float w = max(fwidth(d) * 0.7, 1.0 / 255.0);
    float coverage = smoothstep(0.5 - w, 0.5 + w, d);
    vec4 c = _Color * v_color;
    o_color = vec4(c.rgb, c.a * coverage);
}
)";

} // namespace

const Shader* TextShader::get() {
    static const Shader* shader =
        ShaderRegistry::add(ShaderRegistry::transparent(ShaderRegistry::unlit(kName, kVertex, kFragment)));
    return shader;
}

namespace {
// Known by name from startup, for materials that load before the first use.
const Shader* const registered = TextShader::get();
} // namespace

void TextShader::configure(Material& material, const Texture2D* page) {
    material.set_shader(get());
    material.Shader_Name = kName;
    material.set_texture("_Texture", page);
    if (!material.has_property("_Color"))
        material.set_color("_Color", Color::white());
}

} // namespace engine
