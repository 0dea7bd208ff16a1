/*
 * Chooses the platform's device output at compile time and a silent output at run time when that
 * device does not open, so open_default hands its caller a backend to play on either way.
 */
#include "engine/audio/audio_output.h"

#if defined(__EMSCRIPTEN__)
#include "engine/audio/web_audio_backend.h"
#else
#include "engine/audio/mixer_audio_backend.h"
#endif
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/log.h"

namespace engine {

std::unique_ptr<AudioBackend> AudioOutput::open_device(std::string& error) {
#if defined(__EMSCRIPTEN__)
    return WebAudioBackend::open(error);
#else
    return MixerAudioBackend::open(error);
#endif
}

std::unique_ptr<AudioBackend> AudioOutput::open_default() {
    std::string error;
    if (auto device = open_device(error))
        return device;
    Log::error("NO AUDIO DEVICE " + error + " - sounds are silent");
    return std::make_unique<RecordingAudioBackend>(Clock::current());
}

} // namespace engine
