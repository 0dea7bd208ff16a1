#pragma once
// A shader program's description (registered by name in ShaderRegistry), and the global table of
// property ids ("_Color" → int).
//
// A shader's GLSL is a shared body: backends prepend the version header (GLSL 3.30 core or
// GLSL ES 3.00 with precision statements), so the same text serves desktop and mobile GL.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ShaderProperty {
public:
    // The same name always gives the same id; ids start at 1 (0 is "no property").
    static int id(std::string_view name);
    static const std::string& name(int id); // empty for an unknown id
    // Id of the texture's scale-and-offset vector, the property named name + "_ST".
    static int scale_offset_id(int texture_id);
};

// Most per-instance properties an instanced draw carries (attribute locations 8 … 11; the instance's
// model matrix takes 4 … 7, its normal matrix 12 … 14).
inline constexpr int kMaxInstanceProperties = 4;

enum class BlendMode { Opaque, Alpha, Additive };
enum class CullMode { Off, Back, Front };

class Shader {
public:
    std::string name;
    std::string vertex_body;   // GLSL without #version
    std::string fragment_body; // GLSL without #version or precision
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Off;
    bool depth_write = true;
    bool depth_test = true;
    int render_queue = 2000; // 2000 opaque, 3000 transparent

    // Instanced drawing. With instancing the backend also builds a variant of the program for
    // instanced draws, compiled with PLUMBIX_INSTANCED defined: plumbix_model() and
    // plumbix_normal_matrix() then read the instance's matrix, and each instance property k becomes
    // a per-instance value: plumbix_instance_out() (to be called by the vertex body) hands it to
    // the fragment body, where the property's name stands for it. The fragment body declares such
    // uniforms only #ifndef PLUMBIX_INSTANCED. Without instancing, instanced draws of the shader
    // are drawn one instance at a time.
    struct InstanceProperty {
        std::string name;
        int components = 4; // 1: a float uniform, 2 … 4: a vector
    };
    bool instancing = false;
    std::vector<InstanceProperty> instance_properties; // at most kMaxInstanceProperties

    // A shader body from its pieces in order (shared declarations, then the program's own).
    static std::string join(std::initializer_list<std::string_view> pieces) {
        std::size_t n = 0;
        for (std::string_view p : pieces) n += p.size();
        std::string body;
        body.reserve(n);
        for (std::string_view p : pieces) body.append(p);
        return body;
    }

    // Attributes and standard uniforms every vertex body may use; the backend feeds what the mesh
    // has and constants otherwise.
    static constexpr const char* vertex_inputs = "layout(location = 0) in vec3 a_position;\n"
                                                 "layout(location = 1) in vec3 a_normal;\n"
                                                 "layout(location = 2) in vec4 a_color;\n"
                                                 "layout(location = 3) in vec2 a_uv;\n"
                                                 "uniform mat4 u_model;\n"
                                                 "uniform mat4 u_view_proj;\n"
                                                 "uniform mat3 u_normal_matrix;\n"
                                                 "#ifdef PLUMBIX_INSTANCED\n"
                                                 "layout(location = 4) in mat4 a_instance_model;\n"
                                                 "layout(location = 12) in mat3 a_instance_normal_matrix;\n"
                                                 "mat4 plumbix_model() { return a_instance_model; }\n"
                                                 "mat3 plumbix_normal_matrix() { return a_instance_normal_matrix; }\n"
                                                 "#else\n"
                                                 "mat4 plumbix_model() { return u_model; }\n"
                                                 "mat3 plumbix_normal_matrix() { return u_normal_matrix; }\n"
                                                 "#endif\n";
    // What a lit fragment body receives: the camera, the light, the interpolated vertex data, the
    // colour output and the lighting directions.
    static constexpr const char* lit_fragment_inputs = "uniform vec3 u_camera_position;\n"
                                                       "uniform vec3 u_camera_forward;\n"
                                                       "uniform float u_orthographic;\n"
                                                       "uniform vec3 u_light_direction;\n"
                                                       "uniform vec4 u_light_color;\n"
                                                       "uniform vec4 u_ambient;\n"
                                                       "in vec3 v_world;\n"
                                                       "in vec3 v_normal;\n"
                                                       "in vec4 v_color;\n"
                                                       "in vec2 v_uv;\n"
                                                       "layout(location = 0) out vec4 o_color;\n"
                                                       // The unit direction to the eye, the normal turned to
                                                       // face it (the sheet is lit from both sides), and
                                                       // the unit direction to the light.
                                                       "vec3 lit_to_eye() {\n"
                                                       "    return u_orthographic > 0.5 ? -u_camera_forward\n"
                                                       "        : normalize(u_camera_position - v_world);\n"
                                                       "}\n"
                                                       "vec3 lit_facing_normal(vec3 to_eye) {\n"
                                                       "    float len = length(v_normal);\n"
                                                       "    vec3 n = len > 1e-6 ? v_normal / len : to_eye;\n"
                                                       "    return dot(n, to_eye) < 0.0 ? -n : n;\n"
                                                       "}\n"
                                                       "vec3 lit_to_light() { return -normalize(u_light_direction); }\n";
    static constexpr const char* desktop_header = "#version 330 core\n";
    static constexpr const char* es_header =
        "#version 300 es\nprecision highp float;\nprecision highp int;\n";
};

} // namespace engine
