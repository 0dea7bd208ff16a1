#pragma once
// Sound output through SDL2_mixer. One can be open at a time (the mixer is process-wide).
//
// The mixer reports ended channels from its audio thread (and from the calling thread when a
// channel is halted); the callback only pushes the channel number into a lock-free queue that
// collect_finished drains on the main thread. Channels are handed out here, not by the mixer,
// and a channel is reused only after its news was collected, so news always belongs to the
// voice that holds the channel.
#include "engine/audio/audio_backend.h"

#include <memory>
#include <vector>

struct Mix_Chunk;

namespace engine {

class MixerAudioBackend final : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    // Opens the default audio device; null with the reason in error when none opens.
    static std::unique_ptr<MixerAudioBackend> open(std::string& error);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    std::string name() const override { return "SDL2_mixer"; }
    int add_clip(const SoundClip& clip) override;
    int play(int clip, float volume, bool once) override;
    void set_volume(int voice, float volume) override;
    void stop(int voice) override;
    void set_muted(bool muted) override;
    int collect_finished(std::span<int> out) override;
    int voice_capacity() const override { return kChannels; }

    int device_frequency() const { return frequency_; }

private:
    MixerAudioBackend() = default;
    struct Clip {
        Mix_Chunk* chunk = nullptr;
        bool loop = false;
    };
    std::vector<Clip> clips_;
    bool busy_[kChannels] = {};
    int frequency_ = 0;
};

} // namespace engine
