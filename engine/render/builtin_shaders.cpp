// GLSL of the engine's base shaders. Bodies only: the backend adds the version header, so every body
// must stay valid as both GLSL 3.30 core and GLSL ES 3.00.
#include "engine/render/shader_registry.h"

namespace engine {
namespace {

constexpr const char* kLitVertex = R"(
uniform vec4 _Texture_ST;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = u_normal_matrix * a_normal;
    v_color = a_color;
    v_uv = a_uv * _Texture_ST.xy + _Texture_ST.zw;
    gl_Position = u_view_proj * world;
}
)";

// Lambert plus Blinn-Phong with a gloss-driven exponent; two-sided, since the sheet is seen from
// either side while it is dragged about.
constexpr const char* kLitFragment = R"(
uniform vec4 _Color;
uniform float _Gloss;
uniform sampler2D _Texture;
void main() {
    vec3 to_eye = lit_to_eye();
    vec3 n = lit_facing_normal(to_eye);
    vec3 to_light = lit_to_light();
    vec4 albedo = _Color * v_color * texture(_Texture, v_uv);
    float gloss = clamp(_Gloss, 0.0, 1.0);
    float diffuse = max(dot(n, to_light), 0.0);
    vec3 h = normalize(to_light + to_eye);
    float shininess = mix(4.0, 96.0, gloss * gloss);
    float specular = pow(max(dot(n, h), 0.0), shininess) * gloss * 0.6;
    vec3 rgb = albedo.rgb * (u_ambient.rgb + u_light_color.rgb * diffuse) + u_light_color.rgb * specular;
    o_color = vec4(rgb, albedo.a);
}
)";

constexpr const char* kUnlitVertex = R"(
uniform vec4 _Texture_ST;
out vec4 v_color;
out vec2 v_uv;
void main() {
    v_color = a_color;
    v_uv = a_uv * _Texture_ST.xy + _Texture_ST.zw;
    gl_Position = u_view_proj * (u_model * vec4(a_position, 1.0));
}
)";

constexpr const char* kUnlitFragment = R"(
uniform vec4 _Color;
uniform sampler2D _Texture;
in vec4 v_color;
in vec2 v_uv;
layout(location = 0) out vec4 o_color;
void main() {
    o_color = _Color * v_color * texture(_Texture, v_uv);
}
)";

// Full-screen copy: the backend draws one triangle with a_position in clip space.
constexpr const char* kBlitVertex = R"(
layout(location = 0) in vec3 a_position;
out vec2 v_uv;
void main() {
    v_uv = a_position.xy * 0.5 + 0.5;
    gl_Position = vec4(a_position.xy, 0.0, 1.0);
}
)";

constexpr const char* kBlitFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_uv;
layout(location = 0) out vec4 o_color;
void main() {
    o_color = texture(_MainTex, v_uv) * _Color;
}
)";

} // namespace

std::vector<Shader> ShaderRegistry::builtins() {
    std::vector<Shader> out(3);
    out[0] = lit("Plumbix/Lit", kLitVertex, kLitFragment);

    Shader& unlit = out[1];
    unlit.name = "Plumbix/Unlit";
    unlit.vertex_body = Shader::join({Shader::vertex_inputs, kUnlitVertex});
    unlit.fragment_body = kUnlitFragment;

    Shader& blit = out[2];
    blit.name = "Plumbix/Blit";
    blit.vertex_body = kBlitVertex;
    blit.fragment_body = kBlitFragment;
    blit.depth_test = false;
    blit.depth_write = false;
    return out;
}

} // namespace engine
