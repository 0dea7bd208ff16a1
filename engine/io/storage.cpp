/*
 * Finds the per-user data folder and reads, writes and replaces files through POSIX calls,
 * reporting failure by return value and, where the caller passes a string, by a text built from
 * errno. Both atomic writers take the same path: the bytes go to a synced temporary file, a rename
 * or link gives it its final name, and the folder is synced last. The folder override and the sync
 * hook are process-wide and have no lock, so set them while no other thread uses storage.
 */
#include "engine/io/storage.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {
namespace {
std::filesystem::path g_override;

// A single write may take fewer bytes than asked, so the loop goes on from what is done and
// retries an interrupted call. Empty input makes no call and succeeds.
bool write_fd(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads errno, so it must run before close or unlink, which may overwrite it.
void set_error(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
}

// The file a chain of symbolic links ends at (path itself when it is none).
std::filesystem::path link_target(std::filesystem::path path) {
    std::error_code ec;
    // The limit of 40 hops ends a circle of links. A dangling link yields its missing target,
    // which the write then creates.
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec)); ++hops) {
        std::filesystem::path next = std::filesystem::read_symlink(path, ec);
        if (ec) break;
        // A relative link counts from the folder that holds it: /a/save pointing to ../b/save
        // becomes /a/../b/save.
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

// The call that syncs temporary files (fsync when null); tests make it fail.
Storage::SyncFile g_sync_file = nullptr;

// Writes and syncs bytes to a new temporary file beside path; returns its name, or empty with error.
std::filesystem::path write_temporary(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                                      std::string* error) {
    std::filesystem::path tmp = path;
    // Rename and link work only within one file system, hence the same folder. The name is fixed
    // (save.dat gives save.dat.tmp), so a path needs one writer at a time.
    tmp += ".tmp";
    // O_TRUNC drops what an interrupted earlier run may have left under this name.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        set_error(error, "cannot create " + tmp.string());
        return {};
    }
    bool ok = write_fd(fd, bytes);
    if (!ok) set_error(error, "cannot write " + tmp.string());
    if (ok && (g_sync_file ? g_sync_file(fd) : ::fsync(fd)) != 0) {
        set_error(error, "cannot sync " + tmp.string());
        ok = false;
    }
    // close comes first in the test so that the descriptor is released on every path. It can
    // report a late write error; the check of ok keeps an earlier message from being replaced.
    if (::close(fd) != 0 && ok) {
        set_error(error, "cannot close " + tmp.string());
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return {};
    }
    return tmp;
}

// Makes a rename or link in path's folder durable.
void sync_folder(const std::filesystem::path& path) {
#if defined(__EMSCRIPTEN__)
    // In the browser the folder lives in memory: the page's persist hook writes it back to its
    // persistent storage.
    (void)path;
    EM_ASM({ if (Module.plumbixPersist) Module.plumbixPersist(); });
    return;
#endif
    // A file's name is stored in its folder, so syncing the file alone does not secure the new
    // name. A bare file name has no parent and means the working folder. Errors are ignored here,
    // as the file is already in place.
    std::filesystem::path dir = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}
} // namespace

// The override and the environment are looked up on every call, so a change takes effect at once.
// An error while creating the folder is dropped and the path returned anyway; opening a file in it
// then fails.
std::filesystem::path Storage::persistent_data_path() {
    std::filesystem::path p;
    if (!g_override.empty()) {
        p = g_override;
    } else {
        // A relative XDG_DATA_HOME is invalid and ignored: the save file must not follow the
        // working folder.
        const char* xdg = std::getenv("XDG_DATA_HOME");
        if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
            p = std::filesystem::path(xdg) / "plumbix";
        else if (const char* home = std::getenv("HOME"); home && *home)
            p = std::filesystem::path(home) / ".local" / "share" / "plumbix";
        else p = std::filesystem::temp_directory_path() / "plumbix";
    }
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    return p;
}

void Storage::set_persistent_data_path(const std::filesystem::path& path) { g_override = path; }

std::filesystem::path Storage::path_of(const std::string& file_name) { return persistent_data_path() / file_name; }

// False for a folder and for a path that cannot be examined; a link counts as what it points to.
bool Storage::exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::uint64_t> Storage::length(const std::filesystem::path& path) {
    std::error_code ec;
    auto n = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    return n;
}

std::optional<std::vector<std::uint8_t>> Storage::read(const std::filesystem::path& path) {
    // POSIX calls: a stream would throw on a read error (a folder, a failing disk) instead of
    // reporting it; errno tells why on failure. O_NONBLOCK: opening a pipe by mistake must not
    // hang (regular files ignore it).
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    int why = 0;
    // The type is checked on the open descriptor, not the path, so the file checked is the one
    // read.
    if (::fstat(fd, &st) != 0) why = errno;
    else if (!S_ISREG(st.st_mode)) why = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    // close may change errno, so the reason is kept aside and put back for the caller.
    if (why) {
        ::close(fd);
        errno = why;
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    // The size only saves reallocations. The loop reads until read returns 0, so a file that
    // changes length meanwhile is still read to its end.
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            why = errno;
            ::close(fd);
            errno = why;
            return std::nullopt;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return bytes;
}

// Opening truncates the target, so a failure midway leaves it short; use write_atomic where the
// old content must survive.
bool Storage::write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::string* error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        set_error(error, "cannot open " + path.string());
        return false;
    }
    bool ok = write_fd(fd, bytes);
    if (!ok) set_error(error, "cannot write " + path.string());
    if (::close(fd) != 0 && ok) {
        set_error(error, "cannot close " + path.string());
        ok = false;
    }
    return ok;
}

Storage::SyncFile Storage::set_sync_file(SyncFile sync) {
    SyncFile before = g_sync_file;
    g_sync_file = sync;
    return before;
}

bool Storage::write_atomic(const std::filesystem::path& link_or_file, const std::vector<std::uint8_t>& bytes,
                           std::string* error) {
    // Resolved first because rename would replace the link itself, not the file behind it.
    const std::filesystem::path path = link_target(link_or_file);
    const std::filesystem::path tmp = write_temporary(path, bytes, error);
    if (tmp.empty()) return false;
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        set_error(error, "cannot replace " + path.string());
        ::unlink(tmp.c_str());
        return false;
    }
    sync_folder(path);
    return true;
}

bool Storage::write_new_atomic(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                               std::string* error) {
    const std::filesystem::path tmp = write_temporary(path, bytes, error);
    if (tmp.empty()) return false;
    // link refuses an existing name in one step, where a separate existence test would leave a
    // gap. On success the file has two names, and unlinking the temporary one leaves path.
    const bool linked = ::link(tmp.c_str(), path.c_str()) == 0;
    if (!linked) set_error(error, "cannot create " + path.string());
    ::unlink(tmp.c_str());
    if (linked) sync_folder(path);
    return linked;
}

// False both when there was nothing to remove and when removing failed.
bool Storage::remove(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::remove(path, ec);
}

// An existing file at the new name is replaced. Unlike the atomic writers, this does not sync the
// folder.
bool Storage::rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        set_error(error, "cannot rename " + from.string());
        return false;
    }
    return true;
}

} // namespace engine
