#pragma once
// Drives the save file: loads it when the scene starts, writes it when the application is paused or
// quits and whenever SaveToFile is raised, resets every saved object on ResetData. One in the scene.
//
// Nothing the player owns is lost to a bad file or a failed write:
// - writes replace the file atomically (LoadAndSave::SaveToFile), and every failed write is reported
//   through SaveToFileError;
// - a file that exists but cannot be read or decoded is moved aside ("SaveFile.damaged-<ticks>") before
//   anything can be saved over it, and the player is told; when it cannot be moved, saving is refused for
//   the run (and reported) rather than overwrite it;
// - an entry that does not fit its object (wrong type, unknown record) resets that object alone; the rest
//   loads, a copy of the file is kept aside and the player is told;
// - entries no saved object claims are written back unchanged, across resets and the first-start defaults;
// - a file read only in part (strings that are not UTF-8, a repeated key) is copied aside before the next
//   save, and the player is told.
#include "core/isaveable.h"
#include "data/nrbf/value.h"
#include "engine/scene/component.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class LoaderAndSaver_Events;
class Saveables;

class LoaderAndSaver : public engine::Component {
public:
    LoaderAndSaver_Events* events = nullptr;
    // The entries last loaded or last built for saving, in order.
    std::vector<std::pair<std::string, SaveValue>> saveDictionary;
    Saveables* saveables = nullptr;
    std::string fileName = "SaveFile";
    bool loaded = false;
    bool loading = false;
    bool resetting = false;

    // Where the last damaged file was kept; empty when none.
    std::filesystem::path keptFile;

    LoaderAndSaver(LoaderAndSaver_Events* theEvents, Saveables* theSaveables,
                   std::string theFileName = "SaveFile");

    void LoadFromFile();
    void LoadFromFile(const std::filesystem::path& filePath);
    // Writes every saved object's entry; ignored while loading or resetting and before the first load.
    void SaveToFile();
    void ResetData();
    bool DeleteFile();

protected:
    void on_create() override;
    void start() override;
    void on_application_pause(bool paused) override;
    void on_application_quit() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    void report(const std::string& message);

    // Entries of the last load that no saved object claims.
    std::vector<std::pair<std::string, nrbf::Value>> unclaimed_;
    // Set when a damaged file could not be moved aside: saving would destroy it.
    std::string blocked_;
};
