/*
 * Defines a few small asset classes and loads them from JSON text to test the asset database. Each
 * class lists its JSON field names in describe, and the registration macro ties its class name to
 * a parent, whose fields it inherits. References are written as asset names and may point forward,
 * even into a later file. The tests cover good data, bad data, runtime copies and handles, and the
 * last one loads the shipped assets.
 */
#include "engine/assets/asset_database.h"
#include "engine/assets/asset_fields.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <new>

namespace {

// Carries one field of each supported kind, including a nested struct, an enum and references to
// its own class.
class TestLamp : public engine::Asset {
public:
    enum class Kind { Dim = 0, Bright = 1 };
    struct Range {
        float Min = 0, Max = 0;
        // A plain struct describes itself the same way as an asset, which lets TestLamp read range
        // as a JSON object.
        static void describe(engine::AssetFields<Range>& f) { f.field("Min", &Range::Min).field("Max", &Range::Max); }
    };
    float Brightness = 1.0f;
    int Count = 0;
    bool On = false;
    std::string Label;
    engine::Color Tint;
    glm::vec3 Offset{0.0f};
    Kind kind = Kind::Dim;
    Range range;
    // Written in JSON as the name of another asset. It stays null when the name is unknown or
    // belongs to another class.
    TestLamp* Next = nullptr;
    std::vector<TestLamp*> Others;
    // Not listed in describe, so the data cannot set it; only on_loaded changes it.
    int loaded_calls = 0;
    void on_loaded() override { ++loaded_calls; }

    // The strings are the JSON keys. A key that is not listed here or in a parent is reported as
    // an error, and the rest of the asset still loads.
    static void describe(engine::AssetFields<TestLamp>& f) {
        f.field("Brightness", &TestLamp::Brightness)
            .field("Count", &TestLamp::Count)
            .field("On", &TestLamp::On)
            .field("Label", &TestLamp::Label)
            .field("Tint", &TestLamp::Tint)
            .field("Offset", &TestLamp::Offset)
            .enumeration("kind", &TestLamp::kind, {{"Dim", Kind::Dim}, {"Bright", Kind::Bright}})
            .field("range", &TestLamp::range)
            .field("Next", &TestLamp::Next)
            .field("Others", &TestLamp::Others);
    }
};

class TestBigLamp : public TestLamp {
public:
    float Size = 0;
    // Lists only its own field; Count and the others come from TestLamp.
    static void describe(engine::AssetFields<TestBigLamp>& f) { f.field("Size", &TestBigLamp::Size); }
};

// Unrelated to TestLamp, so a lamp reference to one of these must be refused.
class TestOther : public engine::Asset {};

class TestHolder : public engine::Asset {
public:
    // Handles instead of raw pointers: they read as null once their asset is gone.
    engine::AssetHandle<TestLamp> Lamp;
    std::vector<engine::AssetHandle<TestLamp>> Lamps;
    static void describe(engine::AssetFields<TestHolder>& f) {
        f.field("Lamp", &TestHolder::Lamp).field("Lamps", &TestHolder::Lamps);
    }
};

} // namespace

// Registered ahead of its parent, so the order of these lines does not matter.
PLUMBIX_ASSET_CLASS(TestBigLamp, TestLamp)
PLUMBIX_ASSET_CLASS(TestLamp, engine::Asset)
PLUMBIX_ASSET_CLASS(TestOther, engine::Asset)
PLUMBIX_ASSET_CLASS(TestHolder, engine::Asset)

namespace {

TEST(AssetDatabase, ReadsFieldsInheritedFieldsAndReferences) {
    engine::AssetDatabase db;
    engine::LogCapture log;
    int errors = db.load_texts({{"a.json", R"([
        {"class": "TestLamp", "name": "A", "Brightness": 0.5, "Count": 3, "On": true, "Label": "hi",
         "Tint": [1, 0.5, 0, 1], "Offset": [1, 2, 3], "kind": "Bright", "range": {"Min": 1, "Max": 2},
         "Next": "B", "Others": ["B", "A"]}
    ])"},
                                {"b.json", R"({"assets": [{"class": "TestBigLamp", "name": "B", "Size": 4, "Count": 9}]})"}});
    // On failure this prints the first log line, if there is one.
    EXPECT_EQ(errors, 0) << (log.lines().empty() ? "" : log.lines()[0].text);
    auto* a = db.get<TestLamp>("A");
    auto* b = db.get<TestBigLamp>("B");
    ASSERT_TRUE(a && b);
    EXPECT_FLOAT_EQ(a->Brightness, 0.5f);
    EXPECT_EQ(a->Count, 3);
    EXPECT_TRUE(a->On);
    EXPECT_EQ(a->Label, "hi");
    EXPECT_EQ(a->Tint, engine::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(a->Offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(a->kind, TestLamp::Kind::Bright);
    EXPECT_FLOAT_EQ(a->range.Max, 2.0f);
    EXPECT_EQ(a->Next, b); // forward reference across files
    // The order of the JSON array is kept, and an asset may refer to itself.
    EXPECT_EQ(a->Others, (std::vector<TestLamp*>{b, a}));
    EXPECT_EQ(b->Count, 9);
    EXPECT_FLOAT_EQ(b->Size, 4.0f);
    // Called once for each asset, not once for each file or field.
    EXPECT_EQ(a->loaded_calls, 1);
    // Asking for a class also returns assets of derived classes: A is a TestLamp and B a
    // TestBigLamp.
    EXPECT_EQ(db.all<TestLamp>().size(), 2u);
}

TEST(AssetDatabase, BadDataIsReportedAndLoadingGoesOn) {
    engine::AssetDatabase db;
    engine::LogCapture log;
    int errors = db.load_texts({{"bad.json", R"([
        {"class": "TestLamp", "name": "A", "Next": "Nowhere", "Count": "three", "Brightness": 2},
        {"class": "NoSuchClass", "name": "X"},
        {"class": "TestLamp", "name": "B", "Next": "O", "Colour": 1},
        {"class": "TestOther", "name": "O"},
        {"class": "TestLamp", "name": "A"}
    ])"},
                                {"broken.json", "[{"}});
    EXPECT_EQ(errors, 7); // two in A, the class, two in B, the duplicate, the broken file
    // The first A is the one kept. The later duplicate sets no Brightness and would read the
    // default of 1.
    auto* a = db.get<TestLamp>("A");
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->Brightness, 2.0f); // the good field still loaded
    // A value of the wrong type leaves the member at its default.
    EXPECT_EQ(a->Count, 0);
    EXPECT_EQ(a->Next, nullptr);
    ASSERT_NE(db.get<TestLamp>("B"), nullptr);
    EXPECT_EQ(db.get<TestLamp>("B")->Next, nullptr); // wrong class: not assigned
    EXPECT_TRUE(log.contains("MISSING SOMETHING <color=magenta>Next = Nowhere</color> A"));
    EXPECT_TRUE(log.contains("UNKNOWN DATA TYPE NoSuchClass"));
    EXPECT_TRUE(log.contains("NAMING ERROR - A"));
    EXPECT_TRUE(log.contains("UNKNOWN DATA TYPE field Colour"));
    EXPECT_TRUE(log.contains("broken.json is not valid JSON"));
}

TEST(AssetDatabase, RuntimeCopiesAreIndependentAndOwned) {
    engine::AssetDatabase db;
    db.load_texts({{"a.json", R"([{"class": "TestLamp", "name": "A", "Count": 1}])"}});
    auto* a = db.get<TestLamp>("A");
    // The database owns the copy, so it is released through destroy_copy and not with delete.
    TestLamp* copy = db.instantiate(*a);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->is_runtime_copy());
    copy->Count = 5;
    EXPECT_EQ(a->Count, 1);
    EXPECT_EQ(db.find("A"), a); // copies are not found by name
    EXPECT_EQ(db.copy_count(), 1u);
    // The copy pointer must not be used after this.
    db.destroy_copy(copy);
    EXPECT_EQ(db.copy_count(), 0u);
}

TEST(AssetDatabase, HandlesReadAsTheirAssetOnlyWhileThatVeryAssetLives) {
    engine::AssetDatabase db;
    // The null entry gives an empty handle without an error; O is refused and is the one error
    // counted.
    EXPECT_EQ(db.load_texts({{"h.json", R"([
        {"class": "TestHolder", "name": "H", "Lamp": "B", "Lamps": ["A", null, "O"]},
        {"class": "TestLamp", "name": "A"}, {"class": "TestBigLamp", "name": "B"}, {"class": "TestOther", "name": "O"}
    ])"}}),
              1); // O is not a lamp
    auto* h = db.get<TestHolder>("H");
    auto* a = db.get<TestLamp>("A");
    ASSERT_TRUE(h && a);
    // A handle to the base class accepts a derived asset.
    EXPECT_EQ(h->Lamp.get(), db.get<TestBigLamp>("B"));
    // Refused and null entries keep their places, so indices still match the JSON array.
    ASSERT_EQ(h->Lamps.size(), 3u);
    EXPECT_EQ(h->Lamps[0].get(), a);
    EXPECT_FALSE(h->Lamps[1].alive());
    EXPECT_FALSE(h->Lamps[2].alive());

    // A copy is an asset of its own: a handle to it dies with it and never reads as its template.
    TestLamp* copy = db.instantiate(*a);
    const engine::AssetHandle<TestLamp> toCopy = copy;
    // Converting to a handle of the base class keeps the identity: both go null when the copy is
    // destroyed.
    const engine::AssetHandle<engine::Asset> asAsset = toCopy;
    EXPECT_NE(copy->serial(), a->serial());
    *copy = *a; // assignment copies contents, not identity
    EXPECT_EQ(toCopy.get(), copy);
    db.destroy_copy(copy);
    EXPECT_EQ(toCopy.get(), nullptr);
    EXPECT_EQ(asAsset.get(), nullptr);
    // Destroying the copy leaves handles to its template untouched.
    EXPECT_EQ(h->Lamps[0].get(), a);

    // A new asset made at a freed asset's address is not the one the handle was taken from.
    alignas(TestLamp) std::byte storage[sizeof(TestLamp)];
    // Placement new in a local buffer makes certain that both assets get the same address, which
    // the heap would not promise.
    auto* first = new (storage) TestLamp;
    const engine::AssetHandle<TestLamp> toFirst = first;
    // Read before the destructor runs, for comparison with the second asset's serial.
    const std::uint64_t firstSerial = first->serial();
    first->~TestLamp();
    auto* second = new (storage) TestLamp;
    // The address matches but the handle still reads null, because the serial it was taken with no
    // longer belongs to a living asset.
    EXPECT_EQ(toFirst.address(), second);
    EXPECT_EQ(toFirst.get(), nullptr);
    EXPECT_NE(second->serial(), firstSerial);
    EXPECT_EQ(engine::AssetHandle<TestLamp>(second).get(), second);
    second->~TestLamp();
    // Looked up by address after destruction; 0 means that no asset lives there.
    EXPECT_EQ(engine::Asset::live_serial(second), 0u);
}

TEST(AssetDatabase, ShippedAssetsLoadWithoutErrors) {
    engine::AssetDatabase db;
    engine::LogCapture log;
    // The returned count is not checked, because classes and shaders that only the game registers
    // add to it. The log is sorted through instead.
    db.load_folder(engine::AssetDatabase::default_assets_folder());
    // The engine alone does not know the game's classes or shaders; only those may be unknown here.
    for (const auto& e : log.errors()) {
        bool game_class = e.find("UNKNOWN DATA TYPE") != std::string::npos;
        // Only shaders under these two name prefixes are excused; any other unknown or missing
        // shader fails the test.
        bool game_shader = (e.find("UNKNOWN SHADER") != std::string::npos ||
                            e.find("MATERIAL SHADER MISSING") != std::string::npos) &&
                           (e.find(" Plumbix/Slime_") != std::string::npos ||
                            e.find(" Plumbix/Decoration") != std::string::npos);
        EXPECT_TRUE(game_class || game_shader) << e;
    }
}

} // namespace
