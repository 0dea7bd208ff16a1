/*
 * Routes events from static calls to whichever implementation is installed in one process-wide
 * pointer, and drops them when there is none. The recorder installs itself on construction and
 * stores events with their names unchanged. Conversion to the service form happens separately,
 * when an event's name is asked for or checked. The pointer does not own its target and has no
 * lock.
 */
#include "core/analytics.h"

#include "engine/core/log.h"

#include <cctype>

namespace {
Analytics* g_current = nullptr;

std::string replace_all(std::string s, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement is never scanned again. from
    // must not be empty, as an empty string matches everywhere.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

std::string service_name(std::string_view name) {
    // The order matters: replacing blanks first would turn "A - B" into "A_-_B", while this gives
    // "A_B".
    return replace_all(replace_all(std::string(name), " - ", " "), " ", "_");
}
} // namespace

std::string Analytics_Event::EventName() const {
    std::string n = service_name(name);
    // std::tolower needs a value in the unsigned char range; a negative char would be undefined
    // behaviour.
    for (char& c : n)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return n;
}

Analytics* Analytics::current() {
    return g_current;
}
void Analytics::set_current(Analytics* analytics) {
    g_current = analytics;
}

void Analytics::Log(const GenericAction* action, const std::string& name,
                    const Analytics_Parameters& parameters) {
    if (g_current)
        g_current->LogEvent(action, name, parameters);
}

void Analytics::CheckIfValidEventName(std::string_view eventName, bool logResult) {
    // The converted name is what gets checked, so " - " counts as one character towards the
    // length.
    const std::string n = service_name(eventName);
    bool valid = !n.empty();
    for (char c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            valid = false;
    if (!valid)
        engine::Log::error("Must Contain Only Letter, Numbers, and Underscores - " + n);
    const bool short_enough = n.size() <= 40;
    if (!short_enough)
        engine::Log::error("Must Be Less Than 40 Characters - " + std::to_string(n.size()) + " - " + n);
    if (valid && short_enough && logResult)
        engine::Log::info("Ok " + std::to_string(n.size()));
}

// The previous implementation is saved before this one replaces it, which lets recorders nest.
Analytics_Recorder::Analytics_Recorder() : previous_(Analytics::current()) {
    Analytics::set_current(this);
}

Analytics_Recorder::~Analytics_Recorder() {
    // If something else has been installed since, it is left in place.
    if (Analytics::current() == this)
        Analytics::set_current(previous_);
}

void Analytics_Recorder::LogEvent(const GenericAction* action, const std::string& name,
                                  const Analytics_Parameters& parameters) {
    // The action is kept as a bare pointer, so it must outlive any use of the entry.
    entries_.push_back({action, Analytics_Event{name, false, parameters}});
}

std::vector<std::string> Analytics_Recorder::names() const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        out.push_back(e.event.name);
    return out;
}
