/*
 * Plays clips on SDL2_mixer channels, where a voice number is the channel number. play takes the
 * first channel not marked busy, the mixer's callback queues the channel when it ends, and
 * collect_finished clears the mark and reports it. The flag g_open and the queue are shared by the
 * whole process, because the callback receives no object to work on.
 */
#include "engine/audio/mixer_audio_backend.h"

#include "engine/audio/finished_voice_queue.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/wav_codec.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {

// Written by the mixer's callback, read by collect_finished. At most one news per channel is
// outstanding, so the queue never fills.
FinishedVoiceQueue<64> g_finished;
std::atomic<bool> g_open{false};

void SDLCALL on_channel_finished(int channel) {
    g_finished.push(channel);
}

// Maps 0..1 to the mixer's integer scale with rounding: 0.5 becomes 64 of 128.
int mixer_volume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string& error) {
    // The exchange claims the mixer in one step; each failure below gives the claim back so that a
    // later open can try again.
    if (g_open.exchange(true)) {
        error = "the mixer is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        g_open = false;
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_open = false;
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    Mix_AllocateChannels(kChannels);
    Mix_QuerySpec(&backend->frequency_, nullptr, nullptr);
    // Emptied before the callback is installed, so the new backend starts without old news.
    g_finished.clear();
    Mix_ChannelFinished(&on_channel_finished);
    Mix_MasterVolume(MIX_MAX_VOLUME);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // The callback goes first so that halting queues nothing, and the channels halt before their
    // chunks are freed, since a playing channel still reads its chunk.
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    for (Clip& c : clips_)
        Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_finished.clear();
    g_open = false;
}

int MixerAudioBackend::add_clip(const SoundClip& clip) {
    if (clip.samples.empty()) {
        SDL_SetError("empty sound");
        return -1;
    }
    // Through a WAV in memory, so the mixer converts to the device's rate and format.
    const std::vector<std::uint8_t> wav = WavCodec::encode(clip.samples, clip.sample_rate);
    // The 1 lets the mixer close the memory stream. The chunk holds its own converted samples, so
    // the WAV bytes may go when this method returns.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk)
        return -1;
    clips_.push_back(Clip{chunk, clip.loop});
    return static_cast<int>(clips_.size()) - 1;
}

int MixerAudioBackend::play(int clip, float volume, bool once) {
    if (clip < 0 || clip >= static_cast<int>(clips_.size()))
        return -1;
    for (int channel = 0; channel < kChannels; ++channel)
        if (!busy_[channel]) {
            // Set before the start, so the first samples don't sound at the volume of the
            // channel's previous voice.
            Mix_Volume(channel, mixer_volume(volume));
            if (Mix_PlayChannel(channel, clips_[clip].chunk, clips_[clip].loop && !once ? -1 : 0) < 0)
                return -1;
            busy_[channel] = true;
            return channel;
        }
    return -1;
}

void MixerAudioBackend::set_volume(int voice, float volume) {
    if (voice >= 0 && voice < kChannels && busy_[voice])
        Mix_Volume(voice, mixer_volume(volume));
}

void MixerAudioBackend::stop(int voice) {
    // The channel stays busy after the halt until collect_finished has read its news.
    if (voice >= 0 && voice < kChannels && busy_[voice])
        Mix_HaltChannel(voice);
}

void MixerAudioBackend::set_muted(bool muted) {
    Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

int MixerAudioBackend::collect_finished(std::span<int> out) {
    int n = 0;
    int channel;
    // The room in out is tested before the pop, so news that does not fit stays queued for the
    // next call.
    while (n < static_cast<int>(out.size()) && g_finished.pop(channel)) {
        if (channel < 0 || channel >= kChannels || !busy_[channel])
            continue;
        busy_[channel] = false;
        out[n++] = channel;
    }
    return n;
}

} // namespace engine
