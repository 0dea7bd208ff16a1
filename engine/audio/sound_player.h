#pragma once
// Sounds addressed by name: one-shot play at a volume, play with a handle whose volume can be
// set while the sound plays, stop and is-playing by name, and a global mute.
//
// Everything runs on the main thread. update() (once a frame) takes the backend's news of
// voices that ended; a sound counts as playing from its start until that news arrives or it is
// stopped. A handle is valid exactly while its sound plays, and never outlives the player's
// bookkeeping (it holds a weak link).
#include "engine/audio/audio_backend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SoundClip;

class SoundPlayer;

class SoundHandle {
public:
    SoundHandle() = default;
    bool valid() const;
    explicit operator bool() const { return valid(); }
    // Volume 0..1; nothing happens once the sound has ended.
    void set_volume(float volume) const;
    float volume() const; // 0 when not valid
    void stop() const;

private:
    friend class SoundPlayer;
    struct Core;
    SoundHandle(std::weak_ptr<Core> core, int voice, std::uint32_t generation)
        : core_(std::move(core)), voice_(voice), generation_(generation) {}
    std::weak_ptr<Core> core_;
    int voice_ = -1;
    std::uint32_t generation_ = 0;
};

class SoundPlayer {
public:
    explicit SoundPlayer(std::unique_ptr<AudioBackend> backend);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Adds or replaces a sound under clip.name (not while it plays). False when the backend
    // refuses it.
    bool add(const SoundClip& clip);
    bool has(std::string_view name) const;
    std::size_t sound_count() const;

    // Plays the sound through once, also a looping one. Unknown names are logged once
    // ("UNKNOWN SOUND name") and play nothing.
    void play_one_shot(std::string_view name, float volume = 1.0f);
    // Plays the sound, looping when it is authored to loop.
    SoundHandle play(std::string_view name, float volume = 1.0f);
    void stop(std::string_view name);
    void stop_all();
    bool is_playing(std::string_view name) const;
    int playing_count() const; // sounds playing now, of every name

    void set_muted(bool muted);
    bool muted() const;

    // Takes the news of ended voices; call once a frame.
    void update();

    AudioBackend& backend();

private:
    std::shared_ptr<SoundHandle::Core> core_;
};

} // namespace engine
