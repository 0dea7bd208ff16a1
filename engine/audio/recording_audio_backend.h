#pragma once
// A silent sound output that keeps what it was asked to do. A voice of a clip that does not loop
// ends once the clock has passed the clip's length; a looping one plays until stopped. Serves
// tests (with a fake clock) and machines without an audio device (with the system clock).
#include "engine/audio/audio_backend.h"
#include "engine/core/clock.h"

#include <cstdint>
#include <vector>

namespace engine {

class RecordingAudioBackend final : public AudioBackend {
public:
    explicit RecordingAudioBackend(const Clock& clock, int voices = 32);

    std::string name() const override { return "recording"; }
    int add_clip(const SoundClip& clip) override;
    int play(int clip, float volume, bool once) override;
    void set_volume(int voice, float volume) override;
    void stop(int voice) override;
    void set_muted(bool muted) override { muted_ = muted; }
    int collect_finished(std::span<int> out) override;
    int voice_capacity() const override { return static_cast<int>(voices_.size()); }

    // What a test looks at.
    bool muted() const { return muted_; }
    int sounding_voices() const;  // started and not yet reported ended
    int clip_of(int voice) const; // -1 when the voice is free
    float volume_of(int voice) const;
    int starts() const { return starts_; }

private:
    struct Clip {
        std::int64_t length_ticks = 0;
        bool loop = false;
    };
    struct Voice {
        int clip = -1;
        std::int64_t started = 0;
        float volume = 1.0f;
        bool stopped = false;
        bool once = false;
    };
    const Clock& clock_;
    std::vector<Clip> clips_;
    std::vector<Voice> voices_;
    bool muted_ = false;
    int starts_ = 0;
};

} // namespace engine
