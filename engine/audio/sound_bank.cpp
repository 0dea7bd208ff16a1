/*
 * Turns the text of a sound bank into recipes and hands the rendered sounds to a player. Control
 * runs from load through read_file to parse, which gives each entry to recipe, and recipe gives
 * each layer to layer. The small readers below them check one key at a time and throw on the first
 * wrong value. parse catches this per entry, logs the reason and goes on, so one bad entry costs
 * only itself.
 */
#include "engine/audio/sound_bank.h"

#include "engine/assets/asset_fields.h"
#include "engine/audio/sound_player.h"
#include "engine/audio/synthesizer.h"
#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {

using nlohmann::json;

// Carries the reason an entry is refused. The readers throw it, recipe adds the layer's index to
// it, and parse logs it.
struct BadEntry : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Refuses keys outside the list, so a misspelt key is reported instead of silently leaving a
// default in place. It also establishes that j is an object, which the lookups by key after it
// rely on.
void allow_only(const json& j, std::string_view what, std::initializer_list<std::string_view> keys) {
    if (!j.is_object())
        throw BadEntry(std::string(what) + " is not an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (std::string_view k : keys)
            known = known || it.key() == k;
        if (!known)
            throw BadEntry("unknown key \"" + it.key() + "\" in " + std::string(what));
    }
}

// A missing key gives the fallback as it is, without the range check, so a caller may pass a
// fallback outside min..max.
float number(const json& j, std::string_view key, float fallback, float min, float max) {
    auto it = j.find(key);
    if (it == j.end())
        return fallback;
    if (!it->is_number())
        throw BadEntry(std::string(key) + " is not a number");
    const float v = it->get<float>();
    // Written as a negated test so that a NaN, for which both comparisons are false, is refused
    // too.
    if (!(v >= min && v <= max))
        throw BadEntry(std::string(key) + " = " + it->dump() + " is outside " + std::to_string(min) + " .. " +
                       std::to_string(max));
    return v;
}

// Accepts three forms: a number for a constant, a pair, or an object with a curve. Both ends must
// lie in min..max in each form.
dsp::Sweep sweep(const json& j, std::string_view key, dsp::Sweep fallback, float min, float max) {
    auto it = j.find(key);
    if (it == j.end())
        return fallback;
    auto check = [&](float v) {
        if (!(v >= min && v <= max))
            throw BadEntry(std::string(key) + " value " + std::to_string(v) + " is out of range");
        return v;
    };
    if (it->is_number())
        return dsp::Sweep(check(it->get<float>()));
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        const float a = check((*it)[0].get<float>()), b = check((*it)[1].get<float>());
        // A pair is exponential when it can be: [1400, 600] is, while a pair with a zero end
        // becomes linear.
        return dsp::Sweep(a, b, a > 0.0f && b > 0.0f);
    }
    if (it->is_object()) {
        allow_only(*it, key, {"from", "to", "curve"});
        // A curve that is not a string makes the JSON library throw its own exception, which is
        // why the callers catch that type as well.
        const std::string curve = it->value("curve", std::string("exp"));
        if (curve != "exp" && curve != "linear")
            throw BadEntry("unknown curve \"" + curve + "\"");
        // number returns a fallback unchecked, so the outer check covers a start taken from the
        // default.
        const float a = check(number(*it, "from", fallback.from, min, max));
        // A missing end repeats the start: {"from": 200} stays at 200 throughout.
        const float b = check(number(*it, "to", a, min, max));
        return dsp::Sweep(a, b, curve == "exp" && a > 0.0f && b > 0.0f);
    }
    throw BadEntry(std::string(key) + " is neither a number, a pair nor a sweep");
}

dsp::Waveform waveform(const std::string& s) {
    static const std::pair<const char*, dsp::Waveform> names[] = {
        {"sine", dsp::Waveform::Sine},        {"triangle", dsp::Waveform::Triangle},
        {"square", dsp::Waveform::Square},    {"saw", dsp::Waveform::Saw},
        {"noise", dsp::Waveform::WhiteNoise}, {"pink", dsp::Waveform::PinkNoise},
        {"brown", dsp::Waveform::BrownNoise}};
    // The match is exact, including case; "noise" is the spelling for white noise.
    for (const auto& [n, w] : names)
        if (s == n)
            return w;
    throw BadEntry("unknown source \"" + s + "\"");
}

// None has no spelling in the file; a layer gets no filter type from here unless it has a filter
// block.
dsp::FilterType filter_type(const std::string& s) {
    if (s == "lowpass")
        return dsp::FilterType::LowPass;
    if (s == "highpass")
        return dsp::FilterType::HighPass;
    if (s == "bandpass")
        return dsp::FilterType::BandPass;
    throw BadEntry("unknown filter \"" + s + "\"");
}

// Works like number: a missing key gives the fallback, while a value of the wrong type is an error
// and not a reason to fall back.
std::string text(const json& j, std::string_view key, std::string fallback) {
    auto it = j.find(key);
    if (it == j.end())
        return fallback;
    if (!it->is_string())
        throw BadEntry(std::string(key) + " is not a string");
    return it->get<std::string>();
}

// Starts from the defaults of SoundLayer and overwrites what the entry names. An optional block
// that is missing leaves its fields untouched.
SoundLayer layer(const json& j) {
    allow_only(j, "layer",
               {"source", "gain", "start", "length", "pitch", "vibrato", "partials", "filter", "tremolo",
                "envelope", "repeat"});
    SoundLayer l;
    l.source = waveform(text(j, "source", "sine"));
    l.gain = number(j, "gain", 1.0f, 0.0f, 10.0f);
    l.start = number(j, "start", 0.0f, 0.0f, 30.0f);
    // A missing length is passed on as -1, and the range starts there so that the file can also
    // write that value.
    l.length = number(j, "length", -1.0f, -1.0f, 30.0f);
    l.pitch = sweep(j, "pitch", l.pitch, 1.0f, 20000.0f);
    if (auto it = j.find("vibrato"); it != j.end()) {
        allow_only(*it, "vibrato", {"rate", "depth"});
        // These defaults count only when the block is present: an empty vibrato block gives rate 5
        // and depth 0.5.
        l.vibrato_rate = number(*it, "rate", 5.0f, 0.0f, 200.0f);
        l.vibrato_depth = number(*it, "depth", 0.5f, 0.0f, 24.0f);
    }
    if (auto it = j.find("partials"); it != j.end()) {
        if (!it->is_array())
            throw BadEntry("partials is not an array");
        for (const json& p : *it) {
            // The ratio is required, while gain and decay may be left off from the end: [2, 0.5]
            // sets the ratio and the gain and keeps the default decay.
            if (!p.is_array() || p.empty() || p.size() > 3)
                throw BadEntry("a partial is [ratio, gain, decay]");
            // The type is tested first, because reading a number out of a string would throw the
            // library's exception instead of this clearer reason.
            for (const json& v : p)
                if (!v.is_number() || !(v.get<float>() > 0.0f))
                    throw BadEntry("a partial needs positive numbers");
            SoundLayer::Partial partial;
            partial.ratio = p[0].get<float>();
            if (p.size() > 1)
                partial.gain = p[1].get<float>();
            if (p.size() > 2)
                partial.decay = p[2].get<float>();
            l.partials.push_back(partial);
        }
        // Checked after the source is known; an empty partials array is still accepted with noise.
        if (dsp::is_noise(l.source) && !l.partials.empty())
            throw BadEntry("noise has no partials");
    }
    if (auto it = j.find("filter"); it != j.end()) {
        allow_only(*it, "filter", {"type", "cutoff", "resonance"});
        // A filter block without a type is a lowpass.
        l.filter = filter_type(text(*it, "type", "lowpass"));
        l.cutoff = sweep(*it, "cutoff", l.cutoff, 10.0f, 22000.0f);
        l.resonance = number(*it, "resonance", 0.707f, 0.1f, 20.0f);
    }
    if (auto it = j.find("tremolo"); it != j.end()) {
        allow_only(*it, "tremolo", {"rate", "depth"});
        l.tremolo_rate = number(*it, "rate", 5.0f, 0.0f, 500.0f);
        l.tremolo_depth = number(*it, "depth", 0.5f, 0.0f, 1.0f);
    }
    if (auto it = j.find("envelope"); it != j.end()) {
        allow_only(*it, "envelope", {"attack", "hold", "decay", "sustain", "release"});
        // Each fallback is the current value, so {"decay": 0.03} changes the decay and keeps the
        // rest of the envelope.
        l.envelope.attack = number(*it, "attack", l.envelope.attack, 0.0f, 30.0f);
        l.envelope.hold = number(*it, "hold", l.envelope.hold, 0.0f, 30.0f);
        l.envelope.decay = number(*it, "decay", l.envelope.decay, 0.0f, 30.0f);
        l.envelope.sustain = number(*it, "sustain", l.envelope.sustain, 0.0f, 1.0f);
        l.envelope.release = number(*it, "release", l.envelope.release, 0.0f, 30.0f);
    }
    if (auto it = j.find("repeat"); it != j.end()) {
        allow_only(*it, "repeat", {"count", "interval", "jitter", "pitch_jitter", "gain_jitter", "notes"});
        // A fraction is cut off: 2.7 gives a count of 2.
        l.repeat.count = static_cast<int>(number(*it, "count", 1.0f, 1.0f, 1000.0f));
        l.repeat.interval = number(*it, "interval", 0.0f, 0.0f, 30.0f);
        l.repeat.jitter = number(*it, "jitter", 0.0f, 0.0f, 30.0f);
        l.repeat.pitch_jitter = number(*it, "pitch_jitter", 0.0f, 0.0f, 48.0f);
        l.repeat.gain_jitter = number(*it, "gain_jitter", 0.0f, 0.0f, 1.0f);
        if (auto n = it->find("notes"); n != it->end()) {
            if (!n->is_array())
                throw BadEntry("notes is not an array");
            for (const json& v : *n) {
                if (!v.is_number())
                    throw BadEntry("a note is a number of semitones");
                l.repeat.notes.push_back(v.get<float>());
            }
        }
    }
    return l;
}

// Builds one recipe or throws. A name, a length and at least one layer are required; the other
// keys have defaults, and "comment" is accepted but not read.
SoundRecipe recipe(const json& j) {
    allow_only(j, "sound", {"name", "loop", "length", "peak_db", "seed", "layers", "comment"});
    SoundRecipe r;
    r.name = text(j, "name", "");
    // The empty fallback lets one test catch both a missing and an empty name.
    if (r.name.empty())
        throw BadEntry("no name");
    if (auto it = j.find("loop"); it != j.end()) {
        if (!it->is_boolean())
            throw BadEntry("loop is not true or false");
        r.loop = it->get<bool>();
    }
    auto it = j.find("length");
    // Tested separately, because number would return its fallback of 0 for a missing key without
    // comparing it with the minimum of 0.01.
    if (it == j.end())
        throw BadEntry("no length");
    r.length = number(j, "length", 0.0f, 0.01f, 30.0f);
    r.peak_db = number(j, "peak_db", r.peak_db, -60.0f, -0.1f);
    r.seed = static_cast<std::uint32_t>(number(j, "seed", 1.0f, 0.0f, 1e9f));
    auto layers = j.find("layers");
    if (layers == j.end() || !layers->is_array() || layers->empty())
        throw BadEntry("no layers");
    for (std::size_t k = 0; k < layers->size(); ++k) {
        // Both kinds of exception become a BadEntry that names the layer, counted from 0, such as
        // "layer 1: partials is not an array". The whole sound is then dropped, not just that
        // layer.
        try {
            r.layers.push_back(layer((*layers)[k]));
        } catch (const BadEntry& e) {
            throw BadEntry("layer " + std::to_string(k) + ": " + e.what());
        } catch (const json::exception& e) {
            throw BadEntry("layer " + std::to_string(k) + ": " + e.what());
        }
    }
    return r;
}

void report(std::string_view origin, std::string_view entry, std::string_view reason) {
    Log::error("SOUND BANK ERROR " + std::string(origin) + ": " + std::string(entry) + ": " +
               std::string(reason));
}

} // namespace

std::vector<SoundRecipe> SoundBank::parse(std::string_view json_text, std::string_view origin) {
    std::vector<SoundRecipe> out;
    // With exceptions turned off, a syntax error gives a discarded value. It costs the whole file,
    // unlike a wrong value inside an entry.
    json root = json::parse(json_text, nullptr, false);
    if (root.is_discarded()) {
        report(origin, "file", "not valid JSON");
        return out;
    }
    // find is called on an object only; for any other root, end() fills the place and the next
    // test returns before using it.
    auto sounds = root.is_object() ? root.find("sounds") : root.end();
    if (!root.is_object() || sounds == root.end() || !sounds->is_array()) {
        report(origin, "file", "no \"sounds\" array");
        return out;
    }
    for (std::size_t k = 0; k < sounds->size(); ++k) {
        const json& entry = (*sounds)[k];
        std::string label = "entry " + std::to_string(k);
        // Taken from the raw entry before it is checked, so the log can name a sound that is then
        // refused, such as entry 2 "Button".
        if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
            label += " \"" + entry["name"].get<std::string>() + "\"";
        try {
            SoundRecipe r = recipe(entry);
            bool duplicate = false;
            // The first sound with a name wins. Refused entries are not in out, so a later entry
            // may use the name of one that failed.
            for (const SoundRecipe& e : out)
                duplicate = duplicate || e.name == r.name;
            if (duplicate)
                throw BadEntry("the name is used twice");
            out.push_back(std::move(r));
        } catch (const BadEntry& e) {
            report(origin, label, e.what());
        } catch (const json::exception& e) {
            report(origin, label, e.what());
        }
    }
    return out;
}

std::vector<SoundRecipe> SoundBank::read_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    // The failure is logged here and an empty list returned, so load then adds nothing and returns
    // 0.
    if (!f) {
        report(path, "file", "cannot be read");
        return {};
    }
    std::ostringstream s;
    s << f.rdbuf();
    return parse(s.str(), path);
}

// A sound the player refuses is logged and left out of the count, and the loop goes on with the
// next one.
int SoundBank::load(const std::string& path, SoundPlayer& player) {
    int added = 0;
    for (const SoundRecipe& r : read_file(path))
        if (player.add(Synthesizer::render(r)))
            ++added;
        else
            report(path, r.name, "the sound output refused it");
    return added;
}

} // namespace engine
