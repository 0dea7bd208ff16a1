#pragma once
// Helpers of the save-file tests: a private data folder, a German-number locale, record builders.
#include "data/data_decoration.h"

#include <filesystem>
#include <string>
#include <vector>

namespace save_test {

Data_Decoration decoration(std::string type, std::string material, std::vector<std::string> colors, int seed,
                           float percent);

// A fresh folder that is the persistent data folder while the object lives.
class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }
    // Names of the files in the folder, sorted.
    std::string listing() const;

private:
    std::filesystem::path path_;
};

// Switches the C and C++ global locales to one whose decimal separator is a comma (de_DE, generated
// with localedef into a temporary folder when the system has none) and back when destroyed.
class CommaLocale {
public:
    CommaLocale();
    ~CommaLocale();
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // False when no such locale could be made; the reason is in why().
    bool active() const { return active_; }
    const std::string& why() const { return why_; }

private:
    bool active_ = false;
    std::string why_;
};

} // namespace save_test
