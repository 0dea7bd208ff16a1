// The authored save list and load/save events among the game's assets.
#include "core/isaveable.h"
#include "data/loaderandsaver_events.h"
#include "data/saveables.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(AuthoredSaveList, LoadsWithEveryItemSaveableUnderItsOwnId) {
    engine::AssetDatabase db;
    engine::LogCapture log;
    db.load_folder(engine::AssetDatabase::default_assets_folder());
    for (const auto& line : log.errors())
        EXPECT_EQ(line.find("save_file.json"), std::string::npos) << line;
    EXPECT_FALSE(log.contains("NOT SAVEABLE"));
    const auto* saveables = db.get<Saveables>("Saveables");
    ASSERT_NE(saveables, nullptr);
    ASSERT_EQ(saveables->SaveableItems().size(), saveables->Items.size());
    std::set<std::string> ids;
    for (ISaveable* item : saveables->SaveableItems())
        EXPECT_TRUE(ids.insert(item->SaveId()).second) << item->SaveId();
    EXPECT_TRUE(ids.count("Slimes") && ids.count("Gifts") && ids.count("Videos") &&
                ids.count("Common Variables"));
    const auto* events = db.get<LoaderAndSaver_Events>("LoaderAndSaver_Events");
    ASSERT_NE(events, nullptr);
    EXPECT_TRUE(events->IsLoading && events->ResetData && events->LoadFromFile && events->SaveToFile &&
                events->SaveToFileError && events->LoadDefaults && events->LoadingWillComplete &&
                events->LoadingDidComplete);
}

} // namespace
