#pragma once
// The analytics interface game code logs its events through, and a local recording implementation.
// The outside services (analytics, attribution, remote configuration) plug in behind Analytics.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class GenericAction;

using Analytics_Parameters = std::vector<std::pair<std::string, std::string>>;

struct Analytics_Event {
    std::string name;
    bool isAttributionEvent = false;
    Analytics_Parameters parameters;

    // name with " - " replaced by " ", blanks by "_", lower-cased:
    // "Play - Slime Saved" → "play_slime_saved".
    std::string EventName() const;
};

class Analytics {
public:
    virtual ~Analytics() = default;

    // action: the asset that caused the event, when there is one.
    virtual void LogEvent(const GenericAction* action, const std::string& name,
                          const Analytics_Parameters& parameters) = 0;

    // The implementation events go to; none (events are dropped) until one is installed.
    static Analytics* current();
    static void set_current(Analytics* analytics);

    // Logs an event through the current implementation, when there is one.
    static void Log(const GenericAction* action, const std::string& name,
                    const Analytics_Parameters& parameters = {});

    // Writes error lines when the name, as the services see it, has characters other than letters,
    // digits and underscores, or is longer than 40 characters; "Ok <length>" with logResult otherwise.
    static void CheckIfValidEventName(std::string_view eventName, bool logResult);
};

// Keeps every event logged while it is installed; restores the previous implementation when destroyed.
class Analytics_Recorder final : public Analytics {
public:
    struct Entry {
        const GenericAction* action;
        Analytics_Event event;
    };
    Analytics_Recorder();
    ~Analytics_Recorder() override;
    Analytics_Recorder(const Analytics_Recorder&) = delete;
    Analytics_Recorder& operator=(const Analytics_Recorder&) = delete;

    void LogEvent(const GenericAction* action, const std::string& name,
                  const Analytics_Parameters& parameters) override;

    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<std::string> names() const;

private:
    std::vector<Entry> entries_;
    Analytics* previous_ = nullptr;
};
