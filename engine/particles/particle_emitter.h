#pragma once
// A CPU particle emitter with a cone shape: particles leave a disc of `shape_radius` around the
// object, in directions within `cone_angle` of its +z axis, and live in world space (moving the
// emitter leaves emitted particles where they are). Play starts emission (and fires the burst);
// stop ends emission while live particles finish their lives; is_playing holds until the last
// one has died. Each frame the live particles are drawn as camera-facing soft round quads in
// one mesh and one draw through Graphics, on the object's layer.
//
// The pool is allocated when the emitter is created or when max_particles changes at play;
// frames allocate nothing. Randomness comes from the emitter's own generator (seeded by
// `seed`), never from the shared one.
#include "engine/core/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <vector>

namespace engine {

struct ParticleEmitterSettings {
    struct SizeKey {
        float time; // 0..1 of the particle's life
        float size; // diameter, world units
    };
    struct ColorKey {
        float time;
        Color color;
    };

    float shape_radius = 0.25f;
    float cone_angle = 25.0f;     // degrees between the axis and the widest direction
    float rate = 30.0f;           // particles per second while emitting
    int burst = 0;                // emitted at once by play()
    float lifetime = 1.0f;        // seconds
    float lifetime_jitter = 0.0f; // 0..1: lives are shortened by up to this fraction
    float start_speed_min = 1.0f, start_speed_max = 2.0f;
    float gravity_modifier = 0.0f; // times the world's gravity (9.81 down)
    std::vector<SizeKey> size_over_life{{0.0f, 0.2f}, {1.0f, 0.05f}};
    std::vector<ColorKey> color_over_life{{0.0f, Color(1, 1, 1, 1)}, {1.0f, Color(1, 1, 1, 0)}};
    int max_particles = 256;
    std::uint32_t seed = 1;

    float size_at(float life) const;
    Color color_at(float life) const;
};

class ParticleEmitter : public Component {
public:
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    static constexpr float kGravity = 9.81f;
    static constexpr const char* kShaderName = "Plumbix/Particle";

    ParticleEmitterSettings settings;
    bool play_on_start = false;

    void play();
    void stop();  // emission ends; live particles finish
    void clear(); // every particle dies now
    bool is_playing() const { return emitting_ || live_ > 0; }
    bool is_emitting() const { return emitting_; }

    // Advances by dt seconds: ages, moves and retires particles, then emits. Called every frame
    // with the frame's duration.
    void simulate(float dt);

    int particle_count() const { return live_; }
    std::span<const Particle> particles() const {
        return {particles_.data(), static_cast<std::size_t>(live_)};
    }
    std::uint64_t emitted_total() const { return emitted_total_; }

    // The material the quads are drawn with (the emitter's own unless replaced; not owned).
    void set_material(const Material* material) { shared_material_ = material; }
    const Material& material() const { return shared_material_ ? *shared_material_ : *own_material_; }
    Material& own_material() { return *own_material_; }
    const Mesh& mesh() const { return mesh_; }

    // The soft round particle shader (alpha blended, no depth writes), registered at static initialisation.
    static const Shader* particle_shader();

protected:
    void on_create() override;
    void start() override;
    void update() override;
    void late_update() override;

private:
    void allocate_pool();
    void emit(int count, float dt);
    void build_mesh();

    std::vector<Particle> particles_; // the first live_ are alive
    int live_ = 0;
    bool emitting_ = false;
    float emit_debt_ = 0.0f;
    std::uint64_t emitted_total_ = 0;
    std::uint32_t random_state_ = 1;
    std::uint32_t seeded_with_ = 0;
    bool seeded_ = false;

    Mesh mesh_;
    std::vector<glm::vec3> positions_, normals_;
    std::vector<Color> colors_;
    std::vector<std::uint32_t> indices_;
    std::unique_ptr<Material> own_material_;
    const Material* shared_material_ = nullptr;
};

} // namespace engine
