// The shell's save file, in-process: the scene the shell builds over the game's authored assets, run a
// few frames and paused or quit as the window does, over a private data folder.
#include "app/slime_scene.h"

#include "core/global_lists.h"
#include "core/global_properties.h"
#include "core/global_variables.h"
#include "core/variable_int.h"
#include "input/recording_settings.h"
#include "appearance/definition_slime.h"
#include "data/load_and_save.h"
#include "ui/slimemanager_error.h"
#include "core/global_groups.h"
#include "core/global_properties.h"
#include "game/interface_scene.h"
#include "ui/modal_title_and_message.h"
#include "ui/modal_window.h"
#include "ui/modal_window_content.h"
#include "ui/modal_window_manager.h"
#include "engine/widgets/ui_label.h"
#include "data/variabledefinition_list.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/io/storage.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A fresh folder that is the persistent data folder while the object lives.
class DataFolder {
public:
    DataFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() /
                ("plumbix_shell_" + std::to_string(::getpid()) + "_" + (info ? info->name() : "x"));
        fs::remove_all(path_);
        fs::create_directories(path_);
        engine::Storage::set_persistent_data_path(path_);
    }
    ~DataFolder() {
        engine::Storage::set_persistent_data_path({});
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path save_file() const { return path_ / "SaveFile"; }
    // The files kept aside as damaged.
    std::vector<fs::path> damaged() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(path_))
            if (e.path().filename().string().starts_with("SaveFile.damaged-"))
                out.push_back(e.path());
        return out;
    }

private:
    fs::path path_;
};

std::string bytes_of(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void write_bytes(const fs::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << bytes;
}

// One run of the shell: the assets, the scene and the shell's part of it, as main builds them.
struct ShellRun {
    engine::LogCapture log;
    engine::AssetDatabase assets;
    engine::Scene scene;
    std::vector<std::string> reported; // what the shell would print to stderr
    std::unique_ptr<SlimeScene> shell;

    ShellRun() {
        assets.load_folder(engine::AssetDatabase::default_assets_folder());
        shell = std::make_unique<SlimeScene>(scene, assets,
                                             [this](const std::string& m) { reported.push_back(m); });
        for (int f = 0; f < 3; ++f)
            scene.run_frame(1.0f / 60.0f);
    }
    ~ShellRun() { shell.reset(); }

    Global_Properties& global() const { return *assets.get<Global_Properties>("Global_Properties"); }
    VariableDefinition_List& slimes() const { return *global().Lists->Slimes; }
    std::vector<std::string> slime_names() const {
        std::vector<std::string> out;
        for (const Definition* d : slimes().definitions)
            out.push_back(d->Name);
        return out;
    }
    std::vector<std::string> starter_names() const {
        std::vector<std::string> out;
        for (const Definition* d : global().Lists->DefaultSlimes->definitions)
            out.push_back(d->Name);
        return out;
    }
    std::string shown() const { return shell->shown_recipe() ? shell->shown_recipe()->Name : "(none)"; }
};

// The entries of the file as the loader would read them; a failed read is an assertion failure.
Modal_Window* error_window(const ShellRun& run) {
    const Global_Properties* global = run.shell->global();
    return run.shell->interface()->windows()->ModalWindow_ForModalEvent(global->Modals->Error);
}

struct SavedFile {
    std::vector<std::string> slimes;
    std::int32_t coins = -1;
};

::testing::AssertionResult read_saved(const fs::path& file, SavedFile& out) {
    const LoadAndSave::FileRead r = LoadAndSave::ReadFile(file);
    const nrbf::Map* map = r.root.map();
    if (r.status != LoadAndSave::FileRead::Status::Read || !map)
        return ::testing::AssertionFailure() << file << ": " << r.message;
    const nrbf::Value* slimes = map->find("Slimes");
    if (!slimes || !slimes->object_array())
        return ::testing::AssertionFailure() << "no Slimes array in " << file;
    out.slimes.clear();
    for (const nrbf::Value& item : slimes->object_array()->items) {
        const nrbf::Member* name = item.record() ? item.record()->find("Name") : nullptr;
        out.slimes.push_back(name && name->value.string() ? *name->value.string() : "(not a named record)");
    }
    // The balance is the persona record's Coins; a root entry of its own would be a second balance.
    if (map->find("Int_Coins"))
        return ::testing::AssertionFailure() << "an Int_Coins entry beside the persona record in " << file;
    const nrbf::Value* slimer = map->find("Slimer");
    const nrbf::Member* coins = slimer && slimer->record() ? slimer->record()->find("Coins") : nullptr;
    out.coins = coins ? coins->value.as_int32().value_or(-1) : -1;
    return ::testing::AssertionSuccess();
}

TEST(ShellSaveFile, FirstStartGivesTheStarterSlimesAndTheQuitSavesThem) {
    DataFolder folder;
    ShellRun run;
    const std::vector<std::string> starters = run.starter_names();
    ASSERT_FALSE(starters.empty()) << "the authored DefaultSlimes list is empty";
    EXPECT_EQ(run.slime_names(), starters);
    EXPECT_EQ(run.shown(), starters.front());
    EXPECT_TRUE(run.slimes().Contains(run.shell->shown_recipe()));
    // The missing file is traced; nothing else goes wrong and nothing is shown to the player.
    EXPECT_EQ(run.log.errors(), std::vector<std::string>{"LOAD FROM FILE ERROR: FILE DOES NOT EXIST"});
    EXPECT_TRUE(run.reported.empty());
    EXPECT_FALSE(fs::exists(folder.save_file())) << "nothing should be written before the quit";

    run.scene.quit();
    SavedFile saved;
    ASSERT_TRUE(read_saved(folder.save_file(), saved));
    EXPECT_EQ(saved.slimes, starters);
}

TEST(ShellSaveFile, ListChangesAndPausesSaveAndTheNextStartLoadsWithoutDefaults) {
    DataFolder folder;
    std::vector<std::string> kept;
    {
        ShellRun run;
        std::vector<std::string> starters = run.starter_names();
        ASSERT_GE(starters.size(), 2u);
        // Deleting the slime shown writes the file and shows the next one.
        run.slimes().Delete(run.slimes().definitions.front(), true);
        kept.assign(starters.begin() + 1, starters.end());
        SavedFile saved;
        ASSERT_TRUE(read_saved(folder.save_file(), saved));
        EXPECT_EQ(saved.slimes, kept);
        EXPECT_EQ(run.shown(), kept.front());

        // Coins change no list: only the pause writes them.
        run.global().Variables->Int_Coins->Value(42);
        ASSERT_TRUE(read_saved(folder.save_file(), saved));
        EXPECT_EQ(saved.coins, 0);
        run.scene.set_paused(true);
        ASSERT_TRUE(read_saved(folder.save_file(), saved));
        EXPECT_EQ(saved.coins, 42);
        run.scene.set_paused(false);
        run.scene.quit();
    }
    {
        ShellRun run;
        EXPECT_EQ(run.slime_names(), kept) << "the starter slimes were installed again";
        EXPECT_EQ(run.shown(), kept.front());
        EXPECT_EQ(run.global().Variables->Int_Coins->Value(), 42);
        EXPECT_TRUE(run.log.errors().empty()) << run.log.errors().front();
        EXPECT_TRUE(run.reported.empty());

        // With no slime left the shell shows its own recipe, and so does the next start.
        run.slimes().Clear(true, true);
        EXPECT_EQ(run.shell->shown_recipe(), run.shell->shell_recipe());
        run.scene.quit();
    }
    ShellRun run;
    EXPECT_TRUE(run.slime_names().empty());
    EXPECT_EQ(run.shell->shown_recipe(), run.shell->shell_recipe());
}

TEST(ShellSaveFile, AnUnreadableFileIsKeptAsideAndTheRunStartsFromDefaults) {
    std::string whole;
    {
        DataFolder folder;
        ShellRun run;
        run.scene.quit();
        whole = bytes_of(folder.save_file());
        ASSERT_GT(whole.size(), 40u);
    }
    struct Case {
        const char* name;
        std::string bytes;
        bool damaged; // kept aside and reported; otherwise a silent first start
    };
    for (const Case& c : std::vector<Case>{
             {"not a save file", "plumbix? no", true},
             {"cut short", whole.substr(0, whole.size() / 2), true},
             {"empty", "", false},
         }) {
        SCOPED_TRACE(c.name);
        DataFolder folder;
        write_bytes(folder.save_file(), c.bytes);
        ShellRun run;
        EXPECT_EQ(run.slime_names(), run.starter_names());
        const std::vector<fs::path> damaged = folder.damaged();
        if (c.damaged) {
            ASSERT_EQ(damaged.size(), 1u);
            EXPECT_EQ(bytes_of(damaged.front()), c.bytes);
            ASSERT_EQ(run.reported.size(), 1u);
            EXPECT_NE(run.reported.front().find(damaged.front().filename().string()), std::string::npos)
                << run.reported.front();
            EXPECT_TRUE(run.shell->save_error_window()->windowShown);
            // The player sees it as the error window over the collection.
            Modal_Window* window = error_window(run);
            ASSERT_NE(window, nullptr);
            for (int f = 0; f < 40; ++f)
                run.scene.run_frame(1.0f / 60.0f);
            EXPECT_TRUE(window->IsShowing());
            EXPECT_EQ(window->titleAndMessage->textTitle->text(), "保存出错");
            EXPECT_EQ(window->titleAndMessage->textMessage->text(), run.reported.front());
        } else {
            EXPECT_EQ(error_window(run), nullptr);
            EXPECT_TRUE(damaged.empty());
            EXPECT_TRUE(run.reported.empty());
            EXPECT_TRUE(run.log.contains("LOAD FROM FILE ERROR: FILE LENGTH 0"));
        }
        run.scene.quit();
        SavedFile saved;
        ASSERT_TRUE(read_saved(folder.save_file(), saved));
        EXPECT_EQ(saved.slimes, run.starter_names());
        if (c.damaged) {
            EXPECT_EQ(bytes_of(folder.damaged().front()), c.bytes) << "the kept file was saved over";
        }
    }
}

} // namespace

// The recorder settings are a run-long asset; the recording they hold is the shell's and ends with it.
TEST(ShellSaveFile, TheRecorderHoldsNoLinkIntoAnEndedShell) {
    DataFolder folder;
    ShellRun run;
    RecordingSettings& settings = *run.global().Variables->RecordingSettings;
    run.shell->start_recording();
    for (int f = 0; f < 5; ++f)
        run.scene.run_frame(1.0f / 60.0f);
    ASSERT_TRUE(settings.IsRecording());
    ASSERT_EQ(settings.FrameCount(), 5);
    run.shell.reset(); // the scene's objects stay; the shell and its recording end
    EXPECT_EQ(settings.Recording.get(), nullptr);
    EXPECT_EQ(settings.FrameCount(), 0);
    EXPECT_FALSE(settings.RecordingIsFull());
    run.scene.run_frame(1.0f / 60.0f); // the play loop finds nothing to record into and stops
    EXPECT_FALSE(settings.IsRecording());
}
