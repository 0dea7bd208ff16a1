#pragma once
// Renders sound recipes to clips.
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_recipe.h"

namespace engine {

class Synthesizer {
public:
    static constexpr int kSampleRate = 44100;
    // Overlap folded into the start of a loop so that its end runs on into it.
    static constexpr float kLoopCrossfade = 0.06f;

    static SoundClip render(const SoundRecipe& recipe, int sample_rate = kSampleRate);
};

} // namespace engine
