/*
 * Keeps one xorshift128 state for the whole program and steps it once per number drawn. Integer
 * and float draws share the sequence, so the order of calls decides what each caller gets. The
 * state has no lock, so draw from one thread at a time.
 */
#include "engine/core/random.h"

namespace engine {
namespace {
Random::State g_state = {123456789u, 362436069u, 521288629u, 88675123u};
}

void Random::init_state(std::int32_t seed) {
    // Seed expansion with the 1812433253 linear recurrence (as in Mersenne Twister's init).
    std::uint32_t s = static_cast<std::uint32_t>(seed);
    g_state[0] = s;
    // Adding i keeps the state from being all zero, which xorshift could never leave: seed 0 makes
    // word 1 equal 1.
    for (int i = 1; i < 4; ++i) g_state[i] = 1812433253u * (g_state[i - 1] ^ (g_state[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
}

Random::State Random::state() { return g_state; }
void Random::set_state(const State& s) { g_state = s; }

std::uint32_t Random::next_uint() {
    std::uint32_t t = g_state[0] ^ (g_state[0] << 11);
    g_state[0] = g_state[1];
    g_state[1] = g_state[2];
    g_state[2] = g_state[3];
    g_state[3] = g_state[3] ^ (g_state[3] >> 19) ^ t ^ (t >> 8);
    return g_state[3];
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits because the difference can exceed an int: -2147483648 to 2147483647 spans
    // 4294967295.
    std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(next_uint() % span));
}

float Random::value() { return static_cast<float>(next_uint() & 0x7FFFFFu) / 8388607.0f; }

float Random::range(float min, float max) { return min + (max - min) * value(); }

} // namespace engine
