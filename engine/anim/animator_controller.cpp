/*
 * Builds an AnimatorController from JSON, turning the names of states and triggers into indices
 * for Animator to use. States are read first because the default state and the transitions refer
 * to them by name. Triggers have no list of their own in the data; they are collected from the
 * transitions that use them. A fault throws out of the parsing, and from_json returns null with
 * the reason, so no partly built controller gets out.
 */
#include "engine/anim/animator_controller.h"
#include "engine/assets/asset_fields.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {
namespace {
using nlohmann::json;
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// required only demands that the key is there; the text itself may be empty, which is why
// from_json checks the controller's name again.
std::string text(const json& j, const char* key, bool required) {
    if (!j.contains(key)) {
        if (required)
            throw Malformed(std::string("needs \"") + key + "\"");
        return {};
    }
    if (!j[key].is_string())
        throw Malformed(std::string("\"") + key + "\" is not text");
    return j[key].get<std::string>();
}
} // namespace

// Gives -1 for an unknown name. from_json also calls it while the list is still growing, to find
// duplicates.
int AnimatorController::state_index(std::string_view state) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state)
            return static_cast<int>(i);
    return -1;
}

// The index is also the trigger's slot in each Animator's triggers_.
int AnimatorController::trigger_index(std::string_view trigger) const {
    for (std::size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i] == trigger)
            return static_cast<int>(i);
    return -1;
}

std::unique_ptr<AnimatorController> AnimatorController::from_json(const json& j, std::string& error) {
    auto c = std::make_unique<AnimatorController>();
    try {
        if (!j.is_object())
            throw Malformed("a controller is not an object");
        c->name = text(j, "name", true);
        if (c->name.empty())
            throw Malformed("needs a \"name\"");
        // Reasons thrown inside carry no subject, because the catch below adds it, as in:
        // controller "Door" has no states. A json exception skips that step and arrives without
        // the name.
        try {
            if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
                throw Malformed("has no states");
            for (const json& s : j["states"]) {
                if (!s.is_object())
                    throw Malformed("a state is not an object");
                AnimatorState st;
                st.name = text(s, "name", true);
                st.clip_name = text(s, "clip", false);
                if (s.contains("speed")) {
                    // Animator::run only moves time forward, so negative speeds are refused. Speed
                    // 0 is allowed and holds the clip still.
                    if (!s["speed"].is_number() || !std::isfinite(s["speed"].get<float>()) ||
                        s["speed"].get<float>() < 0)
                        throw Malformed("state \"" + st.name + "\" has a bad speed");
                    st.speed = s["speed"].get<float>();
                }
                // Lookups stop at the first match, so a second state of the same name could not be
                // reached.
                if (c->state_index(st.name) >= 0)
                    throw Malformed("state \"" + st.name + "\" appears twice");
                c->states.push_back(std::move(st));
            }
            const std::string first = text(j, "default", false);
            // Without a "default" the first state is used, which exists because an empty list was
            // refused above. With states A and B, "B" gives 1, while "C" gives -1 and is refused.
            c->default_state = first.empty() ? 0 : c->state_index(first);
            if (c->default_state < 0)
                throw Malformed("unknown default state \"" + first + "\"");
            if (j.contains("transitions")) {
                if (!j["transitions"].is_array())
                    throw Malformed("\"transitions\" is not a list");
                for (const json& t : j["transitions"]) {
                    if (!t.is_object())
                        throw Malformed("a transition is not an object");
                    AnimatorTransition tr;
                    const std::string from = text(t, "from", true), to = text(t, "to", true);
                    tr.from = from == "*" ? AnimatorTransition::kAnyState : c->state_index(from);
                    tr.to = c->state_index(to);
                    // Tests the text for "*" and not the index, so the value of kAnyState cannot
                    // be mistaken for a failed lookup.
                    if (from != "*" && tr.from < 0)
                        throw Malformed("unknown state \"" + from + "\"");
                    if (tr.to < 0)
                        throw Malformed("unknown state \"" + to + "\"");
                    const std::string trigger = text(t, "trigger", false);
                    const bool at_end = t.value("at_end", false);
                    // Both sides are equal when neither is given (true and true) or both are
                    // (false and false), so exactly one must be present.
                    if (trigger.empty() == !at_end)
                        throw Malformed("a transition needs either a \"trigger\" or \"at_end\"");
                    // Animator::at_end_transition compares from with the current state, so an
                    // any-state entry would not match.
                    if (at_end && tr.from == AnimatorTransition::kAnyState)
                        throw Malformed("an \"at_end\" transition needs a state to come from");
                    if (!trigger.empty()) {
                        tr.trigger = c->trigger_index(trigger);
                        // A new name takes the next index and a known one is shared: two
                        // transitions on "Open" both get 0, then "Close" gets 1.
                        if (tr.trigger < 0) {
                            tr.trigger = static_cast<int>(c->triggers.size());
                            c->triggers.push_back(trigger);
                        }
                    }
                    c->transitions.push_back(tr);
                }
            }
        } catch (const Malformed& m) {
            throw Malformed("controller \"" + c->name + "\" " + m.what());
        }
        return c;
    } catch (const Malformed& m) {
        error = m.what();
    } catch (const json::exception& e) {
        error = e.what();
    }
    return nullptr;
}

} // namespace engine
