// GLSL of the slime material programs, registered with the engine's shaders:
//   "Plumbix/Slime_Surface"  opaque: glossy, matte ("butter"), glowing, oozy, clay, effect powders
//   "Plumbix/Slime_Clear"    the same surface alpha-blended, for clear glue
// Bodies only (the backend adds the version header): valid as GLSL 3.30 core and GLSL ES 3.00.
//
// Inputs, all optional (unset floats read 0, unset colours and textures white):
//   colour   _Pattern 0: _Color × vertex colour, rainbow weight in _Color.a
//            _Pattern 1: vertex colour (the colour-changing gradient), rainbow weight in its alpha
//            _Pattern 2: _Color1/_Color2/_Color3 laid out by the red of _Texture1 and _Texture2,
//                        each colour's alpha its rainbow weight; the vertex alpha (finger press)
//                        blends them together by _PressBlend
//   surface  _Gloss, _Matte, _Glow (emission, times _ColorIntensity), _Glue (runny look until
//            _Activator is poured), _Transparency (Clear only)
//   effects  strength × poured amount: _Gloss × _ActivatorGloss, _Oozy × _ActivatorOozy,
//            _Clay × _ActivatorClay, _Glitter × _ActivatorGlitter, _Metallic × _ActivatorMetallic,
//            _Iridescent × _ActivatorIridescent, _NormalMap × _ActivatorNormalMap,
//            _Additive × _ActivatorAdditiveTexture (samples _AdditiveTexture),
//            _Transparency × _ActivatorTransparency
#include "appearance/slime_shaders.h"

#include "engine/render/shader_registry.h"

using engine::BlendMode;
using engine::Shader;
using engine::ShaderRegistry;

namespace {

constexpr const char* kVertex = R"(
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = u_normal_matrix * a_normal;
    v_color = a_color;
    v_uv = a_uv;
    gl_Position = u_view_proj * world;
}
)";

constexpr const char* kFragment = R"(
uniform vec4 _Color;
uniform vec4 _Color1;
uniform vec4 _Color2;
uniform vec4 _Color3;
uniform sampler2D _Texture1;
uniform sampler2D _Texture2;
uniform sampler2D _AdditiveTexture;
uniform vec4 _Texture1_ST;
uniform vec4 _Texture2_ST;
uniform float _Pattern;
uniform float _PressBlend;
uniform float _Gloss;
uniform float _Matte;
uniform float _Glow;
uniform float _Glue;
uniform float _Transparency;
uniform float _Oozy;
uniform float _Clay;
uniform float _Glitter;
uniform float _Metallic;
uniform float _Iridescent;
uniform float _NormalMap;
uniform float _Additive;
uniform float _ColorIntensity;
uniform float _Activator;
uniform float _ActivatorOozy;
uniform float _ActivatorAdditiveTexture;
uniform float _ActivatorClay;
uniform float _ActivatorGloss;
uniform float _ActivatorIridescent;
uniform float _ActivatorGlitter;
uniform float _ActivatorMetallic;
uniform float _ActivatorNormalMap;
uniform float _ActivatorTransparency;

float saturate(float x) { return clamp(x, 0.0, 1.0); }

// Arithmetic hash (no sin), so desktop and ES agree.
float hash12(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}

float value_noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = hash12(i);
    float b = hash12(i + vec2(1.0, 0.0));
    float c = hash12(i + vec2(0.0, 1.0));
    float d = hash12(i + vec2(1.0, 1.0));
    return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}

vec3 hue(float h) {
    return clamp(abs(mod(h * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
}

void main() {
    vec3 to_eye = lit_to_eye();
    vec3 n = lit_facing_normal(to_eye);
    vec3 to_light = lit_to_light();

    // Colour, with the rainbow weight in alpha.
    vec4 base;
    if (_Pattern < 0.5) {
        base = vec4(_Color.rgb * v_color.rgb, _Color.a);
    } else if (_Pattern < 1.5) {
        base = v_color;
    } else {
        float m1 = texture(_Texture1, v_uv * _Texture1_ST.xy + _Texture1_ST.zw).r;
        float m2 = texture(_Texture2, v_uv * _Texture2_ST.xy + _Texture2_ST.zw).r;
        vec4 pattern = mix(mix(_Color1, _Color2, m1), _Color3, m2);
        vec4 together = (_Color1 + _Color2 + _Color3) / 3.0;
        base = mix(pattern, together, saturate(abs(v_color.a) * _PressBlend));
    }
    vec3 rainbow = hue(fract(dot(v_world.xy, vec2(0.09, 0.06)) + v_uv.x * 0.5));
    vec3 albedo = mix(base.rgb, rainbow, saturate(base.a));

    float glue = saturate(_Glue) * (1.0 - saturate(_Activator));
    float clay = saturate(_Clay * _ActivatorClay);
    float oozy = saturate(_Oozy * _ActivatorOozy);
    float glitter = saturate(_Glitter * _ActivatorGlitter);
    float metallic = saturate(_Metallic * _ActivatorMetallic);
    float iridescent = saturate(_Iridescent * _ActivatorIridescent);
    float bumps = saturate(_NormalMap * _ActivatorNormalMap);
    float additive = saturate(_Additive * _ActivatorAdditiveTexture);
    float gloss = saturate(saturate(_Gloss * _ActivatorGloss) + 0.5 * glue + 0.3 * oozy) * (1.0 - 0.85 * clay);
    float matte = saturate(_Matte + clay);

    albedo = mix(albedo, vec3(0.96), 0.6 * glue);

    // Grainy surface (instant snow, powders): a value-noise height field tilts the normal.
    if (bumps > 0.0) {
        vec2 p = v_uv * 64.0;
        float dx = value_noise(p + vec2(0.5, 0.0)) - value_noise(p - vec2(0.5, 0.0));
        float dy = value_noise(p + vec2(0.0, 0.5)) - value_noise(p - vec2(0.0, 0.5));
        vec3 t = normalize(cross(abs(n.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0), n));
        vec3 b = cross(n, t);
        n = normalize(n - 1.5 * bumps * (dx * t + dy * b));
    }

    float facing = saturate(dot(n, to_eye));
    float fresnel = pow(1.0 - facing, 3.0);

    // Wrapped diffuse for the matte finishes; a sharp highlight for gloss and a wetter one for oozy.
    float wrap = 0.6 * matte;
    float diffuse = max((dot(n, to_light) + wrap) / (1.0 + wrap), 0.0);
    vec3 h = normalize(to_light + to_eye);
    float nh = max(dot(n, h), 0.0);
    float shininess = mix(4.0, 96.0, gloss * gloss);
    float highlight = pow(nh, shininess) * gloss * 0.6 * (1.0 - 0.6 * matte) + pow(nh, 220.0) * oozy * 0.5;

    vec3 colour = albedo;
    vec3 light = u_light_color.rgb;
    vec3 highlight_colour = mix(light, light * colour * 1.6, metallic);
    vec3 rgb = colour * (1.0 - 0.55 * metallic) * (u_ambient.rgb + light * diffuse)
             + highlight_colour * highlight
             + colour * metallic * 0.4 * (0.3 + fresnel);

    vec3 tint = hue(fract(facing * 1.3 + dot(n, vec3(0.3, 0.5, 0.2))));
    rgb = mix(rgb, rgb * 0.6 + tint * 0.5, iridescent * (0.35 + 0.65 * (1.0 - facing)));

    float cell = hash12(floor(v_uv * 140.0));
    float sparkle = step(1.0 - 0.15 * glitter, cell)
                  * (0.5 + 0.5 * cos(cell * 40.0 + dot(n, to_light) * 30.0 + dot(n, to_eye) * 20.0));
    rgb += vec3(sparkle * glitter);

    rgb += texture(_AdditiveTexture, v_uv * 4.0).rgb * additive * 0.5;
    // Glow in the dark: emission, scaled by the colour intensity the glow powder raises.
    rgb += colour * max(_Glow, 0.0) * max(_ColorIntensity, 0.0) * 0.5;
    // Soft shoulder above 0.8, so bright glows keep their hue instead of clipping to white.
    vec3 over = max(rgb - 0.8, 0.0);
    rgb = min(rgb, vec3(0.8)) + 0.2 * over / (0.2 + over);

    float alpha = 1.0;
    if (kClear > 0.5) {
        float clear = saturate(_Transparency * _ActivatorTransparency);
        alpha = mix(1.0, 0.2 + 0.6 * fresnel, clear);
        alpha = saturate(max(alpha, highlight));
    }
    o_color = vec4(rgb, alpha);
}
)";

Shader surface_shader() {
    Shader s;
    s.name = Slime_Shaders::kSurface;
    s.vertex_body = Shader::join({Shader::vertex_inputs, kVertex});
    s.fragment_body = Shader::join({"const float kClear = 0.0;\n", Shader::lit_fragment_inputs, kFragment});
    return s;
}

Shader clear_shader() {
    Shader s = surface_shader();
    s.name = Slime_Shaders::kClear;
    s.fragment_body = Shader::join({"const float kClear = 1.0;\n", Shader::lit_fragment_inputs, kFragment});
    s.blend = BlendMode::Alpha;
    s.depth_write = false;
    s.render_queue = 3000;
    return s;
}

} // namespace

const Shader* Slime_Shaders::surface() {
    static const Shader* shader = ShaderRegistry::add(surface_shader());
    return shader;
}

const Shader* Slime_Shaders::clear() {
    static const Shader* shader = ShaderRegistry::add(clear_shader());
    return shader;
}

namespace {
// Known by name before the slime materials load.
const Shader* const registered[] = {Slime_Shaders::surface(), Slime_Shaders::clear()};
} // namespace
