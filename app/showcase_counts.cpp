/*
 * Gathers counts from the engine's global counters, the scene and the showcase into one plain
 * snapshot, and prints it as a single line. GPU resources, materials and bodies are counted
 * without regard to the scene passed in, while tweens and particles come from that scene.
 * Comparing snapshots taken at different times shows whether something keeps growing.
 */
#include "showcase_counts.h"

#include "showcase_scene.h"

#include "engine/anim/tweens.h"
#include "engine/audio/sound_player.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/gl_render_device.h"
#include "engine/render/gpu_resource.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/scene/scene.h"

#include <cstdio>
#include <unistd.h>

std::size_t ShowcaseCounts::resident() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return 0;
    unsigned long size = 0, pages = 0;
    // The second field of statm is the resident size in pages; the first is read only to get past
    // it. With 4096-byte pages, 2560 pages make 10 MiB.
    const int n = std::fscanf(f, "%lu %lu", &size, &pages);
    std::fclose(f);
    return n == 2 ? pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

ShowcaseCounts ShowcaseCounts::take(engine::Scene& scene, const ShowcaseScene& showcase) {
    using engine::GpuResource;
    using engine::GpuResourceKind;
    ShowcaseCounts c;
    c.textures = static_cast<std::size_t>(GpuResource::live(GpuResourceKind::Texture));
    c.meshes = static_cast<std::size_t>(GpuResource::live(GpuResourceKind::Mesh));
    c.render_targets = static_cast<std::size_t>(GpuResource::live(GpuResourceKind::RenderTarget));
    c.materials = static_cast<std::size_t>(engine::Material::live());
    // The cast gives null for another kind of device and for no device at all, and both counts
    // then keep their 0.
    if (auto* gl = dynamic_cast<engine::GlRenderDevice*>(engine::Graphics::device())) {
        c.gpu_buffers = gl->buffer_count();
        c.gpu_textures = gl->texture_count();
    }
    auto& tweens = engine::Tweens::of(scene);
    c.tween_slots = tweens.capacity();
    c.tweens_running = tweens.running_count();
    c.bodies = engine::RigidBody::live_count();
    c.sounds = showcase.sounds().sound_count();
    c.sounds_playing = showcase.sounds().playing_count();
    for (auto* e : scene.find_components<engine::ParticleEmitter>(true))
        c.particles += static_cast<std::size_t>(e->particle_count());
    c.resident_bytes = resident();
    return c;
}

std::string ShowcaseCounts::describe() const {
    char line[400];
    // A line too long for the buffer is cut short and still ends properly. The formats must follow
    // the field types: sounds_playing is an int, the other counts are size_t.
    std::snprintf(
        line, sizeof line,
        "textures %zu, meshes %zu, render targets %zu, materials %zu, GL buffers %zu, GL textures %zu, "
        "tween slots %zu (%zu running), bodies %zu, sounds %zu (%d playing), particles %zu, "
        "resident %.1f MiB",
        textures, meshes, render_targets, materials, gpu_buffers, gpu_textures, tween_slots, tweens_running,
        bodies, sounds, sounds_playing, particles, static_cast<double>(resident_bytes) / (1024.0 * 1024.0));
    return line;
}
