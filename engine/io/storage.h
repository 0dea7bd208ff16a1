#pragma once
// The per-user persistent data folder and the file operations the game needs.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Storage {
public:
    // $XDG_DATA_HOME/plumbix (or ~/.local/share/plumbix), created when missing.
    static std::filesystem::path persistent_data_path();
    // Points the data folder elsewhere (tests, demos); an empty path restores the default.
    static void set_persistent_data_path(const std::filesystem::path& path);

    static std::filesystem::path path_of(const std::string& file_name);

    static bool exists(const std::filesystem::path& path);
    static std::optional<std::uint64_t> length(const std::filesystem::path& path);
    static std::optional<std::vector<std::uint8_t>> read(const std::filesystem::path& path);
    // Creates or replaces a file directly. Returns false (and sets error) on failure.
    static bool write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                      std::string* error = nullptr);
    // Replaces a file so that it is always either whole-old or whole-new: writes a temporary file
    // in the same folder, flushes and syncs it, then renames it over the target. A symbolic link is
    // followed: its final target is replaced and the link stays.
    static bool write_atomic(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                             std::string* error = nullptr);
    // Creates a file that did not exist, whole or not at all: written and synced under a temporary name,
    // then linked to path, which fails (EEXIST) rather than replace a file of that name.
    static bool write_new_atomic(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                                 std::string* error = nullptr);
    // The call that syncs write_atomic's temporary file (fsync when null): a seam for tests that
    // make the sync fail. Returns the previous one.
    using SyncFile = int (*)(int fd);
    static SyncFile set_sync_file(SyncFile sync);

    static bool remove(const std::filesystem::path& path);
    static bool rename(const std::filesystem::path& from, const std::filesystem::path& to,
                       std::string* error = nullptr);
};

} // namespace engine
