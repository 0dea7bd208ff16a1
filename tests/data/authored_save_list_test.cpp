// The authored save list and load/save events among the game's assets.
#include "core/global_defaults.h"
#include "core/isaveable.h"
#include "data/definition.h"
#include "data/loaderandsaver_events.h"
#include "data/saveables.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Loads the whole assets folder and follows the save list from its entries to their ids and the
// records they write.
TEST(AuthoredSaveList, LoadsWithEveryItemSaveableUnderItsOwnId) {
    engine::AssetDatabase db;
    engine::LogCapture log;
    db.load_folder(engine::AssetDatabase::default_assets_folder());
    // Errors about other assets pass; only those that name the save list's own file fail this
    // test.
    for (const auto& line : log.errors())
        EXPECT_EQ(line.find("save_file.json"), std::string::npos) << line;
    EXPECT_FALSE(log.contains("NOT SAVEABLE"));
    const auto* saveables = db.get<Saveables>("Saveables");
    ASSERT_NE(saveables, nullptr);
    // Items holds what was authored and SaveableItems() what can be saved, so equal sizes mean
    // that no entry was dropped.
    ASSERT_EQ(saveables->SaveableItems().size(), saveables->Items.size());
    std::set<std::string> ids;
    // insert() reports false in second when the id is already in the set, which catches two items
    // sharing one.
    for (ISaveable* item : saveables->SaveableItems())
        EXPECT_TRUE(ids.insert(item->SaveId()).second) << item->SaveId();
    EXPECT_TRUE(ids.count("Slimes") && ids.count("Gifts") && ids.count("Videos") &&
                ids.count("Common Variables"));
    // The coins travel in the persona record; the order count is not saved.
    for (const char* id : {"Int_Coins", "Int_Videos_Posted", "Int_Followers_Rewarded", "Int_Orders_Completed"})
        EXPECT_EQ(ids.count(id), 0u) << id;
    std::set<std::string> records;
    for (ISaveable* item : saveables->SaveableItems()) {
        // Reset first, so the record types are those of a fresh state. Items that save something
        // other than a record give null here and are left out of the set.
        item->ResetData();
        if (const SaveRecord* r = item->SaveData().as_record())
            records.insert(std::string(r->RecordType()));
    }
    EXPECT_EQ(records, (std::set<std::string>{"Data_Common", "Data_Slimer", "Data_Unlockables", "Data_Calendar",
                                               "Data_Timed_Reward"}));
    // Gifts and videos have templates, so that a file's gifts and videos load.
    const auto* defaults = db.get<Global_Defaults>("Global_Defaults");
    ASSERT_NE(defaults, nullptr);
    ASSERT_NE(defaults->Gift, nullptr);
    ASSERT_NE(defaults->Video, nullptr);
    // Kept in named values because the record pointers read below come from them and must not
    // outlive them.
    const SaveValue gift = defaults->Gift->SaveData(), video = defaults->Video->SaveData();
    ASSERT_NE(gift.as_record(), nullptr);
    ASSERT_NE(video.as_record(), nullptr);
    EXPECT_EQ(gift.as_record()->RecordType(), "Data_Gift");
    EXPECT_EQ(video.as_record()->RecordType(), "Data_Video");
    const auto* events = db.get<LoaderAndSaver_Events>("LoaderAndSaver_Events");
    ASSERT_NE(events, nullptr);
    // One check for the eight events; a failure does not tell which is missing.
    EXPECT_TRUE(events->IsLoading && events->ResetData && events->LoadFromFile && events->SaveToFile &&
                events->SaveToFileError && events->LoadDefaults && events->LoadingWillComplete &&
                events->LoadingDidComplete);
}

} // namespace
