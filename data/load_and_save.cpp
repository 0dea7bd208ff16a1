/*
 * Reads, replaces and sets aside save files, and turns saved records into JSON and back. ReadFile
 * tests a file step by step and reports the first obstacle as a status; bytes it did read stay in
 * the result, so a caller can hand them to KeepCopy. The write functions have the full contents in
 * memory before engine::Storage touches the disk. The JSON functions look up the record's
 * SaveRecordClass and leave the fields to it.
 */
#include "data/load_and_save.h"

#include "data/json_node.h"
#include "data/json_writer.h"
#include "data/nrbf/decoder.h"
#include "data/nrbf/encoder.h"
#include "data/save_record_class.h"
#include "data/savefile_codec.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/storage.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

fs::path LoadAndSave::FilePath(const std::string& saveName) {
    return engine::Storage::path_of(saveName);
}

LoadAndSave::FileRead LoadAndSave::ReadFile(const fs::path& filePath) {
    FileRead r;
    // Failures leave through here, so each status comes with a logged message. r is returned as
    // filled so far.
    const auto fail = [&r](FileRead::Status status, std::string message) {
        r.status = status;
        r.message = std::move(message);
        engine::Log::error(r.message);
        return r;
    };
    std::error_code ec;
    const fs::file_status st = fs::status(filePath, ec);
    // A missing file can set ec too; it is let through to get its own status below. Other errors,
    // such as a denied folder, end here.
    if (ec && ec != std::errc::no_such_file_or_directory)
        return fail(FileRead::Status::Unreadable, "LOAD FROM FILE EXCEPTION " + ec.message());
    // fs::status follows symbolic links, so a link to nowhere also counts as missing.
    if (!fs::exists(st))
        return fail(FileRead::Status::Missing, "LOAD FROM FILE ERROR: FILE DOES NOT EXIST");
    if (!fs::is_regular_file(st))
        return fail(FileRead::Status::Unreadable,
                    "LOAD FROM FILE EXCEPTION not a file: " + filePath.string());

    // Refused before it is read: the decoder would refuse it anyway, after holding it all in memory.
    const std::size_t limit = SaveFile_Codec::DecodeOptions().max_bytes;
    // An unknown length refuses nothing; the read that follows decides.
    const std::optional<std::uint64_t> length = engine::Storage::length(filePath);
    if (length && *length > limit)
        return fail(FileRead::Status::Undecodable,
                    "LOAD FROM FILE EXCEPTION the file is " + std::to_string(*length) +
                        " bytes, more than the limit of " + std::to_string(limit));

    std::optional<std::vector<std::uint8_t>> bytes = engine::Storage::read(filePath);
    if (!bytes)
        return fail(FileRead::Status::Unreadable, "LOAD FROM FILE EXCEPTION cannot read " +
                                                      filePath.string() + ": " + std::strerror(errno));
    if (bytes->empty())
        return fail(FileRead::Status::Empty, "LOAD FROM FILE ERROR: FILE LENGTH 0");
    // Stored before decoding, so that the contents survive a decode failure and can still be kept.
    r.bytes = std::move(*bytes);
    try {
        r.root = nrbf::decode(r.bytes, SaveFile_Codec::DecodeOptions(), &r.notes);
    } catch (const std::exception& e) { // DecodeError, or a failed allocation for what the bytes claim
        return fail(FileRead::Status::Undecodable, std::string("LOAD FROM FILE EXCEPTION ") + e.what());
    }
    r.status = FileRead::Status::Read;
    return r;
}

// Null stands for a failure as well as for a null root; a caller that must tell them apart needs
// ReadFile's status.
nrbf::Value LoadAndSave::LoadFromFilePath(const fs::path& filePath) {
    return ReadFile(filePath).root;
}

std::string LoadAndSave::SaveToFile(const nrbf::Value& obj, const std::string& saveName) {
    std::vector<std::uint8_t> bytes;
    // Encoding finishes before the disk is touched, so a graph that cannot be encoded leaves the
    // earlier file alone.
    try {
        bytes = nrbf::encode(obj);
    } catch (const std::exception& e) {
        return std::string("cannot encode the save file: ") + e.what();
    }
    std::string error;
    // An empty result means success, so a failed write without a message of its own must be given
    // one.
    if (!engine::Storage::write_atomic(FilePath(saveName), bytes, &error))
        return error.empty() ? "cannot write " + FilePath(saveName).string() : error;
    return {};
}

bool LoadAndSave::SaveBytesToFile(const std::vector<std::uint8_t>& bytes, const std::string& saveName,
                                  std::string* error) {
    return engine::Storage::write_atomic(FilePath(saveName), bytes, error);
}

bool LoadAndSave::DeleteFile(const std::string& saveName) {
    return engine::Storage::remove(FilePath(saveName));
}

namespace {

// "<name>.damaged-<ticks>" beside file, with "-2", "-3", ... when taken.
fs::path free_damaged_name(const fs::path& file) {
    // For a file a.dat at tick 500 the names tried are a.dat.damaged-500, then a.dat.damaged-500-2
    // and so on. symlink_status looks at the name itself, so even a link to nowhere counts as
    // taken.
    const std::string base =
        file.filename().string() + ".damaged-" + std::to_string(engine::Clock::current().now_ticks());
    fs::path candidate = file.parent_path() / base;
    std::error_code ec;
    // A name that cannot even be looked at counts as taken; the link or write below reports the rest.
    for (int n = 2; fs::symlink_status(candidate, ec).type() != fs::file_type::not_found && n < 1000; ++n)
        candidate = file.parent_path() / (base + "-" + std::to_string(n));
    // After the suffix -999 the search gives up and returns that name even when taken, so callers
    // must use an operation that refuses to replace a file.
    return candidate;
}

} // namespace

std::optional<fs::path> LoadAndSave::KeepAside(const fs::path& file, std::string* error) {
    const fs::path target = free_damaged_name(file);
    // link + unlink rather than rename: link fails instead of replacing a file that appeared meanwhile.
    if (::link(file.c_str(), target.c_str()) == 0) {
        // Between link and unlink the file has both names, so a stop at this point loses nothing.
        if (::unlink(file.c_str()) == 0)
            return target;
        // The message is built before the second unlink, which may overwrite errno. That unlink
        // drops the new name again, leaving the file only where it was.
        if (error)
            *error = "cannot remove " + file.string() + ": " + std::strerror(errno);
        ::unlink(target.c_str());
        return std::nullopt;
    }
    // A taken name is a failure; rename only where links are not to be had (the name was free just now).
    if (errno == EEXIST) {
        if (error)
            *error = "cannot keep " + file.string() + " as " + target.filename().string() + ": " +
                     std::strerror(errno);
        return std::nullopt;
    }
    // Other link failures arrive here too, not just a file system without hard links; if the
    // rename fails as well, its message is the one reported.
    std::string why;
    if (engine::Storage::rename(file, target, &why))
        return target;
    if (error)
        *error = why;
    return std::nullopt;
}

std::optional<fs::path> LoadAndSave::KeepCopy(const fs::path& file, const std::vector<std::uint8_t>& bytes,
                                              std::string* error) {
    // Writes the bytes the caller already holds instead of reading file again, so the copy matches
    // what was examined even if file has changed since.
    const fs::path target = free_damaged_name(file);
    // Written aside and linked into place: a copy cut short by a crash never appears under the name.
    if (!engine::Storage::write_new_atomic(target, bytes, error))
        return std::nullopt;
    return target;
}

std::string LoadAndSave::SaveJson(const SaveRecord& obj) {
    const SaveRecordClass* c = SaveRecordClass::of(obj);
    if (!c) {
        // The caller still gets a well-formed object; having no keys, it changes no field when
        // loaded.
        engine::Log::error("JSON RECORD ERROR " + std::string(obj.RecordType()) +
                           ": not a saved record class");
        return "{}";
    }
    JsonWriter w;
    c->write_json(w, obj);
    return w.take();
}

bool LoadAndSave::LoadJson(SaveRecord& obj, std::string_view json, std::string* error) {
    std::string message;
    if (const SaveRecordClass* c = SaveRecordClass::of(obj)) {
        try {
            const JsonNode root = ParseJson(json);
            // Into a copy first, so that a fault half way changes nothing.
            std::shared_ptr<SaveRecord> copy = c->clone(obj);
            // The copy starts from obj's present values, so fields without a key in the text keep
            // them. If the first key is good and the second has the wrong type, read_json throws
            // before assign and obj never sees the first.
            c->read_json(*copy, root);
            c->assign(obj, *copy);
            return true;
        } catch (const JsonParseError& e) {
            message = e.what();
        } catch (const RecordJsonError& e) {
            message = e.what();
        }
    } else {
        message = "JSON RECORD ERROR " + std::string(obj.RecordType()) + ": not a saved record class";
    }
    // Parse faults, field faults and an unregistered class meet here: the log always gets the
    // message, error only when the caller passed one.
    engine::Log::error(message);
    if (error)
        *error = message;
    return false;
}

bool LoadAndSave::LoadFrom(SaveRecord& load, const SaveRecord& from, std::string* error) {
    // Fields are matched by the names in the text, and LoadJson's working copy means that a fault
    // leaves load as it was.
    return LoadJson(load, SaveJson(from), error);
}
