#pragma once
// Picks the sound output: SDL2_mixer on the default device (the page's Web Audio in the browser),
// or, when none opens, the silent recording output on the system clock (with a log line saying why).
#include "engine/audio/audio_backend.h"

#include <memory>
#include <string>

namespace engine {

class AudioOutput {
public:
    static std::unique_ptr<AudioBackend> open_default();
    // The platform's device output alone: null with the reason in error when none opens.
    static std::unique_ptr<AudioBackend> open_device(std::string& error);
};

} // namespace engine
