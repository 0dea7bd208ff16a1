#pragma once
// What a sound output does for the sound player: keep clips, start voices, change their volume,
// stop them, mute everything, and report the voices that ended. All calls come from the main
// thread; a voice id stays taken until collect_finished has reported it.
#include <span>
#include <string>

namespace engine {

struct SoundClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string name() const = 0;
    // Keeps what it needs of the clip; returns the clip's id, or -1 when it is refused.
    virtual int add_clip(const SoundClip& clip) = 0;
    // Starts a clip at a volume 0..1, looping when the clip loops unless `once`; -1 when no
    // voice is free.
    virtual int play(int clip, float volume, bool once) = 0;
    virtual void set_volume(int voice, float volume) = 0;
    // The voice ends; collect_finished reports it like a voice that ran out.
    virtual void stop(int voice) = 0;
    virtual void set_muted(bool muted) = 0;
    // Fills out with voices that ended since the last call; returns how many. Call until 0.
    virtual int collect_finished(std::span<int> out) = 0;
    virtual int voice_capacity() const = 0;
};

} // namespace engine
