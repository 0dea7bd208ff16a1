#pragma once
// The state machine an Animator runs: one clip per state, transitions taken when a trigger is set
// or when the state's clip reaches its end.
//
// In a data file (JSON):
//   { "name": "Making", "default": "Idle",
//     "states": [ { "name": "Idle", "clip": "Idle" }, { "name": "Open", "clip": "Lid Open", "speed": 1 } ],
//     "transitions": [ { "from": "*", "to": "Open", "trigger": "Open" },
//                      { "from": "Open", "to": "Idle", "at_end": true } ] }
//
// "from": "*" is any state (a trigger transition may then restart the current state). Trigger
// transitions are tried in file order; the clips are named and found in an AnimationLibrary.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;

struct AnimatorState {
    std::string name;
    std::string clip_name;
    const AnimationClip* clip = nullptr; // resolved by the library; nullptr: an empty clip
    float speed = 1.0f;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    static constexpr int kAtEnd = -1;
    int from = kAnyState;
    int to = 0;
    int trigger = kAtEnd; // a trigger index, or kAtEnd
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<std::string> triggers;
    int default_state = 0;

    int state_index(std::string_view state) const;
    int trigger_index(std::string_view trigger) const;

    static std::unique_ptr<AnimatorController> from_json(const nlohmann::json& j, std::string& error);
};

} // namespace engine
