#pragma once
// What the showcase holds at a moment: live engine objects of each kind and the process's resident
// memory, for checking that a long run stays flat.
#include <cstddef>
#include <string>

namespace engine {
class Scene;
}
class ShowcaseScene;

struct ShowcaseCounts {
    std::size_t textures = 0, meshes = 0, render_targets = 0, materials = 0;
    std::size_t gpu_buffers = 0, gpu_textures = 0; // copies on the GL device (0 on other devices)
    std::size_t tween_slots = 0, tweens_running = 0;
    std::size_t bodies = 0, sounds = 0;
    int sounds_playing = 0;
    std::size_t particles = 0;
    std::size_t resident_bytes = 0;

    static ShowcaseCounts take(engine::Scene& scene, const ShowcaseScene& showcase);
    // The process's resident set (0 where it cannot be read).
    static std::size_t resident();
    std::string describe() const;
};
