#pragma once
// One sink for every log line. Informational and error lines; the whole log can be switched off.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view line);
    static void error(std::string_view line);
    static void write(LogLevel level, std::string_view line);

    // When disabled nothing reaches the sink.
    static void set_enabled(bool enabled);
    static bool enabled();

    // Replaces the sink (stderr by default); an empty sink restores the default.
    static void set_sink(Sink sink);
};

// Collects every line written while it lives (and keeps them from the default sink). For tests.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    std::vector<std::string> errors() const;
    std::vector<std::string> infos() const;
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<Line> lines_;
    LogCapture* previous_ = nullptr;
};

} // namespace engine
