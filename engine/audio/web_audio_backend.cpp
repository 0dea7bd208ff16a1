/*
 * Plays clips through Web Audio, with C++ choosing the voice slots and JavaScript holding the
 * audio nodes for them. play takes the lowest slot that is not busy; when its source ends, the
 * ended event queues the slot number, and collect_finished empties that queue and frees the slots.
 * A stopped voice takes the same path, so its slot stays taken until its end is collected. open()
 * creates the page state that the playing calls rely on, and the destructor removes it.
 */
#include "engine/audio/web_audio_backend.h"

#include "engine/audio/sound_clip.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

// The page-wide state lives in Module.plumbixAudio: the context, the master gain, the clips'
// buffers, the voices' nodes and the ended voices not yet collected.
EM_JS(int, web_audio_open, (), {
    const Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) return 0;
    if (Module.plumbixAudio) return 1;
    const ctx = new Ctx();
    const master = ctx.createGain();
    master.connect(ctx.destination);
    const a = { ctx, master, clips: [], voices: [], ended: [] };
    a.unlock = () => { if (ctx.state !== 'running') ctx.resume(); };
    for (const e of ['touchstart', 'touchend', 'pointerdown', 'mousedown', 'keydown'])
        document.addEventListener(e, a.unlock, { capture: true });
    Module.plumbixAudio = a;
    return 1;
});

// Listeners are removed only when function and capture flag match those they were added with,
// which is why unlock is kept in the state.
EM_JS(void, web_audio_close, (), {
    const a = Module.plumbixAudio;
    if (!a) return;
    for (const e of ['touchstart', 'touchend', 'pointerdown', 'mousedown', 'keydown'])
        document.removeEventListener(e, a.unlock, { capture: true });
    a.ctx.close();
    delete Module.plumbixAudio;
});

EM_JS(int, web_audio_add_clip, (const float* samples, int count, int rate), {
    const a = Module.plumbixAudio;
    try {
        // createBuffer throws for a rate or length it does not support; the catch turns that into
        // -1.
        const buffer = a.ctx.createBuffer(1, count, rate);
        // The pointer is a byte address and HEAPF32 counts four-byte floats, so 4096 becomes index
        // 1024. The samples are copied, so the caller's memory may go afterwards.
        buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), 0);
        a.clips.push(buffer);
        return a.clips.length - 1;
    } catch (e) {
        return -1;
    }
});

// Returns 0 while the context is not running. The ended handler compares nodes, so a late event
// from an earlier source cannot release a slot that a newer one has taken. A looping source ends
// only when it is stopped.
EM_JS(int, web_audio_play, (int clip, int voice, float volume, int loop), {
    const a = Module.plumbixAudio;
    if (a.ctx.state !== 'running') return 0;
    const source = a.ctx.createBufferSource();
    source.buffer = a.clips[clip];
    source.loop = loop !== 0;
    const gain = a.ctx.createGain();
    gain.gain.value = volume;
    source.connect(gain).connect(a.master);
    const node = { source, gain };
    source.onended = () => {
        if (a.voices[voice] !== node) return;
        gain.disconnect();
        a.voices[voice] = null;
        a.ended.push(voice);
    };
    a.voices[voice] = node;
    source.start();
    return 1;
});

// The node may already be gone while C++ still has the slot as busy, between the ended event and
// its collection.
EM_JS(void, web_audio_set_volume, (int voice, float volume), {
    const v = Module.plumbixAudio.voices[voice];
    if (v) v.gain.gain.value = volume;
});

// Leaves the slot filled: stopping makes the source fire its ended event, and that handler clears
// it.
EM_JS(void, web_audio_stop, (int voice), {
    const v = Module.plumbixAudio.voices[voice];
    if (v) v.source.stop();
});

// Acts on the master gain alone, so voices run on silently with their own volumes kept.
EM_JS(void, web_audio_set_muted, (int muted), {
    Module.plumbixAudio.master.gain.value = muted ? 0 : 1;
});

EM_JS(int, web_audio_next_ended, (), {
    const a = Module.plumbixAudio;
    return a.ended.length ? a.ended.shift() : -1;
});

// The text is allocated on the C heap with room for its terminator, and the caller must free it.
EM_JS(char*, web_audio_state, (), {
    const a = Module.plumbixAudio;
    const s = a ? a.ctx.state : 'closed';
    const n = lengthBytesUTF8(s) + 1;
    const p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});

} // namespace

std::unique_ptr<WebAudioBackend> WebAudioBackend::open(std::string& error) {
    if (!web_audio_open()) {
        error = "the page has no Web Audio";
        return nullptr;
    }
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<WebAudioBackend>(new WebAudioBackend());
}

WebAudioBackend::~WebAudioBackend() { web_audio_close(); }

int WebAudioBackend::add_clip(const SoundClip& clip) {
    if (clip.samples.empty() || clip.sample_rate <= 0) return -1;
    const int id = web_audio_add_clip(clip.samples.data(), static_cast<int>(clip.samples.size()), clip.sample_rate);
    if (id >= 0) {
        // Ids are positions in a list that only grows, so the newest id plus one is the count, and
        // loops_ stays parallel to that list.
        clips_ = id + 1;
        loops_.resize(static_cast<std::size_t>(clips_));
        loops_[static_cast<std::size_t>(id)] = clip.loop;
    }
    return id;
}

int WebAudioBackend::play(int clip, float volume, bool once) {
    if (clip < 0 || clip >= clips_) return -1;
    for (int voice = 0; voice < kVoices; ++voice)
        if (!busy_[voice]) {
            const bool loop = loops_[static_cast<std::size_t>(clip)] && !once;
            // A refused start returns before the slot is marked busy, so the slot remains
            // available.
            if (!web_audio_play(clip, voice, std::clamp(volume, 0.0f, 1.0f), loop ? 1 : 0)) return -1;
            busy_[voice] = true;
            return voice;
        }
    return -1;
}

void WebAudioBackend::set_volume(int voice, float volume) {
    if (voice >= 0 && voice < kVoices && busy_[voice]) web_audio_set_volume(voice, std::clamp(volume, 0.0f, 1.0f));
}

void WebAudioBackend::stop(int voice) {
    if (voice >= 0 && voice < kVoices && busy_[voice]) web_audio_stop(voice);
}

void WebAudioBackend::set_muted(bool muted) { web_audio_set_muted(muted ? 1 : 0); }

int WebAudioBackend::collect_finished(std::span<int> out) {
    int n = 0;
    // Once out is full the rest stays queued for the next call, so callers repeat until they get
    // 0.
    while (n < static_cast<int>(out.size())) {
        const int voice = web_audio_next_ended();
        if (voice < 0) break;
        // News for a slot that is not busy is dropped without using a place in out.
        if (voice >= kVoices || !busy_[voice]) continue;
        busy_[voice] = false;
        out[static_cast<std::size_t>(n++)] = voice;
    }
    return n;
}

std::string WebAudioBackend::context_state() {
    char* s = web_audio_state();
    // Copied before the buffer is freed.
    std::string state(s);
    std::free(s);
    return state;
}

} // namespace engine
