#include "engine/audio/audio_output.h"

#if defined(__EMSCRIPTEN__)
#include "engine/audio/web_audio_backend.h"
#else
#include "engine/audio/mixer_audio_backend.h"
#endif
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/log.h"

namespace engine {

std::unique_ptr<AudioBackend> AudioOutput::open_default() {
    std::string error;
#if defined(__EMSCRIPTEN__)
    if (auto web = WebAudioBackend::open(error))
        return web;
#else
    if (auto mixer = MixerAudioBackend::open(error))
        return mixer;
#endif
    Log::error("NO AUDIO DEVICE " + error + " - sounds are silent");
    return std::make_unique<RecordingAudioBackend>(Clock::current());
}

} // namespace engine
