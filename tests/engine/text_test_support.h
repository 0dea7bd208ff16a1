#pragma once
// The shipped font set, loaded once per test suite, and small helpers for text tests.
#include "engine/assets/asset_database.h"
#include "engine/text/font_library.h"
#include "engine/text/font_set.h"
#include "engine/text/text_label.h"

#include <gtest/gtest.h>

#include <memory>

namespace text_test {

struct Fonts : ::testing::Test {
    static inline std::unique_ptr<engine::AssetDatabase> db;
    static inline std::unique_ptr<engine::FontLibrary> fonts;

    static void SetUpTestSuite() {
        db = std::make_unique<engine::AssetDatabase>();
        EXPECT_EQ(db->load_files({engine::FontSet::default_file()}), 0);
        auto* set = db->get<engine::FontSet>(engine::FontSet::kDefaultName);
        ASSERT_NE(set, nullptr);
        fonts = std::make_unique<engine::FontLibrary>(*set);
        ASSERT_EQ(fonts->loaded_faces(), 3) << "the shipped faces are installed by scripts/setup.sh";
    }
    static void TearDownTestSuite() {
        fonts.reset();
        db.reset();
    }

    // A label on the shipped fonts filling a rectangle at the origin.
    static engine::TextLabel label(std::string_view text, float width = 0.0f, float height = 0.0f,
                                   float size = 40.0f) {
        engine::TextLabel l(fonts.get());
        l.set_text(text);
        l.set_font_size(size);
        l.set_rect({0, 0}, {width, height});
        l.rebuild();
        return l;
    }
};

} // namespace text_test
