/*
 * Converts between recorded frames and their line-based text, and moves that text to and from
 * disk. Read goes through Parse and Write through Format, so the frame order and empty frames
 * survive a round trip.
 */
#include "input/recording_file.h"

#include "engine/io/storage.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>

std::vector<std::string> RecordingFile::Parse(std::string_view text) {
    std::vector<std::string> frames;
    std::size_t start = 0;
    // A final line break starts no further frame: "a\n\nb\n" gives "a", "" and "b".
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        std::string_view line = text.substr(start, nl == std::string_view::npos ? text.npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        frames.emplace_back(line);
        // A last line without a break is still kept as a frame.
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return frames;
}

std::string RecordingFile::Format(const std::vector<std::string>& frames) {
    std::string text;
    for (const std::string& f : frames) {
        text += f;
        text += '\n';
    }
    return text;
}

bool RecordingFile::Read(const std::filesystem::path& path, std::vector<std::string>& frames, std::string& error) {
    const std::optional<std::vector<std::uint8_t>> bytes = engine::Storage::read(path);
    if (!bytes) {
        error = path.string() + ": cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    // Assigned only after a successful read; each frame owns its text, so the temporary string may
    // go.
    frames = Parse(std::string(bytes->begin(), bytes->end()));
    return true;
}

bool RecordingFile::Write(const std::filesystem::path& path, const std::vector<std::string>& frames,
                          std::string& error) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f) f << Format(frames);
    // Closing flushes the buffer, so a late write error shows up in the check below, as does a
    // failed open.
    f.close();
    if (!f) {
        error = path.string() + ": cannot be written";
        return false;
    }
    return true;
}
