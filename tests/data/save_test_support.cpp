/*
 * Gives the save tests control over state that the whole process shares: the persistent data path
 * and the global locale. Both helper classes change that state in their constructor and reset it
 * in their destructor, so a test holds one as a local object or a member for as long as it needs
 * the change. Neither saves the previous setting: the path goes back to empty and the locale to
 * the classic one, so two objects of one class should not overlap.
 */
#include "tests/data/save_test_support.h"

#include "engine/io/storage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <locale>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace save_test {

// Fields without a parameter, such as HasPercentAdded, keep the record's defaults.
Data_Decoration decoration(std::string type, std::string material, std::vector<std::string> colors, int seed,
                           float percent) {
    Data_Decoration d;
    d.Type = std::move(type);
    d.Material = std::move(material);
    d.Colors = std::move(colors);
    d.RandomSeed = seed;
    d.PercentAdded = percent;
    return d;
}


TempDataFolder::TempDataFolder() {
    static int serial = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id separates test processes running side by side, and the serial separates
    // folders within one process. Outside a running test there is no test info, and the name ends
    // in "x".
    path_ = fs::temp_directory_path() / ("plumbix_save_" + std::to_string(::getpid()) + "_" +
                                         std::to_string(++serial) + "_" + (info ? info->name() : "x"));
    // Process ids are reused, so an aborted earlier run may have left a folder of this name.
    fs::remove_all(path_);
    fs::create_directories(path_);
    engine::Storage::set_persistent_data_path(path_);
}

TempDataFolder::~TempDataFolder() {
    engine::Storage::set_persistent_data_path({});
    // The error_code overloads are used because an exception leaving a destructor would end the
    // program.
    std::error_code ec;
    // A test may have taken rights away from the folder; without write access for the owner its
    // files could not be removed.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::string TempDataFolder::listing() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(path_))
        names.push_back(e.path().filename().string());
    // Directory iteration has no defined order, so sorting makes the listing comparable with a
    // fixed string.
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& n : names)
        out += (out.empty() ? "" : " ") + n;
    return out;
}

namespace {
constexpr const char* kGerman = "de_DE.UTF-8";

bool try_german() {
    try {
        // The std::locale constructor throws for an unknown name, before the global locale is
        // touched. Setting a named locale globally also switches the C locale, which printf and
        // strtod follow.
        std::locale::global(std::locale(kGerman));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
} // namespace

CommaLocale::CommaLocale() {
    if (!try_german()) {
        // No generated German locale: make one once per machine (glibc reads LOCPATH on each setlocale).
        const fs::path folder = fs::temp_directory_path() / "plumbix_locale";
        if (!fs::exists(folder / kGerman)) {
            fs::create_directories(folder);
            // Built under a name of its own and renamed when complete, so another process cannot
            // pick up a half-written locale.
            const fs::path mine = folder / (std::string(kGerman) + "." + std::to_string(::getpid()));
            const std::string command = "localedef -i de_DE -f UTF-8 '" + mine.string() + "' >/dev/null 2>&1";
            if (std::system(command.c_str()) != 0) {
                why_ = "localedef could not make de_DE.UTF-8";
                return;
            }
            std::error_code ec;
            // Renaming onto a folder that is not empty fails; the other process's copy then stays
            // and this one is deleted.
            fs::rename(mine, folder / kGerman, ec); // another test process may have been first
            if (ec)
                fs::remove_all(mine, ec);
        }
        ::setenv("LOCPATH", folder.c_str(), 1);
        if (!try_german()) {
            why_ = "de_DE.UTF-8 cannot be selected";
            ::unsetenv("LOCPATH");
            return;
        }
    }
    // Asks the C library for the separator actually in force, since selecting the locale by name
    // does not prove that it uses a comma.
    active_ = std::localeconv()->decimal_point[0] == ',';
    if (!active_)
        why_ = "de_DE.UTF-8 has no decimal comma";
}

CommaLocale::~CommaLocale() {
    std::locale::global(std::locale::classic());
    ::unsetenv("LOCPATH");
}

} // namespace save_test

// Under LeakSanitizer: glibc keeps, for the rest of the run, the locale search path it builds from
// LOCPATH; that is not a leak of ours.
extern "C" const char* __lsan_default_suppressions() {
    // The LeakSanitizer runtime looks this function up by name, hence the C linkage.
    return "leak:__argz_add_sep\n";
}
