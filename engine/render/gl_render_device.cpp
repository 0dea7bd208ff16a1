/*
 * Draws meshes with materials through OpenGL and keeps the GPU copies of meshes, textures, render
 * targets and shader programs. Copies are made on first use, found again by resource id (programs
 * by shader address), renewed when the resource's version or size differs, and deleted when the
 * resource is released or the device goes. A frame runs begin_frame(), then begin_pass() with its
 * clear() and draw() calls, then end_frame(); the pass state and the bound framebuffer carry over
 * between those calls. Instanced draws share one buffer that gets new storage each frame.
 */
#include "engine/render/gl_render_device.h"

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_target.h"
#include "engine/render/shader_registry.h"
#include "engine/render/texture.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <string_view>

namespace engine {
namespace {

// Vertex attribute locations. These four also index a mesh's vbo, capacity and present arrays in
// upload(), so stream number and shader location must stay equal.
constexpr GLuint kPosition = 0, kNormal = 1, kColor = 2, kUv = 3;
constexpr GLuint kInstanceModel = 4;    // a mat4: four columns, 4 … 7
constexpr GLuint kInstanceProperty = 8; // 8 … 8 + kMaxInstanceProperties - 1
constexpr GLuint kInstanceNormal = 12;  // a mat3: 12 … 14
// A larger property limit would run into the normal matrix columns at location 12.
static_assert(kInstanceProperty + kMaxInstanceProperties <= kInstanceNormal);

// What a shader with instancing is compiled with ahead of its body: the instanced variant declares
// the per-instance properties and hands them to the fragment stage, where their names stand for them.
std::string vertex_prelude(const Shader& shader, bool instanced) {
    if (!shader.instancing) return {};
    // Defined empty so that a body which calls it compiles in both variants.
    if (!instanced) return "void plumbix_instance_out() {}\n";
    std::string out = "#define PLUMBIX_INSTANCED 1\n";
    std::string body;
    const std::size_t n = std::min<std::size_t>(shader.instance_properties.size(), kMaxInstanceProperties);
    for (std::size_t k = 0; k < n; ++k) {
        const std::string i = std::to_string(k);
        const std::string location = std::to_string(kInstanceProperty + k);
        // Property 0 gives "layout(location = 8) in vec4 a_instance_0;". Each property takes a
        // whole vec4 location whatever its component count; the fragment stage picks out the
        // components.
        out += "layout(location = " + location + ") in vec4 a_instance_" + i + ";\n";
        // flat hands the value on without interpolation, as it is the same for the whole instance.
        out += "flat out vec4 v_instance_" + i + ";\n";
        body += " v_instance_" + i + " = a_instance_" + i + ";";
    }
    return out + "void plumbix_instance_out() {" + body + " }\n";
}

std::string fragment_prelude(const Shader& shader, bool instanced) {
    if (!shader.instancing || !instanced) return {};
    // Indexed by component count. Four components need no swizzle, and the clamp below keeps index
    // 0 from being used.
    static const char* const swizzle[] = {"", ".x", ".xy", ".xyz", ""};
    std::string out = "#define PLUMBIX_INSTANCED 1\n";
    const std::size_t n = std::min<std::size_t>(shader.instance_properties.size(), kMaxInstanceProperties);
    for (std::size_t k = 0; k < n; ++k) {
        const Shader::InstanceProperty& property = shader.instance_properties[k];
        const std::string i = std::to_string(k);
        out += "flat in vec4 v_instance_" + i + ";\n";
        const char* components = swizzle[std::clamp(property.components, 1, 4)];
        // A one-component property _Gloss in slot 1 becomes "#define _Gloss v_instance_1.x", so
        // the body reads it under the name it has as a uniform.
        out += "#define " + property.name + " v_instance_" + i + components + "\n";
    }
    return out;
}

bool ends_with(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

GLint gl_filter(FilterMode m) { return m == FilterMode::Point ? GL_NEAREST : GL_LINEAR; }
GLint gl_wrap(WrapMode m) { return m == WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT; }

} // namespace

GlRenderDevice::GlRenderDevice(const GlApi& gl, Dialect dialect, std::function<void()> activate)
    : gl_(gl), dialect_(dialect), activate_(std::move(activate)) {
    // this-> reaches the method: the parameter of the same name hides it and has been moved from
    // by now.
    this->activate();
    const std::uint8_t white[4] = {255, 255, 255, 255};
    gl_.GenTextures(1, &white_);
    gl_.BindTexture(GL_TEXTURE_2D, white_);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minification filter expects mipmaps, and without them the texture would count
    // as incomplete.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // One triangle that covers the whole clip square.
    const float tri[9] = {-1, -1, 0, 3, -1, 0, -1, 3, 0};
    // The corners are (-1, -1), (3, -1) and (-1, 3); the long edge runs through (1, 1), so the
    // clip square just fits inside and there is no diagonal seam as with two triangles.
    gl_.GenVertexArrays(1, &blit_vao_);
    gl_.BindVertexArray(blit_vao_);
    gl_.GenBuffers(1, &blit_vbo_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, blit_vbo_);
    gl_.BufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
    gl_.EnableVertexAttribArray(kPosition);
    // The vertex array records the buffer bound at this moment, so the buffer has to be bound
    // first.
    gl_.VertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    gl_.BindVertexArray(0);
    // Only a name so far; draw_instanced() gives it storage.
    gl_.GenBuffers(1, &instance_vbo_);

    blit_material_ = std::make_unique<Material>(ShaderRegistry::find("Plumbix/Blit"));
    main_tex_id_ = ShaderProperty::id("_MainTex");
    // Set once for the device's lifetime; the front and back culling in apply_state() rests on it.
    gl_.FrontFace(GL_CW); // clockwise seen by the viewer is the front
    GpuResource::add_listener(this);
}

GlRenderDevice::~GlRenderDevice() {
    // From here on no release notice can reach the maps while they are being emptied.
    GpuResource::remove_listener(this);
    // The deletes below act on whichever context is current.
    activate();
    if (frame_fence_) gl_.DeleteSync(frame_fence_);
    for (auto& [id, m] : meshes_) {
        gl_.DeleteVertexArrays(1, &m.vao);
        gl_.DeleteBuffers(4, m.vbo);
        for (auto& s : m.submeshes) gl_.DeleteBuffers(1, &s.ebo);
    }
    for (auto& [id, t] : textures_) gl_.DeleteTextures(1, &t.id);
    // GL ignores the name 0 in a delete, so a target without a depth buffer needs no test.
    for (auto& [id, t] : targets_) {
        gl_.DeleteFramebuffers(1, &t.fbo);
        gl_.DeleteTextures(1, &t.color);
        gl_.DeleteRenderbuffers(1, &t.depth);
    }
    for (auto& [s, p] : programs_) gl_.DeleteProgram(p.id);
    for (auto& [s, p] : instanced_programs_) gl_.DeleteProgram(p.id);
    gl_.DeleteTextures(1, &white_);
    gl_.DeleteVertexArrays(1, &blit_vao_);
    gl_.DeleteBuffers(1, &blit_vbo_);
    gl_.DeleteBuffers(1, &instance_vbo_);
}

void GlRenderDevice::activate() {
    if (activate_) activate_();
}

void GlRenderDevice::error(const std::string& text) {
    Log::error("RENDER ERROR: " + text);
    // The log gets every error, but the list stops at 100, so an error repeated each frame cannot
    // grow it without end.
    if (errors_.size() < 100) errors_.push_back(text);
}

std::string GlRenderDevice::name() const {
    // GetString returns null when it fails, for instance with no context current.
    auto* v = reinterpret_cast<const char*>(gl_.GetString(GL_VERSION));
    auto* r = reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER));
    return std::string("OpenGL ") + (v ? v : "?") + " (" + (r ? r : "?") + ")";
}

// Drops any screen target, so the plain framebuffer takes over as the screen. Sizes are raised to
// at least 1: 0 x 0 becomes 1 x 1.
void GlRenderDevice::set_screen_framebuffer(unsigned framebuffer, int width, int height) {
    screen_target_ = nullptr;
    screen_fbo_ = framebuffer;
    screen_w_ = std::max(width, 1);
    screen_h_ = std::max(height, 1);
}

// The target is not owned and must outlive its use here. Null goes back to the framebuffer and
// size last given to set_screen_framebuffer().
void GlRenderDevice::set_screen_target(RenderTarget* target) { screen_target_ = target; }

int GlRenderDevice::screen_width() const { return screen_target_ ? screen_target_->width() : screen_w_; }
int GlRenderDevice::screen_height() const { return screen_target_ ? screen_target_->height() : screen_h_; }

GLuint GlRenderDevice::compile(GLenum stage, const std::string& prelude, const std::string& body,
                               const std::string& shader_name) {
    const std::string header = dialect_ == Dialect::Es ? Shader::es_header : Shader::desktop_header;
    // The header comes first because GLSL wants #version ahead of all other code; the prelude
    // comes before the body so that its macros and functions are known there.
    const std::string text = header + prelude + body;
    const char* src = text.c_str();
    GLuint s = gl_.CreateShader(stage);
    gl_.ShaderSource(s, 1, &src, nullptr);
    gl_.CompileShader(s);
    GLint ok = 0;
    gl_.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        gl_.GetShaderInfoLog(s, sizeof log - 1, nullptr, log);
        error("shader " + shader_name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
              " does not compile: " + log);
        gl_.DeleteShader(s);
        return 0;
    }
    return s;
}

// Returns the program for a shader and variant, building it on first use. A failed build stays in
// the map with ok false, so its error is reported once instead of every frame, and callers have to
// test ok. The key is the shader's address: changing the bodies of a Shader after its first use
// has no effect on the program.
GlRenderDevice::Program& GlRenderDevice::program(const Shader& shader, bool instanced) {
    auto& programs = instanced ? instanced_programs_ : programs_;
    auto found = programs.find(&shader);
    if (found != programs.end()) return found->second;
    Program& p = programs[&shader];
    const std::string name = instanced ? shader.name + " (instanced)" : shader.name;
    GLuint vs = compile(GL_VERTEX_SHADER, vertex_prelude(shader, instanced), shader.vertex_body, name);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_prelude(shader, instanced), shader.fragment_body, name);
    if (!vs || !fs) {
        // One stage may have compiled although the other did not.
        if (vs) gl_.DeleteShader(vs);
        if (fs) gl_.DeleteShader(fs);
        return p;
    }
    p.id = gl_.CreateProgram();
    gl_.AttachShader(p.id, vs);
    gl_.AttachShader(p.id, fs);
    gl_.LinkProgram(p.id);
    // While attached, the shaders are only marked for deletion; they go when the program does.
    gl_.DeleteShader(vs);
    gl_.DeleteShader(fs);
    GLint ok = 0;
    gl_.GetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        gl_.GetProgramInfoLog(p.id, sizeof log - 1, nullptr, log);
        error("shader " + name + " does not link: " + log);
        return p;
    }
    p.ok = true;
    if (instanced) {
        // Cut to the same limit as in the preludes, so index k here means a_instance_k and
        // location 8 + k there.
        const std::size_t n =
            std::min<std::size_t>(shader.instance_properties.size(), kMaxInstanceProperties);
        p.instance_property_count = static_cast<int>(n);
        for (std::size_t k = 0; k < n; ++k) {
            p.instance_properties[k] = ShaderProperty::id(shader.instance_properties[k].name);
            p.instance_components[k] = shader.instance_properties[k].components;
        }
    }
    // Uniform1i below writes to the program in use.
    gl_.UseProgram(p.id);
    GLint count = 0;
    gl_.GetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
    int unit = 0;
    // Sorts the active uniforms into the device's own, kept as single locations for
    // set_pass_uniforms(), and the material's, kept as a list by property id for set_uniforms().
    // GL lists only uniforms that the linked program still uses.
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {0};
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        gl_.GetActiveUniform(p.id, static_cast<GLuint>(i), sizeof name - 1, &len, &size, &type, name);
        std::string n(name, static_cast<std::size_t>(len));
        GLint loc = gl_.GetUniformLocation(p.id, n.c_str());
        if (n == "u_model") p.model = loc;
        else if (n == "u_view_proj") p.view_proj = loc;
        else if (n == "u_normal_matrix") p.normal_matrix = loc;
        else if (n == "u_camera_position") p.camera_position = loc;
        else if (n == "u_camera_forward") p.camera_forward = loc;
        else if (n == "u_orthographic") p.orthographic = loc;
        else if (n == "u_light_direction") p.light_direction = loc;
        else if (n == "u_light_color") p.light_color = loc;
        else if (n == "u_ambient") p.ambient = loc;
        else if (n.find('[') == std::string::npos && loc >= 0) {
            // Arrays are reported with a bracket, as in name[0], and are left out, as are uniforms
            // without a location, such as members of a uniform block.
            Uniform u;
            u.property = ShaderProperty::id(n);
            u.location = loc;
            u.type = type;
            // Unset inputs: scale-and-offset vectors are identity, other vectors white.
            u.fallback = ends_with(n, "_ST") ? glm::vec4(1, 1, 0, 0) : glm::vec4(1.0f);
            // A scalar nobody sets is 0 rather than 1, so an unset _Gloss gives no highlight.
            if (type == GL_FLOAT) u.fallback = glm::vec4(0.0f);
            if (type == GL_SAMPLER_2D) {
                // Units are handed out in the order the samplers turn up. The number is stored in
                // the program itself, so it is sent once and set_uniforms() only has to bind
                // textures.
                u.unit = unit++;
                gl_.Uniform1i(loc, u.unit);
            }
            p.uniforms.push_back(u);
        }
    }
    return p;
}

std::size_t GlRenderDevice::buffer_count() const {
    std::size_t n = 0;
    for (const auto& [id, m] : meshes_) {
        // upload() names all four vertex buffers together, so a mesh with positions alone still
        // adds four, plus one for each sub-mesh.
        for (GLuint b : m.vbo) n += b != 0;
        for (const SubMesh& sm : m.submeshes) n += sm.ebo != 0;
    }
    return n;
}

// Lets a shader be compiled ahead of its first draw and tells whether that worked.
bool GlRenderDevice::prepare(const Shader& shader) {
    activate();
    return program(shader).ok;
}

// Brings the GPU copy up to date and returns it. Nothing is sent while the version matches;
// otherwise every vertex stream goes again, but the index buffers only when they are affected. The
// vertex array stays bound throughout, because it records the attribute set-up and the index
// buffer binding.
GlRenderDevice::GpuMesh* GlRenderDevice::upload(const Mesh& mesh) {
    GpuMesh& m = meshes_[mesh.resource_id()];
    if (!m.vao) {
        gl_.GenVertexArrays(1, &m.vao);
        gl_.GenBuffers(4, m.vbo);
    }
    if (m.version == mesh.version()) return &m;
    const std::size_t count = mesh.vertex_count();
    const GLenum usage = mesh.dynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    gl_.BindVertexArray(m.vao);
    auto stream = [&](int slot, const void* data, std::size_t elements, std::size_t bytes_per, GLint comps) {
        // A stream counts only with exactly one element per vertex. Four vertices with three
        // normals are treated as having no normals, and draw() supplies a constant instead.
        const bool present = elements == count && count > 0;
        m.present[slot] = present;
        if (!present) {
            gl_.DisableVertexAttribArray(static_cast<GLuint>(slot));
            return;
        }
        const std::size_t bytes = count * bytes_per;
        gl_.BindBuffer(GL_ARRAY_BUFFER, m.vbo[slot]);
        // An equal size is overwritten in place; any other size, smaller ones too, gets new
        // storage.
        if (bytes == m.capacity[slot]) {
            gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
        } else {
            gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, usage);
            m.capacity[slot] = bytes;
        }
        gl_.EnableVertexAttribArray(static_cast<GLuint>(slot));
        gl_.VertexAttribPointer(static_cast<GLuint>(slot), comps, GL_FLOAT, GL_FALSE, 0, nullptr);
    };
    stream(kPosition, mesh.positions().data(), mesh.positions().size(), sizeof(glm::vec3), 3);
    stream(kNormal, mesh.normals().data(), mesh.normals().size(), sizeof(glm::vec3), 3);
    // Colours are sent as raw memory and read as four floats each, so padding or another member in
    // Color would shift them.
    static_assert(sizeof(Color) == 4 * sizeof(float));
    stream(kColor, mesh.colors().data(), mesh.colors().size(), sizeof(Color), 4);
    stream(kUv, mesh.uv().data(), mesh.uv().size(), sizeof(glm::vec2), 2);

    // The vertex count matters as well, because the range check below depends on it: a mesh cut
    // from 100 vertices to 50 needs its unchanged triangles checked again.
    if (m.triangles_version != mesh.triangles_version() || m.vertex_count != count) {
        // The index buffers of surplus sub-meshes are deleted here, before resize() would forget
        // their names.
        while (m.submeshes.size() > static_cast<std::size_t>(mesh.submesh_count())) {
            gl_.DeleteBuffers(1, &m.submeshes.back().ebo);
            m.submeshes.pop_back();
        }
        m.submeshes.resize(static_cast<std::size_t>(mesh.submesh_count()));
        for (int s = 0; s < mesh.submesh_count(); ++s) {
            SubMesh& sm = m.submeshes[static_cast<std::size_t>(s)];
            if (!sm.ebo) gl_.GenBuffers(1, &sm.ebo);
            // Only whole triangles are drawn: with 7 indices the count below becomes 6.
            const auto& idx = mesh.triangles(s);
            gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, sm.ebo);
            const std::size_t bytes = idx.size() * sizeof(std::uint32_t);
            if (bytes == sm.capacity) {
                gl_.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), idx.data());
            } else {
                gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), idx.data(), GL_STATIC_DRAW);
                sm.capacity = bytes;
            }
            // Indices past the vertices would read outside the buffers: such sub-meshes are not drawn.
            sm.count = static_cast<GLsizei>(idx.size() - idx.size() % 3);
            if (!idx.empty() && *std::max_element(idx.begin(), idx.end()) >= count) {
                error("mesh " + mesh.name + " sub-mesh " + std::to_string(s) + " has indices past its " +
                      std::to_string(count) + " vertices");
                sm.count = 0;
            }
        }
        m.triangles_version = mesh.triangles_version();
        m.vertex_count = count;
    }
    gl_.BindVertexArray(0);
    m.version = mesh.version();
    return &m;
}

// Brings a texture's GPU copy up to date and works on whichever texture unit is active, so the
// caller selects the unit first. A render target is sampled through its colour texture, which
// target() creates if it does not exist yet.
GLuint GlRenderDevice::texture(const Texture& tex) {
    if (tex.resource_kind() == GpuResourceKind::RenderTarget) {
        GpuTarget* t = target(const_cast<RenderTarget&>(static_cast<const RenderTarget&>(tex)));
        if (!t) return white_;
        // target() binds nothing when the target already exists, so the binding is made here.
        gl_.BindTexture(GL_TEXTURE_2D, t->color);
        // Filter and wrap are stored in the GL texture, so they are sent only when they differ
        // from what was last sent.
        if (t->filter != gl_filter(tex.filter) || t->wrap != gl_wrap(tex.wrap)) {
            t->filter = gl_filter(tex.filter);
            t->wrap = gl_wrap(tex.wrap);
            gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t->filter);
            gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t->filter);
            gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, t->wrap);
            gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, t->wrap);
        }
        return t->color;
    }
    if (tex.resource_kind() != GpuResourceKind::Texture) return white_;
    auto* t2 = static_cast<const Texture2D*>(&tex);
    GpuTexture& g = textures_[tex.resource_id()];
    if (!g.id) gl_.GenTextures(1, &g.id);
    gl_.BindTexture(GL_TEXTURE_2D, g.id);
    if (g.version != t2->version()) {
        // An unchanged size keeps the storage and replaces only the pixels.
        if (g.width == t2->width() && g.height == t2->height()) {
            gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, g.width, g.height, GL_RGBA, GL_UNSIGNED_BYTE,
                              t2->pixels().data());
        } else {
            gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t2->width(), t2->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                           t2->pixels().data());
            g.width = t2->width();
            g.height = t2->height();
            // Zero equals none of the GL values used here, so the block below sends all the
            // parameters. A new texture needs them: the default minification filter expects
            // mipmaps, and only level 0 is filled.
            g.filter = g.wrap = 0;
        }
        g.version = t2->version();
    }
    if (g.filter != gl_filter(tex.filter) || g.wrap != gl_wrap(tex.wrap)) {
        g.filter = gl_filter(tex.filter);
        g.wrap = gl_wrap(tex.wrap);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, g.filter);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, g.filter);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, g.wrap);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, g.wrap);
    }
    return g.id;
}

// Returns the GPU side of a render target, creating it on first use and again when its size has
// changed, which loses the old contents. Null means that the framebuffer is incomplete. That
// result is kept for the size, so the error is reported once and later calls return null straight
// away.
GlRenderDevice::GpuTarget* GlRenderDevice::target(RenderTarget& rt) {
    GpuTarget& t = targets_[rt.resource_id()];
    if (t.fbo && t.width == rt.width() && t.height == rt.height()) return t.complete ? &t : nullptr;
    if (t.fbo) {
        gl_.DeleteFramebuffers(1, &t.fbo);
        gl_.DeleteTextures(1, &t.color);
        gl_.DeleteRenderbuffers(1, &t.depth);
        // Forgets the deleted names, so that a target without depth does not keep the old depth
        // buffer's.
        t = GpuTarget{};
    }
    // Creation may happen in the middle of a pass (a target sampled as a texture): keep the binding.
    GLint previous_fbo = 0, previous_viewport[4] = {0, 0, 1, 1};
    gl_.GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_fbo);
    gl_.GetIntegerv(GL_VIEWPORT, previous_viewport);
    t.width = rt.width();
    t.height = rt.height();
    gl_.GenTextures(1, &t.color);
    gl_.BindTexture(GL_TEXTURE_2D, t.color);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    t.filter = gl_filter(rt.filter);
    t.wrap = gl_wrap(rt.wrap);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t.filter);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t.filter);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, t.wrap);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, t.wrap);
    gl_.GenFramebuffers(1, &t.fbo);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (rt.has_depth()) {
        gl_.GenRenderbuffers(1, &t.depth);
        gl_.BindRenderbuffer(GL_RENDERBUFFER, t.depth);
        gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    t.complete = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!t.complete) {
        // The viewport has not been changed yet, so only the binding has to be put back.
        gl_.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_fbo));
        error("render target " + rt.name + " " + std::to_string(t.width) + "x" + std::to_string(t.height) +
              " is incomplete");
        return nullptr;
    }
    // A new target starts transparent black, never with stale memory.
    gl_.Viewport(0, 0, t.width, t.height);
    // Clearing obeys the write masks, which the last draw may have turned off.
    gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl_.DepthMask(GL_TRUE);
    gl_.ClearColor(0, 0, 0, 0);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_fbo));
    gl_.Viewport(previous_viewport[0], previous_viewport[1], previous_viewport[2], previous_viewport[3]);
    return &t;
}

// Null stands for the screen, which is itself a render target when one is set and the plain
// framebuffer otherwise. The viewport is set to the full size, and width and height hand that size
// back.
void GlRenderDevice::bind_framebuffer(RenderTarget* rt, int& width, int& height) {
    if (!rt) rt = screen_target_;
    if (rt) {
        GpuTarget* t = target(*rt);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, t ? t->fbo : 0);
        width = rt->width();
        height = rt->height();
    } else {
        gl_.BindFramebuffer(GL_FRAMEBUFFER, screen_fbo_);
        width = screen_w_;
        height = screen_h_;
    }
    gl_.Viewport(0, 0, width, height);
}

// Activates the context for the whole frame, since begin_pass(), clear() and draw() do not do so
// themselves. Resetting instance_fresh_ makes the first instanced draw of the frame ask for new
// storage.
void GlRenderDevice::begin_frame() {
    activate();
    instance_fresh_ = false;
}

void GlRenderDevice::begin_pass(const PassState& pass) {
    // Kept as a copy: each draw() until the next begin_pass() takes its camera and light values
    // from it.
    pass_ = pass;
    int w = 0, h = 0;
    bind_framebuffer(pass.target, w, h);
}

void GlRenderDevice::clear(bool color, const Color& c, bool depth) {
    GLbitfield bits = 0;
    if (color) {
        gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl_.ClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        // Without this, a preceding shader with depth_write off would turn the depth clear into a
        // no-op. The colour mask above is set for the same reason.
        gl_.DepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (bits) gl_.Clear(bits);
}

void GlRenderDevice::apply_state(const Shader& s) {
    if (s.depth_test) {
        gl_.Enable(GL_DEPTH_TEST);
        // Equal depth passes, so of two surfaces at the same depth the one drawn later covers the
        // other.
        gl_.DepthFunc(GL_LEQUAL);
    } else {
        gl_.Disable(GL_DEPTH_TEST);
    }
    // This matters only with the depth test on; GL writes no depth while the test is disabled.
    gl_.DepthMask(s.depth_write ? GL_TRUE : GL_FALSE);
    switch (s.blend) {
    case BlendMode::Opaque: gl_.Disable(GL_BLEND); break;
    case BlendMode::Alpha:
        gl_.Enable(GL_BLEND);
        // A source alpha of 0.25 gives a quarter of the new colour plus three quarters of what is
        // there.
        gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        gl_.Enable(GL_BLEND);
        // What is there is kept in full and the source is added, scaled by its alpha, so the
        // result can only get brighter.
        gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
    }
    if (s.cull == CullMode::Off) {
        gl_.Disable(GL_CULL_FACE);
    } else {
        gl_.Enable(GL_CULL_FACE);
        gl_.CullFace(s.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
}

void GlRenderDevice::set_pass_uniforms(const Program& p, const glm::mat4& model) {
    const glm::mat4 view_proj = pass_.projection * pass_.view;
    // The inverse transpose keeps normals at right angles to a surface under uneven scale: where
    // the model doubles x, the normal's x is halved. Lengths change with it.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    // Location -1 is GL's answer for a uniform that the program lacks; such values are skipped.
    if (p.model >= 0) gl_.UniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(model));
    if (p.view_proj >= 0) gl_.UniformMatrix4fv(p.view_proj, 1, GL_FALSE, glm::value_ptr(view_proj));
    if (p.normal_matrix >= 0) gl_.UniformMatrix3fv(p.normal_matrix, 1, GL_FALSE, glm::value_ptr(normal));
    if (p.camera_position >= 0)
        gl_.Uniform3f(p.camera_position, pass_.camera_position.x, pass_.camera_position.y, pass_.camera_position.z);
    if (p.camera_forward >= 0)
        gl_.Uniform3f(p.camera_forward, pass_.camera_forward.x, pass_.camera_forward.y, pass_.camera_forward.z);
    if (p.orthographic >= 0) gl_.Uniform1f(p.orthographic, pass_.orthographic ? 1.0f : 0.0f);
    if (p.light_direction >= 0)
        gl_.Uniform3f(p.light_direction, pass_.light_direction.x, pass_.light_direction.y, pass_.light_direction.z);
    if (p.light_color >= 0)
        gl_.Uniform4f(p.light_color, pass_.light_color.r, pass_.light_color.g, pass_.light_color.b, pass_.light_color.a);
    if (p.ambient >= 0) gl_.Uniform4f(p.ambient, pass_.ambient.r, pass_.ambient.g, pass_.ambient.b, pass_.ambient.a);
}

// Looks each uniform up in the block first, then in the material, and otherwise takes the
// fallback, so a block overrides a shared material for one draw. Each listed uniform is written
// every time: GL keeps uniform values in the program, and a skipped one would show what the
// previous material set.
void GlRenderDevice::set_uniforms(const Program& p, const Material* material, const MaterialPropertyBlock* block,
                                  const Texture* main_tex) {
    for (const Uniform& u : p.uniforms) {
        const MaterialProperties::Entry* e = block ? block->find(u.property) : nullptr;
        if (!e && material) e = material->properties().find(u.property);
        if (u.type == GL_SAMPLER_2D) {
            // main_tex, which blit() passes, wins over any entry for _MainTex; other samplers do
            // not see it. An entry that is not a texture counts as unset and gives white.
            const Texture* t = u.property == main_tex_id_ && main_tex ? main_tex
                               : e && e->type == MaterialProperties::Type::Texture ? e->texture
                                                                                  : nullptr;
            gl_.ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
            if (t) texture(*t);
            else gl_.BindTexture(GL_TEXTURE_2D, white_);
            continue;
        }
        glm::vec4 v = u.fallback;
        // A texture stored under the name of a number or vector is ignored, and the fallback
        // stays.
        if (e && e->type != MaterialProperties::Type::Texture) v = e->value;
        set_uniform(u, v);
    }
    // Back to unit 0 for code that binds textures without choosing a unit, as the creation of a
    // target does.
    gl_.ActiveTexture(GL_TEXTURE0);
}

void GlRenderDevice::set_uniform(const Uniform& u, const glm::vec4& v) {
    switch (u.type) {
    case GL_FLOAT: gl_.Uniform1f(u.location, v.x); break;
    case GL_FLOAT_VEC2: gl_.Uniform2f(u.location, v.x, v.y); break;
    case GL_FLOAT_VEC3: gl_.Uniform3f(u.location, v.x, v.y, v.z); break;
    case GL_FLOAT_VEC4: gl_.Uniform4f(u.location, v.x, v.y, v.z, v.w); break;
    case GL_INT:
    // The fraction is cut off: 2.9 becomes 2.
    case GL_BOOL: gl_.Uniform1i(u.location, static_cast<GLint>(v.x)); break;
    default: break;
    }
}

// Draws one item into the framebuffer that begin_pass() bound, with the values it stored in pass_.
// An item that cannot be drawn is passed over without an error of its own: one with no mesh,
// material or shader, a sub-mesh out of range, no positions or no triangles, or a program that
// failed to build.
void GlRenderDevice::draw(const DrawItem& item) {
    if (!item.mesh || !item.material || !item.material->shader()) return;
    if (item.instanced() && !item.instance_models) return;
    const Shader& shader = *item.material->shader();
    // Decides between three paths: a plain draw, one instanced draw when the shader supports it,
    // or else a loop over the instances with the plain program.
    const bool instanced = item.instanced() && shader.instancing;
    Program& p = program(shader, instanced);
    if (!p.ok) return;
    GpuMesh* m = upload(*item.mesh);
    if (!m || item.submesh < 0 || item.submesh >= static_cast<int>(m->submeshes.size()) || !m->present[kPosition])
        return;
    const SubMesh& sm = m->submeshes[static_cast<std::size_t>(item.submesh)];
    if (sm.count == 0) return;
    gl_.UseProgram(p.id);
    apply_state(shader);
    set_pass_uniforms(p, item.model);
    set_uniforms(p, item.material, item.properties, nullptr);
    gl_.BindVertexArray(m->vao);
    // Streams the mesh lacks read constants: facing the viewer, white, at the texture origin.
    if (!m->present[kNormal]) gl_.VertexAttrib4f(kNormal, 0, 0, -1, 0);
    // Such constants belong to the context and not to the vertex array, so another mesh's draw may
    // have changed them and they are set again each time.
    if (!m->present[kColor]) gl_.VertexAttrib4f(kColor, 1, 1, 1, 1);
    if (!m->present[kUv]) gl_.VertexAttrib4f(kUv, 0, 0, 0, 1);
    // The vertex array still holds whichever index buffer was bound last, which may be another
    // sub-mesh's.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, sm.ebo);
    if (instanced) draw_instanced(item, p, sm);
    else if (item.instanced()) draw_instances_one_by_one(item, p, sm);
    else gl_.DrawElements(GL_TRIANGLES, sm.count, GL_UNSIGNED_INT, nullptr);
    gl_.BindVertexArray(0);
}

// Puts the draw's instance data into the shared buffer as one block: n model matrices, then n rows
// of property values, then n normal matrices. 100 instances with one property take 6400 + 1600 +
// 3600 = 11600 bytes. Draws within a frame append their blocks one after another, and the
// attributes are pointed at this block's offsets before the single draw call.
void GlRenderDevice::draw_instanced(const DrawItem& item, const Program& p, const SubMesh& sm) {
    const std::size_t n = static_cast<std::size_t>(item.instance_count);
    const std::size_t stride = static_cast<std::size_t>(item.instance_property_count);
    const std::size_t model_bytes = n * sizeof(glm::mat4);
    const std::size_t value_bytes = item.instance_values ? n * stride * sizeof(glm::vec4) : 0;
    // Rounded up to a multiple of 16, so the next block starts on a 16-byte boundary too: the 36
    // bytes of one normal matrix take 48.
    const std::size_t normal_bytes = (n * sizeof(glm::mat3) + 15) / 16 * 16;
    const std::size_t bytes = model_bytes + value_bytes + normal_bytes;
    // Normal matrices once per instance here, rather than once per vertex on the GPU.
    if (instance_normals_.size() < n) instance_normals_.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        instance_normals_[i] = glm::transpose(glm::inverse(glm::mat3(item.instance_models[i])));
    gl_.BindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
    // With blocks of 11600 bytes, a store of 65536 holds five, or 58000 bytes. The sixth would
    // reach 69600, so the capacity doubles to 131072 and filling starts again at 0.
    if (!instance_fresh_ || instance_used_ + bytes > instance_capacity_) {
        // A new store: the draws already submitted keep reading the old one.
        if (instance_used_ + bytes > instance_capacity_)
            instance_capacity_ = std::max({instance_capacity_ * 2, bytes, std::size_t{64 * 1024}});
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_capacity_), nullptr, GL_STREAM_DRAW);
        instance_used_ = 0;
        instance_fresh_ = true;
    }
    const std::size_t models_at = instance_used_, values_at = instance_used_ + model_bytes;
    const std::size_t normals_at = values_at + value_bytes;
    gl_.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(models_at), static_cast<GLsizeiptr>(model_bytes),
                      item.instance_models);
    if (value_bytes)
        gl_.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(values_at),
                          static_cast<GLsizeiptr>(value_bytes), item.instance_values);
    // Sends the true length; the padding counted in normal_bytes is left unwritten.
    gl_.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(normals_at),
                      static_cast<GLsizeiptr>(n * sizeof(glm::mat3)), instance_normals_.data());
    instance_used_ += bytes;

    // While a buffer is bound, GL takes the pointer argument as a byte offset into it.
    auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    for (GLuint c = 0; c < 4; ++c) {
        gl_.EnableVertexAttribArray(kInstanceModel + c);
        // A matrix attribute takes up one location per column; column c starts 16 * c bytes into
        // each 64-byte matrix.
        gl_.VertexAttribPointer(kInstanceModel + c, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                                at(models_at + c * sizeof(glm::vec4)));
        // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
        gl_.VertexAttribDivisor(kInstanceModel + c, 1);
    }
    for (GLuint c = 0; c < 3; ++c) {
        gl_.EnableVertexAttribArray(kInstanceNormal + c);
        gl_.VertexAttribPointer(kInstanceNormal + c, 3, GL_FLOAT, GL_FALSE, sizeof(glm::mat3),
                                at(normals_at + c * sizeof(glm::vec3)));
        gl_.VertexAttribDivisor(kInstanceNormal + c, 1);
    }
    // Pairs the shader's properties with the item's by id, since the two lists may differ in order
    // and length. Values lie in rows, one row per instance, so instance i reads from values_at +
    // (i * stride + slot) * 16.
    for (int k = 0; k < p.instance_property_count; ++k) {
        const GLuint location = kInstanceProperty + static_cast<GLuint>(k);
        int slot = -1;
        for (int j = 0; j < item.instance_property_count && value_bytes; ++j)
            if (item.instance_properties[j] == p.instance_properties[k]) slot = j;
        if (slot >= 0) {
            gl_.EnableVertexAttribArray(location);
            const GLsizei bytes_per_instance = static_cast<GLsizei>(stride * sizeof(glm::vec4));
            gl_.VertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, bytes_per_instance,
                                    at(values_at + static_cast<std::size_t>(slot) * sizeof(glm::vec4)));
            gl_.VertexAttribDivisor(location, 1);
            continue;
        }
        // Not given per instance: the block's or material's value, as the uniform would have it.
        const int id = p.instance_properties[k];
        const MaterialProperties::Entry* e = item.properties ? item.properties->find(id) : nullptr;
        if (!e) e = item.material->properties().find(id);
        glm::vec4 v = p.instance_components[k] == 1 ? glm::vec4(0.0f) : glm::vec4(1.0f);
        if (e && e->type != MaterialProperties::Type::Texture) v = e->value;
        // With the array disabled, every instance reads the constant set on the next line.
        gl_.DisableVertexAttribArray(location);
        gl_.VertexAttrib4f(location, v.x, v.y, v.z, v.w);
    }
    gl_.DrawElementsInstanced(GL_TRIANGLES, sm.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(n));
    // The set-up above was recorded in the mesh's own vertex array, so it is undone here;
    // otherwise a later plain draw of the mesh would still have these arrays enabled. With two
    // properties end is 10, and locations 10 and 11, which were not touched, are skipped.
    const GLuint end = kInstanceProperty + static_cast<GLuint>(p.instance_property_count);
    for (GLuint l = kInstanceModel; l < kInstanceNormal + 3; ++l) {
        if (l >= end && l < kInstanceNormal) continue;
        gl_.VertexAttribDivisor(l, 0);
        gl_.DisableVertexAttribArray(l);
    }
}

// A shader without an instanced variant: a plain draw per instance, its values set as uniforms.
void GlRenderDevice::draw_instances_one_by_one(const DrawItem& item, const Program& p, const SubMesh& sm) {
    const int stride = item.instance_property_count;
    for (int i = 0; i < item.instance_count; ++i) {
        // Replaces the item's model matrix, sent by draw(), with this instance's and derives its
        // normal matrix.
        set_pass_uniforms(p, item.instance_models[i]);
        // A property that the program has no uniform for is dropped. Values of the last instance
        // do not carry over to other draws, because set_uniforms() writes each listed uniform
        // again.
        for (int k = 0; k < stride && item.instance_values; ++k)
            for (const Uniform& u : p.uniforms)
                if (u.property == item.instance_properties[k] && u.type != GL_SAMPLER_2D)
                    set_uniform(u, item.instance_values[static_cast<std::size_t>(i) * stride + k]);
        gl_.DrawElements(GL_TRIANGLES, sm.count, GL_UNSIGNED_INT, nullptr);
    }
}

// Draws source across the whole destination, or the screen when that is null, using the built-in
// copy unless the given material has a shader. The destination stays bound afterwards while pass_
// is unchanged, so drawing on in an interrupted pass needs a new begin_pass().
void GlRenderDevice::blit(const RenderTarget& source, RenderTarget* destination, const Material* material) {
    activate();
    const Material* mat = material && material->shader() ? material : blit_material_.get();
    if (!mat->shader()) return;
    Program& p = program(*mat->shader());
    if (!p.ok) return;
    // Creates the source if needed, and gives up before the destination is touched when it is
    // incomplete.
    if (!target(const_cast<RenderTarget&>(source))) return;
    int w = 0, h = 0;
    bind_framebuffer(destination, w, h);
    gl_.UseProgram(p.id);
    apply_state(*mat->shader());
    // Overrides what the material's shader asked for: the copy has to cover every pixel whatever
    // depth is stored.
    gl_.Disable(GL_DEPTH_TEST);
    // A material that reads camera or light uniforms gets those of the last begin_pass().
    set_pass_uniforms(p, glm::mat4(1.0f));
    set_uniforms(p, mat, nullptr, &source);
    gl_.BindVertexArray(blit_vao_);
    gl_.DrawArrays(GL_TRIANGLES, 0, 3);
    gl_.BindVertexArray(0);
}

// Counts what the maps hold, leaving out the device's own white texture, blit buffer and instance
// buffer. Programs that failed to build are included, since they stay in their maps.
GlRenderDevice::Objects GlRenderDevice::objects() const {
    Objects o;
    o.meshes = meshes_.size();
    for (const auto& [id, m] : meshes_) {
        for (GLuint b : m.vbo) o.buffers += b != 0;
        for (const SubMesh& s : m.submeshes) o.buffers += s.ebo != 0;
    }
    o.textures = textures_.size();
    o.targets = targets_.size();
    o.programs = programs_.size() + instanced_programs_.size();
    return o;
}

void GlRenderDevice::end_frame() {
#if !defined(__EMSCRIPTEN__)
    // One frame in flight: this frame is submitted, then the previous one is waited for. Without a
    // window's buffer swap nothing else submits, and the driver would keep every frame queued.
    // (WebGL allows no blocking wait; the browser submits and paces frames itself.)
    GLsync done = gl_.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    gl_.Flush();
    if (frame_fence_) {
        // The timeout is in nanoseconds, so each try waits up to a second. Only a timeout repeats
        // the wait; a failed wait ends the loop as well.
        while (gl_.ClientWaitSync(frame_fence_, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000) == GL_TIMEOUT_EXPIRED) {
        }
        gl_.DeleteSync(frame_fence_);
    }
    frame_fence_ = done;
#endif
    // GetError hands out one recorded error per call, so it is called until none is left. The
    // limit of 8 ends the loop even if errors keep coming, as they can after the context is lost.
    for (int i = 0; i < 8; ++i) {
        GLenum e = gl_.GetError();
        if (e == GL_NO_ERROR) break;
        error("OpenGL error " + std::to_string(e));
    }
}

// Copies the target's contents into rt.pixels(), four bytes per pixel with the bottom row first,
// after waiting for the GPU to finish drawing them. A target not used before is created here and
// reads as transparent black. Its framebuffer stays bound afterwards.
bool GlRenderDevice::read_pixels(RenderTarget& rt) {
    activate();
    GpuTarget* t = target(rt);
    if (!t) return false;
    gl_.BindFramebuffer(GL_FRAMEBUFFER, t->fbo);
    // The cast comes first so that the product is not computed in int. 640 x 480 needs 1228800
    // bytes.
    rt.pixels().resize(static_cast<std::size_t>(t->width) * t->height * 4);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, rt.pixels().data());
    return true;
}

// A screen target is read through read_pixels(), so its own pixels are refreshed too and then
// copied; the plain framebuffer is read straight into rgba. When the result is false, rgba is left
// as it was.
bool GlRenderDevice::read_screen(std::vector<std::uint8_t>& rgba) {
    activate();
    if (screen_target_) {
        if (!read_pixels(*screen_target_)) return false;
        rgba = screen_target_->pixels();
        return true;
    }
    gl_.BindFramebuffer(GL_FRAMEBUFFER, screen_fbo_);
    rgba.resize(static_cast<std::size_t>(screen_w_) * screen_h_ * 4);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, screen_w_, screen_h_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return true;
}

// Arrives through the listener registered in the constructor and may come outside a frame, so the
// context is activated before anything is deleted. An id that is not in its map has no GPU copy
// here, and nothing is done.
void GlRenderDevice::on_resource_released(GpuResourceKind kind, std::uint64_t id) {
    switch (kind) {
    case GpuResourceKind::Mesh: {
        auto it = meshes_.find(id);
        if (it == meshes_.end()) return;
        activate();
        gl_.DeleteVertexArrays(1, &it->second.vao);
        gl_.DeleteBuffers(4, it->second.vbo);
        for (auto& s : it->second.submeshes) gl_.DeleteBuffers(1, &s.ebo);
        meshes_.erase(it);
        break;
    }
    case GpuResourceKind::Texture: {
        auto it = textures_.find(id);
        if (it == textures_.end()) return;
        activate();
        gl_.DeleteTextures(1, &it->second.id);
        textures_.erase(it);
        break;
    }
    case GpuResourceKind::RenderTarget: {
        auto it = targets_.find(id);
        if (it == targets_.end()) return;
        activate();
        gl_.DeleteFramebuffers(1, &it->second.fbo);
        gl_.DeleteTextures(1, &it->second.color);
        gl_.DeleteRenderbuffers(1, &it->second.depth);
        targets_.erase(it);
        break;
    }
    }
}

} // namespace engine
