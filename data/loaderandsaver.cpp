/*
 * Runs the load, reset and save cycle for a set of saved objects. A load hands each object its
 * entry by save id and resets those without one; a save collects the objects' data into one map
 * and writes it. The flags loaded, loading and resetting gate the saves, so nothing is written
 * before a load has ended or in the middle of a reset. A load also leaves behind unclaimed_ and
 * blocked_, which later saves read: the first adds entries to the map, the second refuses the
 * write.
 */
#include "data/loaderandsaver.h"

#include "core/game_event.h"
#include "core/game_event_listener.h"
#include "core/scene_object_extension.h"
#include "core/variable_bool.h"
#include "core/variable_values.h"
#include "data/load_and_save.h"
#include "data/loaderandsaver_events.h"
#include "data/save_record_fields.h"
#include "data/saveables.h"
#include "data/savefile_codec.h"
#include "engine/core/log.h"
#include "core/analytics.h"

#include <unordered_set>

namespace fs = std::filesystem;

LoaderAndSaver::LoaderAndSaver(LoaderAndSaver_Events* theEvents, Saveables* theSaveables,
                               std::string theFileName)
    : events(theEvents), saveables(theSaveables), fileName(std::move(theFileName)) {}

void LoaderAndSaver::on_create() {
    SceneObjectExtension::CheckIfMissing(*this, events, "events");
    SceneObjectExtension::CheckIfMissing(*this, saveables, "saveables");
    // Without events there is nothing to listen to, but start, pause and quit still load and save.
    if (!events)
        return;
    engine::SceneObject& self = scene_object();
    if (events->ResetData)
        GameEvent_Listener::Create(self, events->ResetData, [this] { ResetData(); });
    if (events->LoadFromFile)
        GameEvent_Listener::Create(self, events->LoadFromFile, [this] { LoadFromFile(); });
    if (events->SaveToFile)
        GameEvent_Listener::Create(self, events->SaveToFile, [this] { SaveToFile(); });
}

void LoaderAndSaver::start() {
    LoadFromFile();
}

void LoaderAndSaver::on_application_pause(bool paused) {
    if (paused)
        SaveToFile();
}

void LoaderAndSaver::on_application_quit() {
    SaveToFile();
}

void LoaderAndSaver::LoadFromFile() {
    LoadFromFile(LoadAndSave::FilePath(fileName));
}

bool LoaderAndSaver::DeleteFile() {
    return LoadAndSave::DeleteFile(fileName);
}

// Falls back to the log when no error variable is attached, so the message is not lost.
void LoaderAndSaver::report(const std::string& message) {
    if (events && events->SaveToFileError)
        events->SaveToFileError->Value(message);
    else
        engine::Log::error("SAVE ERROR: " + message);
}

void LoaderAndSaver::LoadFromFile(const fs::path& filePath) {
    // A request that arrives while a load is running is dropped, not queued.
    if (loading)
        return;
    loaded = false;
    loading = true;
    if (events && events->IsLoading)
        events->IsLoading->Value(true);

    // Messages wait here until the flags are settled and LoadingDidComplete has been raised.
    std::vector<std::string> toReport;
    LoadAndSave::FileRead read = LoadAndSave::ReadFile(filePath);
    const nrbf::Map* map = read.root.map();
    if (read.status == LoadAndSave::FileRead::Status::Read && !map)
        engine::Log::error("LOAD FROM FILE EXCEPTION the file holds " + read.root.describe() + ", not a map");
    Analytics::Log(nullptr, map ? "Load Success" : "Load Failed - Dictionary Is Null");

    // The results of an earlier load must go first: a leftover blocked_ would refuse saves after a
    // good load, and old unclaimed_ entries would be written into the next file.
    blocked_.clear();
    unclaimed_.clear();
    saveDictionary.clear();
    // Any other status without a map is not treated as damage; the objects are simply reset.
    const bool damaged = read.status == LoadAndSave::FileRead::Status::Unreadable ||
                         read.status == LoadAndSave::FileRead::Status::Undecodable ||
                         (read.status == LoadAndSave::FileRead::Status::Read && !map);
    if (damaged) {
        std::string why;
        if (std::optional<fs::path> kept = LoadAndSave::KeepAside(filePath, &why)) {
            keptFile = *kept;
            toReport.push_back("The save file could not be read. It was kept as " +
                               kept->filename().string() + " and the game starts afresh.");
        } else {
            blocked_ =
                "The save file could not be read, nor kept aside (" + why + "); it will not be saved over.";
            toReport.push_back(blocked_);
        }
    }

    // Each object takes its entry, or resets. An entry that does not fit resets its object alone.
    SaveProblems problems;
    std::unordered_set<std::string> claimed;
    const std::vector<ISaveable*> items = saveables ? saveables->SaveableItems() : std::vector<ISaveable*>{};
    for (ISaveable* item : items) {
        const std::string id = item->SaveId();
        claimed.insert(id);
        const nrbf::Value* raw = map ? map->find(id) : nullptr;
        try {
            if (raw) {
                SaveValue value = SaveFile_Codec::FromNrbf(*raw, problems, id);
                saveDictionary.emplace_back(id, value);
                item->LoadData(value);
                // A note does not undo the load, but it counts as a problem and so makes the code
                // below keep a copy of the file.
                for (const std::string& note : item->TakeLoadNotes())
                    problems.add(id, note);
            } else {
                item->ResetData();
            }
        } catch (const std::exception& e) {
            engine::Log::error(e.what());
            problems.add(id, e.what());
            // LoadData may have thrown after changing part of the object, so it is reset. A second
            // failure is only logged, and the remaining objects still load.
            try {
                item->ResetData();
            } catch (const std::exception& again) {
                engine::Log::error(again.what());
            }
        }
    }
    // Kept for the next save; of a repeated key only the first value, the one loaded.
    if (map)
        for (const nrbf::Map::Entry& e : map->entries)
            if (e.key && claimed.insert(*e.key).second)
                unclaimed_.emplace_back(*e.key, e.value);

    for (const std::string& note : read.notes)
        problems.add(filePath.filename().string(), note);
    if (!problems.empty()) {
        for (const std::string& note : problems.notes)
            engine::Log::error("LOAD FROM FILE ENTRY ERROR " + note);
        std::string why;
        if (std::optional<fs::path> kept = LoadAndSave::KeepCopy(filePath, read.bytes, &why)) {
            keptFile = *kept;
            toReport.push_back("Part of the save file could not be read. A copy was kept as " +
                               kept->filename().string() + ".");
        } else {
            blocked_ = "Part of the save file could not be read, and no copy could be kept (" + why +
                       "); it will not be saved over.";
            toReport.push_back(blocked_);
        }
    }

    // A SaveToFile call made while this event is raised still meets loading == true and returns.
    // LoadingDidComplete comes after the flags change, when a save can go through.
    if (events && events->LoadingWillComplete)
        events->LoadingWillComplete->Raise();
    if (events && events->IsLoading)
        events->IsLoading->Value(false);
    loaded = true;
    loading = false;
    if (events && events->LoadingDidComplete)
        events->LoadingDidComplete->Raise();
    for (const std::string& message : toReport)
        report(message);
}

void LoaderAndSaver::SaveToFile() {
    // loaded stays false until a load ends, so quitting earlier cannot replace the file with data
    // that was never loaded.
    if (resetting || !loaded || loading)
        return;
    if (events && events->IsLoading && events->IsLoading->Value())
        return;

    const auto fail = [this](const std::string& message) {
        Analytics::Log(nullptr, "Save Error", {{"Error", message}});
        report(message);
    };
    // blocked_ lasts until the next load clears it, so each save that gets this far reports it
    // again.
    if (!blocked_.empty()) {
        fail(blocked_);
        return;
    }

    std::vector<std::pair<std::string, SaveValue>> entries;
    std::unordered_set<std::string> ids;
    const std::vector<ISaveable*> items = saveables ? saveables->SaveableItems() : std::vector<ISaveable*>{};
    entries.reserve(items.size());
    for (ISaveable* item : items) {
        const std::string id = item->SaveId();
        if (!ids.insert(id).second) {
            fail("Two saved objects have the save id " + id + "; nothing was saved.");
            return;
        }
        try {
            entries.emplace_back(id, item->SaveData());
        } catch (const std::exception& e) {
            fail(std::string("Cannot save ") + id + ": " + e.what());
            return;
        }
    }
    nrbf::Value root;
    try {
        root = SaveFile_Codec::ToNrbf(entries);
    } catch (const std::exception& e) {
        fail(std::string("Cannot save: ") + e.what());
        return;
    }
    // An id saved now wins over a kept entry, because an object registered since the load may own
    // a key that was unclaimed then.
    for (const auto& [id, value] : unclaimed_)
        if (!ids.count(id))
            root.map()->add(id, value);

    // Moved only after ToNrbf has read the entries.
    saveDictionary = std::move(entries);
    Analytics::Log(nullptr, "Save Success");
    const std::string failure = LoadAndSave::SaveToFile(root, fileName);
    if (!failure.empty())
        fail(failure);
}

void LoaderAndSaver::ResetData() {
    // Entries no saved object claims stay: a reset (or the first-start defaults) is no reason to drop
    // what a newer version saved.
    resetting = true;
    saveDictionary.clear();
    const std::vector<ISaveable*> items = saveables ? saveables->SaveableItems() : std::vector<ISaveable*>{};
    for (ISaveable* item : items) {
        // One object's failure is logged and the others are still reset.
        try {
            item->ResetData();
        } catch (const std::exception& e) {
            engine::Log::error(e.what());
        }
    }
    resetting = false;
}
