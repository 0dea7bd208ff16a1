#pragma once
// The authored sound bank: a JSON file of named sound recipes, rendered at start. Its extension
// is not .json (".soundbank"), since the asset database reads every .json file as assets.
//
//   {"sounds": [{"name": "Button", "loop": false, "length": 0.09, "peak_db": -6, "seed": 3,
//                "layers": [{"source": "sine", "pitch": [1400, 600], "envelope": {"decay": 0.03}}]}]}
//
// Layer keys: source (sine, triangle, square, saw, noise, pink, brown), gain, start, length,
// pitch, vibrato {rate, depth}, partials [[ratio, gain, decay], ...], filter {type (lowpass,
// highpass, bandpass), cutoff, resonance}, tremolo {rate, depth}, envelope {attack, hold, decay,
// sustain, release}, repeat {count, interval, jitter, pitch_jitter, gain_jitter, notes}.
// A swept value is a number, [from, to] (exponential) or {"from", "to", "curve": "linear"}.
//
// A malformed entry is logged ("SOUND BANK ERROR <origin>: <entry>: <reason>") and skipped;
// the other entries still load.
#include "engine/audio/sound_recipe.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SoundPlayer;

class SoundBank {
public:
    static std::vector<SoundRecipe> parse(std::string_view json_text, std::string_view origin);
    static std::vector<SoundRecipe> read_file(const std::string& path);
    // Reads, renders and adds every sound of the file to the player; returns how many.
    static int load(const std::string& path, SoundPlayer& player);
};

} // namespace engine
