/*
 * Builds an AnimationClip from JSON and evaluates its tracks at a given time. from_json takes the
 * clip's fields one after another and hands each track to track_of, which reads keys through
 * values and number. Bad data is thrown as an exception from any depth and from_json turns it into
 * an error text and a null result, so a caller gets a complete clip or none.
 * AnimationTrack::sample depends on what loading enforces: finite numbers and key times that
 * strictly increase.
 */
#include "engine/anim/animation_clip.h"
#include "engine/assets/asset_fields.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {
namespace {

using nlohmann::json;

struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws unless j is a JSON number that is finite as a float; what names the field in the message.
float number(const json& j, const char* what) {
    if (!j.is_number())
        throw Malformed(std::string(what) + " is not a number");
    float v = j.get<float>();
    // Valid JSON can still hold a number too large for a float, such as 1e39, and an infinite key
    // would spoil each pose blended from it.
    if (!std::isfinite(v))
        throw Malformed(std::string(what) + " is not finite");
    return v;
}

// A count of 1 expects a bare number and puts it in x, leaving y and z at 0. Other counts need an
// array of exactly that size.
glm::vec3 values(const json& j, int count, const char* what) {
    if (count == 1)
        return glm::vec3(number(j, what), 0, 0);
    if (!j.is_array() || static_cast<int>(j.size()) != count)
        throw Malformed(std::string(what) + " needs " + std::to_string(count) + " numbers");
    glm::vec3 v(0.0f);
    for (int i = 0; i < count; ++i)
        v[i] = number(j[i], what);
    return v;
}

TrackProperty property_of(const std::string& s) {
    if (s == "position")
        return TrackProperty::Position;
    if (s == "rotation")
        return TrackProperty::Rotation;
    if (s == "scale")
        return TrackProperty::Scale;
    if (s == "active")
        return TrackProperty::Active;
    if (s == "float")
        return TrackProperty::Float;
    throw Malformed("unknown property \"" + s + "\"");
}

// Reads one track. A field of the wrong JSON type makes value() throw a json exception, which
// from_json catches apart from Malformed.
AnimationTrack track_of(const json& j) {
    if (!j.is_object())
        throw Malformed("a track is not an object");
    AnimationTrack t;
    t.path = j.value("path", std::string());
    t.property = property_of(j.value("property", std::string()));
    if (t.property == TrackProperty::Float) {
        t.float_name = j.value("name", std::string());
        if (t.float_name.empty())
            throw Malformed("a float track needs a \"name\"");
    }
    const std::string interpolation = j.value("interpolation", std::string("linear"));
    if (interpolation == "smooth")
        t.smooth = true;
    else if (interpolation != "linear")
        throw Malformed("unknown interpolation \"" + interpolation + "\"");
    // Active and float tracks have one number per key, so "v", "in" and "out" are bare numbers
    // there and three-element arrays elsewhere.
    const int count = (t.property == TrackProperty::Active || t.property == TrackProperty::Float) ? 1 : 3;
    // Presence is tested first because operator[] on a const object must not be given a missing
    // key. A missing list becomes a null value, which the next check refuses.
    const json& keys = j.contains("keys") ? j["keys"] : json();
    if (!keys.is_array() || keys.empty())
        throw Malformed("track \"" + t.path + "\" has no keys");
    std::vector<bool> has_in, has_out;
    for (const json& k : keys) {
        if (!k.is_object() || !k.contains("t") || !k.contains("v"))
            throw Malformed("a key needs \"t\" and \"v\"");
        Keyframe key;
        key.time = number(k["t"], "a key time");
        // Equal times are refused as well, since both the slopes below and sample divide by the
        // gap between two keys.
        if (!t.keys.empty() && key.time <= t.keys.back().time)
            throw Malformed("key times must increase");
        key.value = values(k["v"], count, "a key value");
        // Remembers which tangents the file gave, because a tangent of 0 in the key could be
        // either given or left out.
        has_in.push_back(k.contains("in"));
        has_out.push_back(k.contains("out"));
        if (k.contains("in"))
            key.in_tangent = values(k["in"], count, "a tangent");
        if (k.contains("out"))
            key.out_tangent = values(k["out"], count, "a tangent");
        t.keys.push_back(key);
    }
    // Tangents left out follow the neighbours (one-sided at the ends).
    const std::size_t n = t.keys.size();
    // A lone key is left out because it would be its own neighbour and the time difference would
    // be 0. For times 0, 1, 3 with values 0, 2, 3 the slopes are 2 at the first key, (3 - 0) / (3
    // - 0) = 1 in the middle and 0.5 at the last.
    for (std::size_t i = 0; i < n && n > 1; ++i) {
        const Keyframe& a = t.keys[i == 0 ? 0 : i - 1];
        const Keyframe& b = t.keys[i + 1 == n ? n - 1 : i + 1];
        const glm::vec3 slope = (b.value - a.value) / (b.time - a.time);
        // If the file gives just one side, the other side copies it, so the curve passes through
        // the key without a kink.
        if (!has_in[i])
            t.keys[i].in_tangent = has_out[i] ? t.keys[i].out_tangent : slope;
        if (!has_out[i])
            t.keys[i].out_tangent = has_in[i] ? t.keys[i].in_tangent : slope;
    }
    return t;
}

} // namespace

// Times outside the keys hold the first or last value. Past those two returns, time lies strictly
// between two keys.
glm::vec3 AnimationTrack::sample(float time) const {
    if (keys.empty())
        return glm::vec3(0.0f);
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // Finds the first key later than time. It can be neither the first key nor the end, so the key
    // before it exists; a time exactly on a key makes that key a, with s = 0.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (property == TrackProperty::Active)
        return a.value;
    const float h = b.time - a.time;
    // s runs from 0 at a to 1 at b. With keys 10 at 1 s and 20 at 3 s, time 1.5 gives s = 0.25 and
    // a linear value of 12.5.
    const float s = (time - a.time) / h;
    if (!smooth)
        return a.value + (b.value - a.value) * s;
    // Tangents are per second while s covers the whole gap, so they are scaled by h. At s = 0.5
    // the weights are 0.5 for each value, 0.125 for the out tangent and -0.125 for the in tangent.
    const float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * h * a.out_tangent +
           (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * h * b.in_tangent;
}

std::unique_ptr<AnimationClip> AnimationClip::from_json(const json& j, std::string& error) {
    try {
        if (!j.is_object())
            throw Malformed("a clip is not an object");
        auto clip = std::make_unique<AnimationClip>();
        if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
            throw Malformed("a clip needs a \"name\"");
        clip->name = j["name"].get<std::string>();
        // The name is known from here on, so the inner catch can put it in front of the reason.
        try {
            clip->loop = j.value("loop", false);
            if (j.contains("tracks")) {
                if (!j["tracks"].is_array())
                    throw Malformed("\"tracks\" is not a list");
                for (const json& t : j["tracks"])
                    clip->tracks.push_back(track_of(t));
            }
            if (j.contains("events")) {
                if (!j["events"].is_array())
                    throw Malformed("\"events\" is not a list");
                for (const json& e : j["events"]) {
                    if (!e.is_object() || !e.contains("t") || !e.contains("handler") ||
                        !e["handler"].is_string())
                        throw Malformed("an event needs \"t\" and \"handler\"");
                    AnimationEvent ev;
                    ev.time = number(e["t"], "an event time");
                    ev.handler = e["handler"].get<std::string>();
                    if (e.contains("number"))
                        ev.number = number(e["number"], "an event number");
                    ev.text = e.value("text", std::string());
                    clip->events.push_back(std::move(ev));
                }
                // Animator::fire stops at the first event past its range and so needs time order.
                // The stable sort keeps events of equal time in file order.
                std::stable_sort(
                    clip->events.begin(), clip->events.end(),
                    [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
            }
            // Without a "length" the clip ends at its latest key or event: a last key at 1.5 and
            // an event at 2 give 2. track_of refuses empty key lists, so back() has a key to
            // return.
            float last = 0.0f;
            for (const auto& t : clip->tracks)
                last = std::max(last, t.keys.back().time);
            for (const auto& e : clip->events)
                last = std::max(last, e.time);
            clip->length = j.contains("length") ? number(j["length"], "the length") : last;
            if (clip->length < 0.0f)
                throw Malformed("the length is negative");
            // Playback stays within 0 and the length, so an event outside could not fire. Keys are
            // not held to this range.
            for (const auto& e : clip->events)
                if (e.time < 0.0f || e.time > clip->length)
                    throw Malformed("event \"" + e.handler + "\" is outside the clip");
        } catch (const Malformed& m) {
            throw Malformed("clip \"" + clip->name + "\": " + m.what());
        }
        return clip;
    } catch (const Malformed& m) {
        error = m.what();
    } catch (const json::exception& e) {
        error = e.what();
    }
    return nullptr;
}

} // namespace engine
