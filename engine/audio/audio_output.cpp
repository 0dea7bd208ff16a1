#include "engine/audio/audio_output.h"

#include "engine/audio/mixer_audio_backend.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/log.h"

namespace engine {

std::unique_ptr<AudioBackend> AudioOutput::open_default() {
    std::string error;
    if (auto mixer = MixerAudioBackend::open(error))
        return mixer;
    Log::error("NO AUDIO DEVICE " + error + " - sounds are silent");
    return std::make_unique<RecordingAudioBackend>(Clock::current());
}

} // namespace engine
