#pragma once
// Recorded frames as a text file: every frame followed by a line break, so an empty line is a
// frame without points and an empty file is a recording without frames. Line breaks may be
// "\r\n". The texts are not checked here; decoding reports damaged frames.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class RecordingFile {
public:
    static std::vector<std::string> Parse(std::string_view text);
    static std::string Format(const std::vector<std::string>& frames);
    // False with error filled when the file cannot be read or written; frames are then untouched.
    static bool Read(const std::filesystem::path& path, std::vector<std::string>& frames, std::string& error);
    static bool Write(const std::filesystem::path& path, const std::vector<std::string>& frames, std::string& error);
};
