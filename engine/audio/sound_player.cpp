/*
 * Keeps a table of sounds by name and a record of which backend voice plays which sound, so names
 * and handles are answered here without asking the backend. A play request goes from the name
 * through find_or_report to Core::start, which records the voice number the backend returns. Stops
 * and the backend's end news both pass through Core::end, which lowers the sound's count. The
 * player owns the Core; handles reach it through a weak link and are checked by voice and
 * generation at each use. A voice that runs out by itself stays counted until update() drains its
 * news.
 */
#include "engine/audio/sound_player.h"

#include "engine/audio/sound_clip.h"
#include "engine/core/log.h"

#include <algorithm>
#include <array>

namespace engine {

// Rule: a sound's playing count equals the number of voices whose index points at it. start and
// end change both sides together, and add shifts the indices when it inserts.
struct SoundHandle::Core {
    struct Sound {
        std::string name;
        int clip = -1;   // backend's id
        int playing = 0; // voices of this sound that count as playing
    };
    struct Voice {
        int sound = -1;            // index into sounds; -1 when the voice ended
        bool backend_busy = false; // the backend still holds it (its news has not come)
        float volume = 0.0f;
        // Rises with each start on this voice number, so a handle from an earlier play no longer
        // matches once the number is reused.
        std::uint32_t generation = 0;
    };

    std::unique_ptr<AudioBackend> backend;
    std::vector<Sound> sounds; // sorted by name
    std::vector<Voice> voices;
    std::vector<std::string> reported_unknown;
    bool muted = false;

    // lower_bound gives the first name not less than the wanted one, which may be a different name
    // or the end, hence the equality test. Returns -1 when absent.
    int find(std::string_view name) const {
        auto it = std::lower_bound(sounds.begin(), sounds.end(), name,
                                   [](const Sound& s, std::string_view n) { return s.name < n; });
        return it != sounds.end() && it->name == name ? static_cast<int>(it - sounds.begin()) : -1;
    }

    int find_or_report(std::string_view name) {
        int s = find(name);
        if (s < 0 &&
            std::find(reported_unknown.begin(), reported_unknown.end(), name) == reported_unknown.end()) {
            reported_unknown.emplace_back(name);
            Log::error("UNKNOWN SOUND " + std::string(name));
        }
        return s;
    }

    // The range test comes first because a default handle carries voice -1. The sound test is
    // needed too: ending a voice leaves its generation unchanged.
    bool live(int voice, std::uint32_t generation) const {
        return voice >= 0 && voice < static_cast<int>(voices.size()) && voices[voice].sound >= 0 &&
               voices[voice].generation == generation;
    }

    // The voice stops counting as playing; the backend keeps it until its news comes.
    void end(int voice) {
        Voice& v = voices[voice];
        // A stopped voice comes here twice, once from stop and once when its news is drained.
        // Without this return the second visit would lower the count again.
        if (v.sound < 0)
            return;
        --sounds[v.sound].playing;
        v.sound = -1;
    }

    // The count drops at once, so is_playing can be false while the backend still holds the voice.
    void stop(int voice) {
        if (voices[voice].sound < 0)
            return;
        end(voice);
        backend->stop(voice);
    }

    int start(int sound, float volume, bool once) {
        volume = std::clamp(volume, 0.0f, 1.0f);
        const int voice = backend->play(sounds[sound].clip, volume, once);
        if (voice < 0) {
            Log::error("NO FREE SOUND VOICE " + sounds[sound].name);
            return -1;
        }
        // The backend chooses the number, so the table grows if it lies past the announced
        // capacity. The reference below is taken after this, since resizing may move the voices.
        if (voice >= static_cast<int>(voices.size()))
            voices.resize(voice + 1);
        Voice& v = voices[voice];
        v.sound = sound;
        v.backend_busy = true;
        v.volume = volume;
        ++v.generation;
        ++sounds[sound].playing;
        return voice;
    }

    void drain() {
        // News is fetched in batches until none is left: 40 ended voices would come as 32, then 8,
        // then an empty batch that ends the loop.
        std::array<int, 32> ended{};
        for (int n; (n = backend->collect_finished(ended)) > 0;)
            for (int k = 0; k < n; ++k) {
                const int voice = ended[k];
                if (voice < 0 || voice >= static_cast<int>(voices.size()))
                    continue;
                end(voice);
                voices[voice].backend_busy = false;
            }
    }
};

bool SoundHandle::valid() const {
    // The lock fails once the player is gone, so a handle kept longer simply reads as invalid.
    auto core = core_.lock();
    return core && core->live(voice_, generation_);
}

void SoundHandle::set_volume(float volume) const {
    auto core = core_.lock();
    if (!core || !core->live(voice_, generation_))
        return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    // The clamped value is stored, so volume() returns what was sent: setting 1.5 reads back as 1.
    core->voices[voice_].volume = volume;
    core->backend->set_volume(voice_, volume);
}

float SoundHandle::volume() const {
    auto core = core_.lock();
    return core && core->live(voice_, generation_) ? core->voices[voice_].volume : 0.0f;
}

void SoundHandle::stop() const {
    auto core = core_.lock();
    if (core && core->live(voice_, generation_))
        core->stop(voice_);
}

SoundPlayer::SoundPlayer(std::unique_ptr<AudioBackend> backend)
    : core_(std::make_shared<SoundHandle::Core>()) {
    core_->backend = std::move(backend);
    // A negative capacity would turn into a huge size in the cast, so it counts as 0.
    core_->voices.resize(static_cast<std::size_t>(std::max(core_->backend->voice_capacity(), 0)));
}

SoundPlayer::~SoundPlayer() {
    stop_all();
}

bool SoundPlayer::add(const SoundClip& clip) {
    const int existing = core_->find(clip.name);
    // Tested before the backend gets the clip, so a refused replacement changes nothing.
    if (existing >= 0 && core_->sounds[existing].playing > 0) {
        Log::error("SOUND IS PLAYING " + clip.name);
        return false;
    }
    const int id = core_->backend->add_clip(clip);
    if (id < 0)
        return false;
    if (existing >= 0) {
        // Only the clip id changes; the sound keeps its index.
        core_->sounds[existing].clip = id;
        return true;
    }
    // Voices refer to sounds by index: an insertion shifts the indices after it.
    auto& sounds = core_->sounds;
    auto it =
        std::lower_bound(sounds.begin(), sounds.end(), clip.name,
                         [](const SoundHandle::Core::Sound& s, const std::string& n) { return s.name < n; });
    // Taken before the insertion, which may invalidate the iterator. With b and d stored, adding c
    // gives 1: a voice on d moves from 1 to 2, one on b stays at 0, and ended voices at -1 never
    // match.
    const int at = static_cast<int>(it - sounds.begin());
    sounds.insert(it, SoundHandle::Core::Sound{clip.name, id, 0});
    for (auto& v : core_->voices)
        if (v.sound >= at)
            ++v.sound;
    return true;
}

bool SoundPlayer::has(std::string_view name) const {
    return core_->find(name) >= 0;
}
std::size_t SoundPlayer::sound_count() const {
    return core_->sounds.size();
}

void SoundPlayer::play_one_shot(std::string_view name, float volume) {
    const int s = core_->find_or_report(name);
    if (s >= 0)
        core_->start(s, volume, true);
}

SoundHandle SoundPlayer::play(std::string_view name, float volume) {
    const int s = core_->find_or_report(name);
    if (s < 0)
        return {};
    const int voice = core_->start(s, volume, false);
    if (voice < 0)
        return {};
    return SoundHandle(core_, voice, core_->voices[voice].generation);
}

void SoundPlayer::stop(std::string_view name) {
    const int s = core_->find(name);
    if (s < 0 || core_->sounds[s].playing == 0)
        return;
    // Ends each voice of the sound, one-shots included.
    for (std::size_t v = 0; v < core_->voices.size(); ++v)
        if (core_->voices[v].sound == s)
            core_->stop(static_cast<int>(v));
}

void SoundPlayer::stop_all() {
    // Idle voices need no test here, as Core::stop returns early for them.
    for (std::size_t v = 0; v < core_->voices.size(); ++v)
        core_->stop(static_cast<int>(v));
}

bool SoundPlayer::is_playing(std::string_view name) const {
    const int s = core_->find(name);
    return s >= 0 && core_->sounds[s].playing > 0;
}

int SoundPlayer::playing_count() const {
    int n = 0;
    for (const auto& s : core_->sounds)
        n += s.playing;
    return n;
}

void SoundPlayer::set_muted(bool muted) {
    // Kept beside the backend's own setting so muted() can answer from here. Muted voices still
    // count as playing.
    core_->muted = muted;
    core_->backend->set_muted(muted);
}

bool SoundPlayer::muted() const {
    return core_->muted;
}

void SoundPlayer::update() {
    core_->drain();
}

AudioBackend& SoundPlayer::backend() {
    return *core_->backend;
}

} // namespace engine
