#pragma once
// The one shared seeded random generator (xorshift128), with an explicit seed and a state that
// can be saved and restored.
#include <array>
#include <cstdint>

namespace engine {

class Random {
public:
    using State = std::array<std::uint32_t, 4>;

    static void init_state(std::int32_t seed);
    static State state();
    static void set_state(const State& s);

    // Uniform integer in [min, max); returns min when max <= min.
    static int range(int min, int max);
    // Uniform float in [min, max] (inclusive, like the engine it replaces).
    static float range(float min, float max);
    // Uniform float in [0, 1].
    static float value();
    static std::uint32_t next_uint();
};

} // namespace engine
