#pragma once
// The OpenGL backend: GL 3.3 core (window) or GL ES 3.0, on whatever context the caller made
// current (SDL window, EGL offscreen). Meshes, textures and targets are uploaded on first use and
// again when their version changes; GPU copies die with their CPU objects.
#include "engine/render/gl_api.h"
#include "engine/render/render_device.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Shader;
class Texture;

class GlRenderDevice : public RenderDevice {
public:
    enum class Dialect { Desktop, Es };

    // activate makes the device's context current (may be empty when there is only one context).
    GlRenderDevice(const GlApi& gl, Dialect dialect, std::function<void()> activate = {});
    ~GlRenderDevice() override;
    GlRenderDevice(const GlRenderDevice&) = delete;
    GlRenderDevice& operator=(const GlRenderDevice&) = delete;

    // The screen: the default framebuffer of a window, or an offscreen target.
    void set_screen_framebuffer(unsigned framebuffer, int width, int height);
    void set_screen_target(RenderTarget* target);

    std::string name() const override;
    int screen_width() const override;
    int screen_height() const override;
    Dialect dialect() const { return dialect_; }

    void begin_frame() override;
    void begin_pass(const PassState& pass) override;
    void clear(bool color, const Color& c, bool depth) override;
    void draw(const DrawItem& item) override;
    void blit(const RenderTarget& source, RenderTarget* destination, const Material* material) override;
    void end_frame() override;
    bool read_pixels(RenderTarget& target) override;
    bool read_screen(std::vector<std::uint8_t>& rgba) override;
    void on_resource_released(GpuResourceKind kind, std::uint64_t id) override;

    // The GL objects the device holds for the scene's resources (leak checks).
    struct Objects {
        std::size_t meshes = 0, buffers = 0, textures = 0, targets = 0, programs = 0;
    };
    Objects objects() const;

    // Compiles a shader now (normally done at first use); false with errors() filled.
    bool prepare(const Shader& shader);

    // GPU copies held now: vertex and index buffers of meshes, textures.
    std::size_t buffer_count() const;
    std::size_t texture_count() const { return textures_.size(); }

private:
    struct Uniform {
        int property = 0;
        GLint location = -1;
        GLenum type = 0;
        int unit = -1;
        glm::vec4 fallback{0.0f};
    };
    struct Program {
        GLuint id = 0;
        bool ok = false;
        GLint model = -1, view_proj = -1, normal_matrix = -1, camera_position = -1, camera_forward = -1,
              orthographic = -1, light_direction = -1, light_color = -1, ambient = -1;
        std::vector<Uniform> uniforms;
        // Instanced variant: the shader's instance properties, attribute 8 + k for property k.
        int instance_property_count = 0;
        int instance_properties[kMaxInstanceProperties] = {0, 0, 0, 0};
        int instance_components[kMaxInstanceProperties] = {4, 4, 4, 4};
    };
    struct SubMesh {
        GLuint ebo = 0;
        GLsizei count = 0;
        std::size_t capacity = 0;
    };
    struct GpuMesh {
        GLuint vao = 0;
        GLuint vbo[4] = {0, 0, 0, 0}; // position, normal, colour, uv
        std::size_t capacity[4] = {0, 0, 0, 0};
        bool present[4] = {false, false, false, false};
        std::uint64_t version = 0;
        std::uint64_t triangles_version = 0;
        std::size_t vertex_count = 0;
        std::vector<SubMesh> submeshes;
    };
    struct GpuTexture {
        GLuint id = 0;
        int width = 0, height = 0;
        std::uint64_t version = 0;
        GLint filter = 0, wrap = 0;
    };
    struct GpuTarget {
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        GLint filter = 0, wrap = 0;
        bool complete = false;
    };

    void activate();
    void error(const std::string& text);
    Program& program(const Shader& shader, bool instanced = false);
    GLuint compile(GLenum stage, const std::string& prelude, const std::string& body,
                   const std::string& shader_name);
    void draw_instanced(const DrawItem& item, const Program& p, const SubMesh& submesh);
    void draw_instances_one_by_one(const DrawItem& item, const Program& p, const SubMesh& submesh);
    GpuMesh* upload(const Mesh& mesh);
    GLuint texture(const Texture& texture);
    GpuTarget* target(RenderTarget& target);
    void bind_framebuffer(RenderTarget* target, int& width, int& height);
    void apply_state(const Shader& shader);
    void set_uniforms(const Program& p, const Material* material, const MaterialPropertyBlock* block,
                      const Texture* main_tex);
    void set_pass_uniforms(const Program& p, const glm::mat4& model);
    void set_uniform(const Uniform& u, const glm::vec4& v);

    GlApi gl_;
    Dialect dialect_;
    std::function<void()> activate_;
    GLuint screen_fbo_ = 0;
    int screen_w_ = 1, screen_h_ = 1;
    RenderTarget* screen_target_ = nullptr;
    PassState pass_;
    std::unordered_map<const Shader*, Program> programs_;
    std::unordered_map<const Shader*, Program> instanced_programs_; // the PLUMBIX_INSTANCED variants
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    std::unordered_map<std::uint64_t, GpuTarget> targets_;
    GLuint white_ = 0;
    GLsync frame_fence_ = nullptr; // the last frame's completion
    GLuint blit_vao_ = 0, blit_vbo_ = 0;
    // Instance data of the frame's instanced draws, written one after another into a buffer that
    // is orphaned at the frame's first instanced draw and grows when a frame needs more.
    GLuint instance_vbo_ = 0;
    std::size_t instance_capacity_ = 0, instance_used_ = 0;
    bool instance_fresh_ = false;
    std::vector<glm::mat3> instance_normals_; // scratch of the draw being submitted
    std::unique_ptr<Material> blit_material_;
    int main_tex_id_ = 0;
};

} // namespace engine
