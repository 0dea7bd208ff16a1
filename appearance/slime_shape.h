/*
 * Tells material code which form of slime body it sets up.
 */
#pragma once
#include <cstdint>

enum class Slime_Shape : std::int32_t { Ball = 0, Flat = 1, Mixer = 2, MiniSlime = 3, MiniJar = 4, Clay = 5 };
