/*
 * Imitates a device by bookkeeping alone: play notes the clock's tick in a free slot, and
 * collect_finished compares the elapsed ticks with the clip's length. Nothing ends by itself
 * between calls, so a slot stays taken until collect_finished reports it.
 */
#include "engine/audio/recording_audio_backend.h"

#include "engine/audio/sound_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

// At least one voice exists, even when zero or a negative count is asked for.
RecordingAudioBackend::RecordingAudioBackend(const Clock& clock, int voices)
    : clock_(clock), voices_(static_cast<std::size_t>(std::max(voices, 1))) {}

int RecordingAudioBackend::add_clip(const SoundClip& clip) {
    Clip c;
    // Rounded up to whole ticks, so a voice does not end before its clip's full length.
    c.length_ticks = static_cast<std::int64_t>(std::ceil(clip.length_seconds() * Clock::TicksPerSecond));
    c.loop = clip.loop;
    clips_.push_back(c);
    return static_cast<int>(clips_.size()) - 1;
}

int RecordingAudioBackend::play(int clip, float volume, bool once) {
    if (clip < 0 || clip >= static_cast<int>(clips_.size()))
        return -1;
    for (std::size_t v = 0; v < voices_.size(); ++v)
        if (voices_[v].clip < 0) {
            voices_[v] = Voice{clip, clock_.now_ticks(), std::clamp(volume, 0.0f, 1.0f), false, once};
            ++starts_;
            return static_cast<int>(v);
        }
    return -1;
}

void RecordingAudioBackend::set_volume(int voice, float volume) {
    if (voice >= 0 && voice < voice_capacity() && voices_[voice].clip >= 0)
        voices_[voice].volume = std::clamp(volume, 0.0f, 1.0f);
}

void RecordingAudioBackend::stop(int voice) {
    // Only marks the voice; its slot is freed and reported by the next collect_finished that
    // reaches it.
    if (voice >= 0 && voice < voice_capacity() && voices_[voice].clip >= 0)
        voices_[voice].stopped = true;
}

int RecordingAudioBackend::collect_finished(std::span<int> out) {
    const std::int64_t now = clock_.now_ticks();
    int n = 0;
    // When out is full, the remaining ended voices keep their slots and are found again by the
    // next call.
    for (std::size_t v = 0; v < voices_.size() && n < static_cast<int>(out.size()); ++v) {
        Voice& voice = voices_[v];
        if (voice.clip < 0)
            continue;
        const Clip& clip = clips_[voice.clip];
        // A looping clip started with once ends after a single pass like any other.
        if (voice.stopped || ((!clip.loop || voice.once) && now - voice.started >= clip.length_ticks)) {
            voice.clip = -1;
            out[n++] = static_cast<int>(v);
        }
    }
    return n;
}

int RecordingAudioBackend::sounding_voices() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip >= 0; }));
}

int RecordingAudioBackend::clip_of(int voice) const {
    return voice >= 0 && voice < voice_capacity() ? voices_[voice].clip : -1;
}

float RecordingAudioBackend::volume_of(int voice) const {
    // A freed voice still shows its last volume, since only its clip is reset.
    return voice >= 0 && voice < voice_capacity() ? voices_[voice].volume : 0.0f;
}

} // namespace engine
