/*
 * Simulates a pool of particles on the CPU and draws them as one mesh of camera-facing quads. Each
 * frame, update ages, moves and emits particles in world space, then late_update writes four
 * vertices per live particle and draws the mesh. Live particles are packed at the front of the
 * pool, so live_ alone separates used entries from free ones. Pool, vertex arrays and index list
 * share one capacity, which follows max_particles when the emitter is created or played.
 */
#include "engine/particles/particle_emitter.h"

#include "engine/render/graphics.h"
#include "engine/render/shader_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The quad's corner comes in uv (0..1), the particle's diameter in the normal's x. The camera's
// right and up are the first two rows of the view-projection (scaled by the projection).
constexpr const char* kParticleVertex = R"(
out vec4 v_color;
out vec2 v_corner;
void main() {
    v_color = a_color;
    v_corner = a_uv * 2.0 - 1.0;
    vec3 right = normalize(vec3(u_view_proj[0][0], u_view_proj[1][0], u_view_proj[2][0]));
    vec3 up = normalize(vec3(u_view_proj[0][1], u_view_proj[1][1], u_view_proj[2][1]));
    vec3 center = (u_model * vec4(a_position, 1.0)).xyz;
    vec3 world = center + (right * v_corner.x + up * v_corner.y) * (0.5 * a_normal.x);
    gl_Position = u_view_proj * vec4(world, 1.0);
}
)";

// A round spot with a bright core fading smoothly to nothing at the rim (anti-aliased by the
// falloff itself).
constexpr const char* kParticleFragment = R"(
uniform vec4 _Color;
in vec4 v_color;
in vec2 v_corner;
layout(location = 0) out vec4 o_color;
void main() {
    float r = length(v_corner);
    float edge = clamp(1.0 - r, 0.0, 1.0);
    float alpha = edge * edge * (3.0 - 2.0 * edge);
    vec4 c = v_color * _Color;
    o_color = vec4(c.rgb * (1.0 + 0.35 * alpha), c.a * alpha);
}
)";

// A 32-bit xorshift. The state must not be zero, since zero maps to itself; allocate_pool sees to
// that.
std::uint32_t next_random(std::uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}
// Uses the top 24 bits, which a float holds exactly, so the result lies in [0, 1) and never rounds
// up to 1.
float uniform01(std::uint32_t& s) {
    return (next_random(s) >> 8) * (1.0f / 16777216.0f);
}

constexpr float kPi = 3.14159265358979f;

} // namespace

// Keys must be in order of time. Outside them the nearest end key holds; between two, the size is
// linear: keys (0, 1) and (0.5, 3) give 2 at life 0.25. Two keys at one time make a step, with the
// earlier one still used at that exact time.
float ParticleEmitterSettings::size_at(float life) const {
    if (size_over_life.empty())
        return 0.0f;
    if (life <= size_over_life.front().time)
        return size_over_life.front().size;
    for (std::size_t k = 1; k < size_over_life.size(); ++k) {
        const SizeKey& a = size_over_life[k - 1];
        const SizeKey& b = size_over_life[k];
        if (life <= b.time) {
            const float span = b.time - a.time;
            return span > 0.0f ? a.size + (b.size - a.size) * (life - a.time) / span : b.size;
        }
    }
    return size_over_life.back().size;
}

// Follows the same rules as size_at, but no keys give white, which leaves the material's colour
// unchanged, where no size keys give size 0 and nothing to see.
Color ParticleEmitterSettings::color_at(float life) const {
    if (color_over_life.empty())
        return Color::white();
    if (life <= color_over_life.front().time)
        return color_over_life.front().color;
    for (std::size_t k = 1; k < color_over_life.size(); ++k) {
        const ColorKey& a = color_over_life[k - 1];
        const ColorKey& b = color_over_life[k];
        if (life <= b.time) {
            const float span = b.time - a.time;
            return span > 0.0f ? Color::lerp(a.color, b.color, (life - a.time) / span) : b.color;
        }
    }
    return color_over_life.back().color;
}

const Shader* ParticleEmitter::particle_shader() {
    // The local static registers the shader on the first call, and later calls return the same
    // one.
    static const Shader* shader = ShaderRegistry::add(
        ShaderRegistry::transparent(ShaderRegistry::unlit(kShaderName, kParticleVertex, kParticleFragment)));
    return shader;
}

namespace {
// Known by name from startup, for materials that load before the first use.
const Shader* const registered = ParticleEmitter::particle_shader();
} // namespace

void ParticleEmitter::on_create() {
    own_material_ = std::make_unique<Material>(particle_shader());
    own_material_->name = "Particles";
    mesh_.name = "Particles";
    mesh_.mark_dynamic();
    allocate_pool();
}

void ParticleEmitter::allocate_pool() {
    // Playing again with the same seed continues the random sequence; only a changed seed restarts
    // it.
    if (!seeded_ || seeded_with_ != settings.seed) {
        random_state_ = (settings.seed * 2654435761u) ^ 0x5BD1E995u;
        if (random_state_ == 0)
            random_state_ = 1;
        seeded_with_ = settings.seed;
        seeded_ = true;
    }
    const int capacity = std::max(settings.max_particles, 1);
    if (static_cast<int>(particles_.size()) == capacity)
        return;
    particles_.resize(static_cast<std::size_t>(capacity));
    // Live particles survive a change of capacity as far as they fit; those beyond it are dropped.
    live_ = std::min(live_, capacity);
    const std::size_t vertices = static_cast<std::size_t>(capacity) * 4;
    positions_.assign(vertices, glm::vec3(0.0f));
    normals_.assign(vertices, glm::vec3(0.0f));
    colors_.assign(vertices, Color::clear());
    std::vector<glm::vec2> uv(vertices);
    indices_.resize(static_cast<std::size_t>(capacity) * 6);
    for (int p = 0; p < capacity; ++p) {
        const std::uint32_t v = static_cast<std::uint32_t>(p) * 4;
        // Corners run around the quad and form two triangles that share a diagonal: particle 1
        // owns vertices 4 to 7 and indices 4, 5, 6, 4, 6, 7. Neither uv nor index values depend on
        // the simulation, so build_mesh leaves them alone.
        uv[v] = {0, 0}, uv[v + 1] = {0, 1}, uv[v + 2] = {1, 1}, uv[v + 3] = {1, 0};
        const std::uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
        std::copy(quad, quad + 6, indices_.begin() + static_cast<std::ptrdiff_t>(p) * 6);
    }
    mesh_.set_positions(positions_);
    mesh_.set_uv(uv);
    mesh_.set_normals(normals_);
    mesh_.set_colors(colors_);
    // The full index list once, so the mesh keeps room for every quad.
    mesh_.set_triangles(indices_);
}

// The pool is brought up to date even while emitting, but the burst comes only when emission
// switches on.
void ParticleEmitter::play() {
    allocate_pool();
    if (emitting_)
        return;
    emitting_ = true;
    emit_debt_ = 0.0f;
    if (settings.burst > 0)
        emit(settings.burst, 0.0f);
}

// Ends emission only; live particles fly on until their lifetime is over.
void ParticleEmitter::stop() {
    emitting_ = false;
}

// Emission, if on, continues into the emptied pool.
void ParticleEmitter::clear() {
    live_ = 0;
}

void ParticleEmitter::start() {
    if (play_on_start)
        play();
}

void ParticleEmitter::update() {
    simulate(scene().time().delta_time);
}

void ParticleEmitter::simulate(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0.0f))
        return;
    const glm::vec3 gravity(0.0f, -kGravity * settings.gravity_modifier, 0.0f);
    for (int i = 0; i < live_;) {
        Particle& p = particles_[static_cast<std::size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = particles_[static_cast<std::size_t>(--live_)]; // the last live one takes its place
            // i stays put because the particle moved into this place has not been stepped yet.
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    // Comes after the loop so that new particles are not stepped twice: emit moves them through
    // their own part of the step.
    if (emitting_ && settings.rate > 0.0f) {
        // The fraction carries over, so low rates still emit: rate 10 with steps of 0.25 gives
        // 2.5, emits 2 and keeps 0.5, then emits 3.
        emit_debt_ += settings.rate * dt;
        const int n = static_cast<int>(emit_debt_);
        emit_debt_ -= static_cast<float>(n);
        emit(n, dt);
    }
}

// Particles start in world space, so moving the emitter later does not drag them along. Uses the
// pool as it stands and drops whatever does not fit.
void ParticleEmitter::emit(int count, float dt) {
    const Transform& t = transform();
    const glm::mat4 to_world = t.local_to_world();
    const glm::quat rotation = t.rotation();
    // The angle is measured from the axis: 0 sends everything along +z, 180 covers the whole
    // sphere.
    const float cos_max = std::cos(glm::radians(std::clamp(settings.cone_angle, 0.0f, 180.0f)));
    const glm::vec3 gravity(0.0f, -kGravity * settings.gravity_modifier, 0.0f);
    for (int k = 0; k < count; ++k) {
        if (live_ >= static_cast<int>(particles_.size()))
            return; // the pool is full
        Particle& p = particles_[static_cast<std::size_t>(live_++)];
        // A point of the disc, uniform over its area.
        const float r = settings.shape_radius * std::sqrt(uniform01(random_state_));
        const float a = 2.0f * kPi * uniform01(random_state_);
        p.position = glm::vec3(to_world * glm::vec4(r * std::cos(a), r * std::sin(a), 0.0f, 1.0f));
        // A direction uniform over the cone's solid angle around +z.
        const float cz = 1.0f - uniform01(random_state_) * (1.0f - cos_max);
        // Rounding could take the difference just below zero, where sqrt gives NaN.
        const float sz = std::sqrt(std::max(0.0f, 1.0f - cz * cz));
        const float b = 2.0f * kPi * uniform01(random_state_);
        const glm::vec3 dir = rotation * glm::vec3(sz * std::cos(b), sz * std::sin(b), cz);
        const float speed = settings.start_speed_min +
                            (settings.start_speed_max - settings.start_speed_min) * uniform01(random_state_);
        p.velocity = dir * speed;
        // The floor keeps the lifetime above zero, since build_mesh divides by it. Jitter only
        // shortens: lifetime 2 with jitter 0.5 gives between 1 and 2.
        p.lifetime =
            std::max(settings.lifetime * (1.0f - settings.lifetime_jitter * uniform01(random_state_)), 1e-4f);
        // Spread over the step as if emitted at even times within it.
        const float early = dt * (static_cast<float>(count - k) - 0.5f) / static_cast<float>(count);
        // Four particles in one step start at 0.875, 0.625, 0.375 and 0.125 of dt. A burst passes
        // dt 0, so all start at age 0.
        p.age = early;
        p.velocity += gravity * early;
        p.position += p.velocity * early;
        ++emitted_total_;
        // One that would have died within this step gives its place back, but still counts in the
        // total.
        if (p.age >= p.lifetime)
            --live_;
    }
}

void ParticleEmitter::build_mesh() {
    for (int i = 0; i < live_; ++i) {
        const Particle& p = particles_[static_cast<std::size_t>(i)];
        const float life = p.age / p.lifetime;
        const float size = settings.size_at(life);
        const Color color = settings.color_at(life);
        const std::size_t v = static_cast<std::size_t>(i) * 4;
        for (std::size_t c = 0; c < 4; ++c) {
            // All four corners get the centre; the vertex shader spreads them by uv and size.
            positions_[v + c] = p.position;
            normals_[v + c] = glm::vec3(size, 0.0f, 0.0f);
            colors_[v + c] = color;
        }
    }
    mesh_.set_positions(positions_);
    mesh_.set_normals(normals_);
    mesh_.set_colors(colors_);
    // The vertex arrays go over whole, stale entries included; the index count limits the drawing
    // to live quads, so 3 particles use the first 18 indices.
    mesh_.set_triangles(std::span<const std::uint32_t>(indices_.data(), static_cast<std::size_t>(live_) * 6));
}

void ParticleEmitter::late_update() {
    if (live_ == 0)
        return;
    build_mesh();
    // Identity matrix, because the positions are already in world space.
    Graphics::draw_mesh(mesh_, glm::mat4(1.0f), material(), scene_object().layer());
}

} // namespace engine
