#pragma once
// Per-vertex records and the per-frame job input of the vertex step.
#include "engine/core/color.h"
#include "sim/slime_bump_data.h"
#include "sim/slime_parameters_gaussian.h"

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>

struct Hole {
    glm::vec3 Value{0.0f};
    glm::vec3 Target{0.0f};
    float Falloff = 0.0f;
};

struct Stretch {
    glm::vec3 Value{0.0f};
    glm::vec3 Target{0.0f};
    float Falloff = 0.0f;
};

struct Finger {
    bool IsEnabled = false;
    glm::vec3 InputStretch{0.0f}; // the stroke of the frame, in the sheet plane
    glm::vec3 InputTo{0.0f};      // the finger's position, in the sheet plane
};

// What every vertex of one frame reads: copied by value when the frame's job is built.
struct JobSlime {
    glm::vec3 InputForward{0.0f, 0.0f, 1.0f};
    const glm::vec3* OriginalVertices = nullptr;
    const glm::vec3* OriginalNormals = nullptr;
    const glm::vec2* UV = nullptr;
    const engine::Color* HeightMap = nullptr;
    const float* HeightLevels = nullptr; // (r + g + b) / 3 - 0.5 of each HeightMap texel
    const glm::vec2* Oozy_Directions = nullptr;
    int Oozy_DirectionCount = 0;
    float Oozy = 0.0f;
    Slime_Bump_Data::OozySize Size;
    Slime_Parameters_Gaussian_Values ParametersHole;
    Slime_Parameters_Gaussian_Values ParametersStretch;
    const Finger* Fingers = nullptr;
    int FingerCount = 0;
    const float* Taper = nullptr;
    float BumpVertex = 1.0f;
    float Time = 0.0f;
    bool ShouldDeform_Stretch = false;
    bool ShouldDeform_Hole = false;
    bool ShouldBump = false;
};

namespace slime_kernel {

// Fingers closer than this (to a vertex's depth position) touch the slime.
inline constexpr float TouchDistance = 0.1f;

// floor(v) as a texel coordinate; non-finite or huge values (a clock running for years) stay
// in range instead of overflowing.
inline std::int64_t FloorToTexel(float v) {
    if (!std::isfinite(v)) return 0;
    double f = std::floor(static_cast<double>(v));
    if (f > 1e15) f = 1e15;
    if (f < -1e15) f = -1e15;
    return static_cast<std::int64_t>(f);
}

// The height-map sample of one scroll direction at a texture coordinate.
inline int TexelIndex(const JobSlime& job, glm::vec2 uv, glm::vec2 move) {
    std::int64_t w = job.Size.Width, h = job.Size.Height, n = job.Size.Count;
    std::int64_t cx = FloorToTexel((uv.x + job.Time * move.x) * static_cast<float>(w));
    std::int64_t cy = FloorToTexel((uv.y + job.Time * move.y) * static_cast<float>(h));
    // (cx + w cy) mod n, reduced term by term so that no product leaves 64 bits (|each| < n²).
    std::int64_t k = (cx % n + (w % n) * (cy % n)) % n;
    if (k < 0) k += n;
    return static_cast<int>(k);
}

inline float HeightLevel(const engine::Color& c) { return (c.r + c.g + c.b) / 3.0f - 0.5f; }

} // namespace slime_kernel
