#pragma once
// File and text operations of the save file and the saved records. Stateless.
//
// Writing never truncates the file in place: the new contents go to a temporary file in the same folder,
// which is flushed, synced and renamed over the old one, so that the file is always whole, old or new.
#include "core/save_value.h"
#include "data/nrbf/value.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LoadAndSave {
public:
    // The persistent data folder joined with saveName.
    static std::filesystem::path FilePath(const std::string& saveName);

    struct FileRead {
        enum class Status {
            Read,        // root holds the decoded graph
            Missing,     // no file
            Empty,       // a file of length 0
            Unreadable,  // a file that cannot be opened or read
            Undecodable, // bytes that are not a save file
        };
        Status status = Status::Missing;
        nrbf::Value root;
        std::vector<std::uint8_t> bytes; // the file's contents, when they could be read
        std::string message;             // the trace written, when not Read
        std::vector<std::string> notes;  // Read: what was read but not as written (the file is partly read)
    };
    // Reads and decodes one object graph, writing the trace of a failure: "LOAD FROM FILE ERROR: FILE DOES
    // NOT EXIST", "LOAD FROM FILE ERROR: FILE LENGTH <n>" or "LOAD FROM FILE EXCEPTION <message>". A file
    // longer than the decoder's size bound is refused without being read.
    static FileRead ReadFile(const std::filesystem::path& filePath);
    // The root of the file's graph, or null.
    static nrbf::Value LoadFromFilePath(const std::filesystem::path& filePath);

    // Encodes obj and replaces the file saveName with it. Returns the failure message, empty on success;
    // on failure the earlier file is untouched.
    static std::string SaveToFile(const nrbf::Value& obj, const std::string& saveName);
    // Replaces FilePath(saveName) with bytes (the shared picture "Snapshot.png").
    static bool SaveBytesToFile(const std::vector<std::uint8_t>& bytes, const std::string& saveName,
                                std::string* error = nullptr);
    static bool DeleteFile(const std::string& saveName);

    // Moves a file that could not be read out of the way, to "<name>.damaged-<ticks>" in its folder (never
    // over another file). Returns the new path, or nullopt with error.
    static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file,
                                                          std::string* error);
    // Writes bytes to a fresh "<name>.damaged-<ticks>" beside file (never over another file, and whole or
    // not at all), leaving file in place.
    static std::optional<std::filesystem::path>
    KeepCopy(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes, std::string* error);

    // The JSON text of a registered record: one object, keys = field names in field order.
    static std::string SaveJson(const SaveRecord& obj);
    static std::string SaveToString(const SaveRecord& save) { return SaveJson(save); }
    // Overwrites the fields whose keys the text holds; absent keys leave fields unchanged. Text that is
    // not JSON, not an object or holds a value of the wrong type changes nothing: false, with the message
    // in error and on the error log.
    static bool LoadJson(SaveRecord& obj, std::string_view json, std::string* error = nullptr);
    static bool LoadFromString(SaveRecord& load, std::string_view json, std::string* error = nullptr) {
        return LoadJson(load, json, error);
    }
    // Deep copy through the text form: LoadJson(load, SaveJson(from)).
    static bool LoadFrom(SaveRecord& load, const SaveRecord& from, std::string* error = nullptr);
};
