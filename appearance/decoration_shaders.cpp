// GLSL of the decoration programs, registered with the engine's shaders:
//   "Plumbix/Decoration"          opaque candy: _Color.rgb × _ColorIntensity × _Texture, wrapped
//                                 diffuse, a bright highlight and a soft rim
//   "Plumbix/Decoration_Rainbow"  the same with the colour replaced by a hue running over the part
//   "Plumbix/Decoration_Deep"     a decoration sunk into clear slime: alpha-blended, paler and
//                                 tinted towards the slime
// Material floats: _Gloss (highlight), _Matte (softer light), _Glow (emission).
// Instanced draws carry _Color and _ColorIntensity per instance.
#include "appearance/decoration_shaders.h"

#include "engine/render/shader.h"
#include "engine/render/shader_registry.h"

#include <utility>

using engine::Shader;
using engine::ShaderRegistry;

namespace {

constexpr const char* kVertex = R"(
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_local;
void main() {
    vec4 world = plumbix_model() * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = plumbix_normal_matrix() * a_normal;
    v_uv = a_uv;
    v_local = a_position;
    plumbix_instance_out();
    gl_Position = u_view_proj * world;
}
)";

constexpr const char* kFragment = R"(
in vec3 v_local;
#ifndef PLUMBIX_INSTANCED
uniform vec4 _Color;
uniform float _ColorIntensity;
#endif
uniform sampler2D _Texture;
uniform float _Gloss;
uniform float _Matte;
uniform float _Glow;
float saturate(float x) { return clamp(x, 0.0, 1.0); }
vec3 hue(float h) { return clamp(abs(mod(h * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0); }
void main() {
    vec3 to_eye = lit_to_eye();
    vec3 n = lit_facing_normal(to_eye);
    vec3 to_light = lit_to_light();
    vec3 colour = _Color.rgb * max(_ColorIntensity, 0.0) * texture(_Texture, v_uv).rgb;
    if (kRainbow > 0.5) colour = mix(hue(fract(v_local.x * 0.35 + v_local.y * 0.25 + 0.1)), vec3(1.0), 0.15);
    float wrap = 0.35 + 0.4 * saturate(_Matte);
    float diffuse = max((dot(n, to_light) + wrap) / (1.0 + wrap), 0.0);
    float facing = saturate(dot(n, to_eye));
    float gloss = saturate(_Gloss);
    vec3 h = normalize(to_light + to_eye);
    float specular = pow(max(dot(n, h), 0.0), mix(12.0, 90.0, gloss)) * (0.25 + 0.75 * gloss);
    float rim = pow(1.0 - facing, 2.5);
    vec3 rgb = colour * (u_ambient.rgb * 1.2 + u_light_color.rgb * diffuse * 0.85)
             + u_light_color.rgb * specular
             + mix(colour, vec3(1.0), 0.5) * rim * 0.35
             + colour * max(_Glow, 0.0) * 0.6;
    vec3 over = max(rgb - 0.85, 0.0);
    rgb = min(rgb, vec3(0.85)) + 0.15 * over / (0.15 + over);
    float alpha = 1.0;
    if (kDeep > 0.5) {
        rgb = mix(rgb, vec3(0.92, 0.95, 1.0), 0.35);
        alpha = 0.55 + 0.3 * specular;
    }
    o_color = vec4(rgb, alpha);
}
)";

Shader make(const char* name, const char* flags, bool deep) {
    Shader s = ShaderRegistry::lit(name, kVertex, kFragment, flags);
    s.instancing = true;
    s.instance_properties = {{"_Color", 4}, {"_ColorIntensity", 1}};
    return deep ? ShaderRegistry::transparent(std::move(s)) : s;
}

} // namespace

const Shader* Decoration_Shaders::plain() {
    static const Shader* shader =
        ShaderRegistry::add(make(kPlain, "const float kRainbow = 0.0;\nconst float kDeep = 0.0;\n", false));
    return shader;
}
const Shader* Decoration_Shaders::rainbow() {
    static const Shader* shader =
        ShaderRegistry::add(make(kRainbow, "const float kRainbow = 1.0;\nconst float kDeep = 0.0;\n", false));
    return shader;
}
const Shader* Decoration_Shaders::deep() {
    static const Shader* shader =
        ShaderRegistry::add(make(kDeep, "const float kRainbow = 0.0;\nconst float kDeep = 1.0;\n", true));
    return shader;
}
const Shader* Decoration_Shaders::deepRainbow() {
    static const Shader* shader =
        ShaderRegistry::add(make(kDeepRainbow, "const float kRainbow = 1.0;\nconst float kDeep = 1.0;\n", true));
    return shader;
}

namespace {
// Known by name before the decoration materials load.
const Shader* const registered[] = {Decoration_Shaders::plain(), Decoration_Shaders::rainbow(),
                                    Decoration_Shaders::deep(), Decoration_Shaders::deepRainbow()};
} // namespace
