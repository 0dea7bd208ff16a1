#pragma once
// An animation clip: keyed tracks bound by child path and property, and named events at times.
//
// In a data file (JSON):
//   { "name": "Lid Open", "length": 2.0, "loop": false,
//     "tracks": [
//       { "path": "Box/Lid", "property": "position", "keys": [ { "t": 0, "v": [0, 0, 0] },
//                                                              { "t": 1, "v": [0, 1, 0] } ] },
//       { "path": "Box/Lid", "property": "rotation", "interpolation": "smooth",
//         "keys": [ { "t": 0, "v": [0, 0, 0], "out": [0, 0, 0] }, { "t": 2, "v": [0, 360, 0] } ] },
//       { "path": "", "property": "active", "keys": [ { "t": 0, "v": 1 }, { "t": 1.5, "v": 0 } ] },
//       { "path": "Slime", "property": "float", "name": "DeformAmount", "keys": [ ... ] } ],
//     "events": [ { "t": 1.0, "handler": "LidIsOpen" } ] }
//
// Properties: "position", "scale" (local, three values), "rotation" (local Euler angles in degrees,
// interpolated per angle so a key may turn past 360), "active" (held from key to key; on when at
// least 0.5) and "float" (a named float that a component on the object offers, see
// AnimatableFloats). Interpolation is "linear" (the default) or "smooth": cubic Hermite with the
// keys' "in" and "out" tangents (per second), a missing tangent following the neighbouring keys.
// A path names children from the animator's object down, separated by "/"; "" is the object.
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

enum class TrackProperty { Position, Rotation, Scale, Active, Float };

struct Keyframe {
    float time = 0.0f;
    glm::vec3 value{0.0f};
    glm::vec3 in_tangent{0.0f};
    glm::vec3 out_tangent{0.0f};
};

struct AnimationTrack {
    std::string path;
    TrackProperty property = TrackProperty::Position;
    std::string float_name; // for Float
    bool smooth = false;
    std::vector<Keyframe> keys; // ascending times; floats use value.x

    glm::vec3 sample(float time) const;
};

struct AnimationEvent {
    float time = 0.0f;
    std::string handler;
    float number = 0.0f;
    std::string text;
};

class AnimationClip {
public:
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events; // in time order

    // A clip from its JSON form; nullptr with the reason in error when it is malformed.
    static std::unique_ptr<AnimationClip> from_json(const nlohmann::json& j, std::string& error);
};

} // namespace engine
