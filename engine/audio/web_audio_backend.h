#pragma once
// Sound output through the page's Web Audio context (built only for Emscripten). Clips become
// AudioBuffers at the clip's own rate (the context resamples); a voice is a buffer source through
// its own gain into a master gain. Browsers keep a new context suspended until a user gesture, so
// the context resumes at the first touch, click or key press; until it runs, play refuses (a sound
// asked for before the player touched the page is not heard later). A voice's end arrives from the
// source's ended event and is collected on the main thread.
#include "engine/audio/audio_backend.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class WebAudioBackend final : public AudioBackend {
public:
    static constexpr int kVoices = 32;

    // Null with the reason in error when the page has no Web Audio.
    static std::unique_ptr<WebAudioBackend> open(std::string& error);
    ~WebAudioBackend() override;
    WebAudioBackend(const WebAudioBackend&) = delete;
    WebAudioBackend& operator=(const WebAudioBackend&) = delete;

    std::string name() const override { return "Web Audio"; }
    int add_clip(const SoundClip& clip) override;
    int play(int clip, float volume, bool once) override;
    void set_volume(int voice, float volume) override;
    void stop(int voice) override;
    void set_muted(bool muted) override;
    int collect_finished(std::span<int> out) override;
    int voice_capacity() const override { return kVoices; }

    // The context's state: "suspended" until the first gesture, then "running".
    static std::string context_state();

private:
    WebAudioBackend() = default;
    int clips_ = 0;
    std::vector<bool> loops_; // per clip
    bool busy_[kVoices] = {};
};

} // namespace engine
