/*
 * Delivers each log line to exactly one place: the active capture if there is one, else the
 * installed sink, else the standard streams. The mutex is held during delivery, so lines from
 * several threads do not mix.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex g_mutex;
std::atomic<bool> g_enabled{true};
Log::Sink g_sink;
// The innermost capture. Each remembers the one before it, so captures must end in the reverse
// order of their creation.
LogCapture* g_capture = nullptr;

void default_sink(LogLevel level, std::string_view line) {
    std::FILE* out = level == LogLevel::Error ? stderr : stdout;
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    // Flushed at once, so the line is not left in the buffer if the process dies.
    std::fflush(out);
}
} // namespace

void Log::info(std::string_view line) { write(LogLevel::Info, line); }
void Log::error(std::string_view line) { write(LogLevel::Error, line); }

void Log::write(LogLevel level, std::string_view line) {
    // Tested before locking, so disabled logging costs one atomic read.
    if (!g_enabled.load(std::memory_order_relaxed)) return;
    std::lock_guard lock(g_mutex);
    if (g_capture) {
        g_capture->lines_.push_back({level, std::string(line)});
        return;
    }
    // The sink runs under the lock, so it must not log itself.
    if (g_sink) g_sink(level, line);
    else default_sink(level, line);
}

void Log::set_enabled(bool enabled) { g_enabled.store(enabled); }
bool Log::enabled() { return g_enabled.load(); }

void Log::set_sink(Sink sink) {
    std::lock_guard lock(g_mutex);
    // An empty sink brings default_sink back.
    g_sink = std::move(sink);
}

LogCapture::LogCapture() {
    std::lock_guard lock(g_mutex);
    previous_ = g_capture;
    g_capture = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(g_mutex);
    g_capture = previous_;
}

std::vector<std::string> LogCapture::errors() const {
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::infos() const {
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.level == LogLevel::Info) out.push_back(l.text);
    return out;
}

bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace engine
