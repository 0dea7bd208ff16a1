// The saved records: their layout in the save file, reading older or damaged records, the JSON text form,
// and the record operations (names, copies, the old-format conversion).
#include "data/data_common.h"
#include "data/data_slime.h"
#include "data/load_and_save.h"
#include "data/nrbf/decoder.h"
#include "data/nrbf/encoder.h"
#include "data/nrbf/json_form.h"
#include "data/save_record_class.h"
#include "data/savefile_codec.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "tests/data/save_test_support.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

namespace {

using save_test::decoration;

// The two decorations differ in every field, so mixing up their order or fields shows in a
// comparison. Color and Color_Inner are not set here, so tests that need the old colour fields
// fill them in. Several tests call this again to get the expected value, so it must return equal
// records on every call.
Data_Slime sample_slime() {
    Data_Slime s;
    s.Name = "Glossy Red Stars";
    s.Material = "Glossy";
    s.ColorType = "Solid";
    s.Color1 = "Red";
    s.Color2 = "Blue";
    s.Color3 = "Green";
    s.Decorations = {decoration("None", "Matte", {"White", "Multi"}, 12345, 1.0f),
                     decoration("Stars", "Glitter", {"Gold", "Silver"}, -99, 0.5f)};
    return s;
}

// Reduces a record to its member names and declared types in stored order and ignores the values.
// One comparison of the result therefore catches a renamed, retyped, missing or moved member.
std::vector<std::pair<std::string, std::string>> layout(const nrbf::Record& r) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const nrbf::Member& m : r.members)
        out.emplace_back(m.name, nrbf::member_type_to_string(m.type));
    return out;
}

using Layout = std::vector<std::pair<std::string, std::string>>;

TEST(SavedRecordLayout, MembersHaveTheFileNamesTypesAndOrder) {
    // These lists are literals, not derived from the record classes, so a change to a field's
    // name, type or position fails here before it can change the save file.
    const Layout slime{
        {"Name", "String"},   {"Material", "String"},    {"ColorType", "String"},
        {"Color", "String"},  {"Color_Inner", "String"}, {"Color1", "String"},
        {"Color2", "String"}, {"Color3", "String"},      {"Decorations", "class:Data_Decoration[]"}};
    // Colors is a plain string array, while Decorations above is an array of records whose type
    // text carries the class name.
    const Layout deco{{"Type", "String"},      {"Material", "String"},         {"Colors", "string[]"},
                      {"RandomSeed", "Int32"}, {"HasPercentAdded", "Boolean"}, {"PercentAdded", "Single"}};
    const Layout common{{"lastShown_Interstitial", "Int64"},
                        {"lastShown_RatingRequest", "Int64"},
                        {"GameLoadedOnce", "Boolean"},
                        {"AppWasRated", "Boolean"}};
    const Data_Slime s = sample_slime();
    const auto slimeRecord = save_fields::record_to_nrbf(s);
    EXPECT_EQ(slimeRecord->class_name, "Data_Slime");
    EXPECT_EQ(slimeRecord->library, nrbf::kRecordLibrary);
    EXPECT_EQ(layout(*slimeRecord), slime);
    const nrbf::RecordArray* decorations = slimeRecord->find("Decorations")->value.record_array();
    // An ASSERT and not an EXPECT, because the next lines dereference the pointer. The same holds
    // for the size check before items[1] is read.
    ASSERT_NE(decorations, nullptr);
    EXPECT_EQ(decorations->class_name, "Data_Decoration");
    ASSERT_EQ(decorations->items.size(), 2u);
    EXPECT_EQ(layout(*decorations->items[1].record()), deco);
    EXPECT_EQ(layout(*save_fields::record_to_nrbf(Data_Common())), common);
    // The values sit under their members.
    EXPECT_EQ(decorations->items[1].record()->find("PercentAdded")->value.as_single(), 0.5f);
    // The negative seed also shows that the value stays a signed 32-bit number.
    EXPECT_EQ(decorations->items[1].record()->find("RandomSeed")->value.as_int32(), -99);
}

TEST(SavedRecordLayout, ValuesWhenCreated) {
    engine::FakeClock clock;
    clock.ticks = 638'400'000'000'000'000;
    // The clock has to be set before the record is constructed, because Data_Common takes
    // lastShown_RatingRequest from the current clock while it is being created.
    engine::Clock::set_current(&clock);
    const Data_Common c;
    // The fake clock is a local object, so the global pointer to it must be cleared before the
    // test ends. The record already holds its own value by then.
    engine::Clock::set_current(nullptr);
    EXPECT_EQ(c.lastShown_Interstitial, 0);
    EXPECT_EQ(c.lastShown_RatingRequest, clock.ticks);
    EXPECT_FALSE(c.GameLoadedOnce);
    EXPECT_FALSE(c.AppWasRated);
    const Data_Decoration d;
    // A new decoration starts with true and 1.0, which differs from the false and 0.0 it gets when
    // an older file record lacks these members.
    EXPECT_TRUE(d.HasPercentAdded);
    EXPECT_EQ(d.PercentAdded, 1.0f);
    EXPECT_EQ(d.RandomSeed, 0);
    EXPECT_TRUE(d.Colors.empty());
    EXPECT_TRUE(Data_Slime().Decorations.empty());
}

TEST(SavedRecordFile, SlimesRoundTripThroughTheFileBytes) {
    // The data goes the whole way: entries to a tree with ToNrbf, to bytes with encode, back to a
    // tree with decode, and to records with FromNrbf. A loss at any of these steps breaks the
    // final comparison.
    Data_Slime odd = sample_slime();
    // The name mixes UTF-8 sequences of two, three and four bytes, so a length counted in
    // characters instead of bytes would damage it.
    odd.Name = "h\xc3\xa9llo \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80";
    // This is the smallest positive float. It turns to zero if any step flushes subnormal values
    // or rounds.
    odd.Decorations[0].PercentAdded = std::numeric_limits<float>::denorm_min();
    odd.Decorations[1].HasPercentAdded = false;
    SaveFile_Codec::Entries entries{
        {"Slimes", SaveValue::array({SaveValue::record(std::make_shared<Data_Slime>(sample_slime())),
                                     SaveValue::record(std::make_shared<Data_Slime>(odd))})},
        {"Common Variables", SaveValue::record(std::make_shared<Data_Common>())}};
    const auto bytes = nrbf::encode(SaveFile_Codec::ToNrbf(entries));
    const nrbf::Value root = nrbf::decode(bytes, SaveFile_Codec::DecodeOptions());
    SaveProblems problems;
    const SaveValue slimes = SaveFile_Codec::FromNrbf(*root.map()->find("Slimes"), problems, "Slimes");
    // Checked before the arrays are compared: a clean file must load without a single note.
    EXPECT_TRUE(problems.empty());
    ASSERT_NE(slimes.as_array(), nullptr);
    ASSERT_EQ(slimes.as_array()->size(), 2u);
    EXPECT_EQ(*(*slimes.as_array())[0].as<Data_Slime>(), sample_slime());
    EXPECT_EQ(*(*slimes.as_array())[1].as<Data_Slime>(), odd);
    const SaveValue common = SaveFile_Codec::FromNrbf(*root.map()->find("Common Variables"), problems, "C");
    // The comparison uses the very record that was saved. A freshly built Data_Common could
    // differ, because its rating time comes from the clock at the moment of creation.
    EXPECT_EQ(*common.as<Data_Common>(), *entries[1].second.as<Data_Common>());
}

// A record as an older or hand-made file holds it.
nrbf::Value old_decoration(bool withPercent) {
    auto r = std::make_shared<nrbf::Record>();
    r->class_name = "Data_Decoration";
    r->add("Type", nrbf::MemberType::string(), nrbf::Value::string("Stars"));
    // A default Value stands for null here, while the declared member type stays String. Colors is
    // null in the same way.
    r->add("Material", nrbf::MemberType::string(), {});
    r->add("Colors", nrbf::MemberType::string_array(), {});
    r->add("RandomSeed", nrbf::MemberType::of(nrbf::PrimitiveType::Int32), nrbf::Value::int32(9));
    // Data_Decoration has no such member. The reader must pass over it without a note, so that a
    // file with extra members still loads.
    r->add("Unknown", nrbf::MemberType::of(nrbf::PrimitiveType::Int32), nrbf::Value::int32(1));
    if (withPercent) {
        r->add("HasPercentAdded", nrbf::MemberType::of(nrbf::PrimitiveType::Boolean),
               nrbf::Value::boolean(true));
        r->add("PercentAdded", nrbf::MemberType::of(nrbf::PrimitiveType::Single), nrbf::Value::single(0.25f));
    }
    return r;
}

TEST(SavedRecordFile, OlderRecordsTakeZeroValuesAndNullsAreEmpty) {
    SaveProblems problems;
    // This record starts with HasPercentAdded true and PercentAdded 1.0, so the false and 0.0
    // expected below prove that absent members are overwritten and not skipped.
    Data_Decoration d;
    save_fields::record_from_nrbf(d, *old_decoration(false).record(), problems, "d");
    // The streamed text is evaluated only when the check fails, and then the list has at least one
    // note, so front() is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.notes.front();
    EXPECT_EQ(d.Type, "Stars");
    EXPECT_EQ(d.Material, "");
    EXPECT_TRUE(d.Colors.empty());
    EXPECT_EQ(d.RandomSeed, 9);
    EXPECT_FALSE(d.HasPercentAdded); // the zero value, not the value when created
    EXPECT_EQ(d.PercentAdded, 0.0f);

    // Null elements: absent decorations are left out, absent colour names are empty.
    auto slime = save_fields::record_to_nrbf(sample_slime());
    auto* decorations = slime->find("Decorations")->value.record_array();
    // The null goes between the two decorations, moving Stars from index 1 to 2 in the file form.
    // After loading, Stars is at index 1 again because the null is dropped.
    decorations->items.insert(decorations->items.begin() + 1, nrbf::Value());
    auto* colors = decorations->items[0].record()->find("Colors")->value.string_array();
    // In a string array a null keeps its place as an empty string. Dropping it would shift the
    // later colours to other positions.
    colors->items.insert(colors->items.begin(), nrbf::Value());
    Data_Slime s;
    save_fields::record_from_nrbf(s, *slime, problems, "s");
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(s.Decorations.size(), 2u);
    EXPECT_EQ(s.Decorations[0].Colors, (std::vector<std::string>{"", "White", "Multi"}));
    EXPECT_EQ(s.Decorations[1].Type, "Stars");
}

TEST(SavedRecordFile, AWronglyTypedMemberIsZeroAndNotedTheRestLoads) {
    auto slime = save_fields::record_to_nrbf(sample_slime());
    // Only the value is replaced and the declared type stays String, so the reader has to judge
    // the value itself and not trust the declaration.
    slime->find("Color1")->value = nrbf::Value::int32(5);
    auto* decorations = slime->find("Decorations")->value.record_array();
    decorations->items[1].record()->find("PercentAdded")->value = nrbf::Value::string("half");
    // This becomes element 2 after the two real decorations. It cannot be read as a record, so it
    // is left out and the loaded list keeps its size of 2.
    decorations->items.push_back(nrbf::Value::string("not a decoration"));
    SaveProblems problems;
    Data_Slime s;
    save_fields::record_from_nrbf(s, *slime, problems, "Slimes[0]");
    // Each note starts with the path passed by the caller and adds the member name and the index
    // in the file array. Notes come in member order, so Color1 stands before the decorations.
    EXPECT_EQ(problems.notes, (std::vector<std::string>{
                                  "Slimes[0].Color1: expected String, got Int32",
                                  "Slimes[0].Decorations[1].PercentAdded: expected Single, got String",
                                  "Slimes[0].Decorations[2]: expected record Data_Decoration, got String"}));
    EXPECT_EQ(s.Color1, "");
    EXPECT_EQ(s.Color2, "Blue");
    ASSERT_EQ(s.Decorations.size(), 2u);
    // The wrongly typed member gets the zero value, not the created value 1.0, just as an absent
    // member does. Its neighbours, such as Colors below, still load.
    EXPECT_EQ(s.Decorations[1].PercentAdded, 0.0f);
    EXPECT_EQ(s.Decorations[1].Colors, (std::vector<std::string>{"Gold", "Silver"}));

    // An unknown record class or a misplaced value becomes nothing, with a note.
    auto stranger = std::make_shared<nrbf::Record>();
    stranger->class_name = "Data_Stranger";
    SaveProblems more;
    // Neither call throws. Each returns none and adds one note, so one bad entry does not stop the
    // reading of a save.
    EXPECT_TRUE(SaveFile_Codec::FromNrbf(stranger, more, "X").is_none());
    EXPECT_TRUE(SaveFile_Codec::FromNrbf(nrbf::Value(nrbf::Primitive::double_(1.5)), more, "Y").is_none());
    EXPECT_EQ(more.notes.size(), 2u);
}

// ---- JSON text ---------------------------------------------------------------------------------

TEST(RecordJson, KeysAreTheFieldNamesInFieldOrder) {
    Data_Slime s;
    s.Name = "A";
    s.Decorations = {decoration("Stars", "Glitter", {"Gold", "Percent Added"}, -3, 0.5f)};
    // The adjacent literals join into one text without spaces. Fields that hold nothing are still
    // written, including the old Color and Color_Inner, so the set of keys does not depend on the
    // values.
    EXPECT_EQ(
        LoadAndSave::SaveJson(s),
        R"({"Name":"A","Material":"","ColorType":"","Color":"","Color_Inner":"","Color1":"","Color2":"",)"
        R"("Color3":"","Decorations":[{"Type":"Stars","Material":"Glitter","Colors":["Gold","Percent Added"],)"
        R"("RandomSeed":-3,"HasPercentAdded":true,"PercentAdded":0.5}]})");
    Data_Decoration whole;
    // Negative zero must keep both its sign and its fraction. PercentAdded is the last field, so
    // the closing brace in the searched text shows that nothing follows the 0.
    whole.PercentAdded = -0.0f;
    EXPECT_NE(LoadAndSave::SaveJson(whole).find(R"("PercentAdded":-0.0})"), std::string::npos);
    Data_Common c;
    c.lastShown_RatingRequest = -1;
    // The largest 64-bit value has more digits than a double can hold exactly, so it has to be
    // written as an integer and never pass through floating point.
    c.lastShown_Interstitial = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(LoadAndSave::SaveJson(c),
              R"({"lastShown_Interstitial":9223372036854775807,)"
              R"("lastShown_RatingRequest":-1,"GameLoadedOnce":false,"AppWasRated":false})");
}

TEST(RecordJson, RoundTripsEveryRecordExactly) {
    Data_Slime s = sample_slime();
    // The two old colour fields belong to the JSON form as well, even though CopyFrom does not
    // copy them as they are.
    s.Color = "Old";
    s.Color_Inner = "Older";
    s.Decorations[1].HasPercentAdded = false;
    Data_Slime back;
    ASSERT_TRUE(LoadAndSave::LoadJson(back, LoadAndSave::SaveJson(s)));
    EXPECT_EQ(back, s);

    Data_Common c;
    // The smallest 64-bit value has no positive counterpart, so code that parses the digits first
    // and negates afterwards would overflow on it.
    c.lastShown_Interstitial = std::numeric_limits<std::int64_t>::min();
    c.GameLoadedOnce = true;
    Data_Common cback;
    // LoadFrom fills one record from another of the same type. The target starts with its own
    // clock time and GameLoadedOnce false, so equality shows that both were overwritten.
    ASSERT_TRUE(LoadAndSave::LoadFrom(cback, c));
    EXPECT_EQ(cback, c);
}

TEST(RecordJson, FloatsComeBackToTheSameBits) {
    // The fixed values cover both zeros, fractions without an exact binary form, the largest
    // finite float, the smallest subnormal and normal ones, and the infinities. 16777217 is 2^24 +
    // 1, which a float cannot hold, so the literal is already rounded to 16777216.
    std::vector<float> values{0.0f,
                              -0.0f,
                              1.0f,
                              0.1f,
                              1.0f / 3.0f,
                              16777217.0f,
                              3.4028235e38f,
                              std::numeric_limits<float>::denorm_min(),
                              std::numeric_limits<float>::min(),
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity()};
    // The constant seed gives the same bit patterns on every run, so a failure can be repeated.
    std::mt19937 gen(7);
    for (int i = 0; i < 5000; ++i) {
        // Reinterpreting random bits spreads the values over all exponents, which random numbers
        // from a range would not do. NaNs are left out because their exact bits are not expected
        // back; they are checked separately after the loop.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(gen()));
        if (!std::isnan(f))
            values.push_back(f);
    }
    for (const float f : values) {
        Data_Decoration d;
        d.PercentAdded = f;
        Data_Decoration back;
        ASSERT_TRUE(LoadAndSave::LoadJson(back, LoadAndSave::SaveJson(d)));
        // The bits are compared because == treats 0.0 and -0.0 as equal and would miss a lost
        // sign.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back.PercentAdded), std::bit_cast<std::uint32_t>(f)) << f;
    }
    Data_Decoration nan;
    nan.PercentAdded = std::numeric_limits<float>::quiet_NaN();
    // JSON has no number for NaN, so it is written as the string "NaN". The reader accepts that
    // string, while other text such as "half" is refused.
    EXPECT_NE(LoadAndSave::SaveJson(nan).find(R"("PercentAdded":"NaN")"), std::string::npos);
    Data_Decoration back;
    ASSERT_TRUE(LoadAndSave::LoadJson(back, LoadAndSave::SaveJson(nan)));
    // NaN is not equal to itself, so the result needs isnan and not a comparison.
    EXPECT_TRUE(std::isnan(back.PercentAdded));
}

TEST(RecordJson, TheSameTextInACommaLocale) {
    Data_Decoration d;
    d.PercentAdded = 0.25f;
    d.RandomSeed = 1234567;
    // The reference text must be made before the locale object below exists, otherwise both texts
    // would come from the comma locale and could agree on the same wrong output.
    const std::string plain = LoadAndSave::SaveJson(d);
    save_test::CommaLocale german;
    // Not every machine can provide such a locale, so the test is skipped with the reason instead
    // of failing.
    if (!german.active())
        GTEST_SKIP() << german.why();
    EXPECT_EQ(LoadAndSave::SaveJson(d), plain);
    Data_Decoration back;
    // Reading is checked as well as writing. A parser that follows the locale, such as strtof,
    // would stop at the point and read 0.75 as 0.
    ASSERT_TRUE(LoadAndSave::LoadJson(back, R"({"PercentAdded":0.75,"RandomSeed":1234567})"));
    EXPECT_EQ(back.PercentAdded, 0.75f);
    ASSERT_TRUE(LoadAndSave::LoadJson(back, R"({"PercentAdded":1.5e-3})"));
    EXPECT_EQ(back.PercentAdded, 1.5e-3f);
}

TEST(RecordJson, AbsentKeysLeaveFieldsUnchanged) {
    Data_Slime s = sample_slime();
    // One text covers three rules: a given key is set, an unknown key is passed over even with
    // nested content, and null makes a string empty. Null is thus not the same as an absent key,
    // which keeps the old value.
    ASSERT_TRUE(LoadAndSave::LoadJson(s, R"({"Name":"Renamed","Unknown":[1,2,{"x":null}],"Color2":null})"));
    Data_Slime expected = sample_slime();
    expected.Name = "Renamed";
    expected.Color2 = "";
    EXPECT_EQ(s, expected);

    // A decoration array that is given replaces the old one; its records start from their created values.
    ASSERT_TRUE(LoadAndSave::LoadJson(s, R"({"Decorations":[{"Type":"Beads"},null,{"PercentAdded":0.5}]})"));
    // The null element is dropped, so the record with PercentAdded 0.5 moves from index 2 in the
    // text to index 1.
    ASSERT_EQ(s.Decorations.size(), 2u);
    EXPECT_EQ(s.Decorations[0].Type, "Beads");
    EXPECT_TRUE(s.Decorations[0].HasPercentAdded);
    // The text gives only Type for this record, so it keeps the created value 1.0. A file record
    // without the member would give 0.0 instead.
    EXPECT_EQ(s.Decorations[0].PercentAdded, 1.0f);
    EXPECT_EQ(s.Decorations[1].PercentAdded, 0.5f);
    EXPECT_EQ(s.Name, "Renamed");
}

TEST(RecordJson, StringsAreEscapedAndReadBack) {
    // This has to be an array, so that sizeof counts the nul in the middle. The string built below
    // takes sizeof minus one, which drops only the final terminator; from a plain pointer it would
    // end at the first nul.
    static const char controls[] = "controls \b\f\n\r\t \x01\x1f\x7f and a nul \0 inside";
    const std::vector<std::string> texts{
        "quote \" backslash \\ slash /",
        std::string(controls, sizeof controls - 1),
        "h\xc3\xa9llo \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80",
        "</script><!--",
    };
    for (const std::string& t : texts) {
        Data_Slime s;
        s.Name = t;
        const std::string json = LoadAndSave::SaveJson(s);
        // The output must be printable ASCII, so everything else has to be escaped. A byte from
        // 0x80 up fails either way: it is negative where char is signed, and at least 0x7f where
        // it is unsigned.
        for (const char c : json)
            ASSERT_TRUE(c >= 0x20 && c < 0x7f) << "raw byte in " << json;
        Data_Slime back;
        ASSERT_TRUE(LoadAndSave::LoadJson(back, json));
        EXPECT_EQ(back.Name, t);
    }
    // Bytes that are not UTF-8 (overlong, a lone continuation, a surrogate, cut short) become U+FFFD.
    Data_Slime bad;
    // The literal is split because a hex escape takes every hex digit that follows. Written
    // together, \xaf and b would be read as one longer escape, and the letters c and d have the
    // same problem.
    bad.Name = "a\xc0\xaf"
               "b\x80"
               "c\xed\xa0\x80"
               "d\xe6\x97";
    Data_Slime back;
    ASSERT_TRUE(LoadAndSave::LoadJson(back, LoadAndSave::SaveJson(bad)));
    const std::string r = "\xef\xbf\xbd";
    // Every bad byte gets its own replacement: two for the overlong pair, one for the lone
    // continuation, three for the surrogate and two for the cut sequence. The letters between them
    // survive, so reading resumes right after each bad byte.
    EXPECT_EQ(back.Name, "a" + r + r + "b" + r + "c" + r + r + r + "d" + r + r);
}

TEST(RecordJson, BadTextChangesNothingAndSaysWhy) {
    struct Case {
        std::string json;
        std::string message; // a part of the error
    };
    // Some cases sit next to a limit. 2147483648 is one more than an Int32 can hold, and 1.0 is
    // refused for an integer field despite its whole value. 1e999 is too large even for a double,
    // while 1e39 fits a double but not a float, so the two fail with different messages. The
    // nested arrays are valid JSON and fail only on their depth.
    const std::vector<Case> cases{
        {"", "JSON TEXT ERROR"},
        {R"({"Name":"x")", "JSON TEXT ERROR"},
        {R"({"Name":"x"} trailing)", "JSON TEXT ERROR"},
        {R"(["Name"])", "Data_Slime: expected an object, got an array"},
        {R"({"Name":5})", "Data_Slime.Name: expected a string, got the integer 5"},
        {R"({"Decorations":{}})", "Data_Slime.Decorations: expected an array"},
        {R"({"Decorations":[{"RandomSeed":2147483648}]})",
         "Decorations[0].RandomSeed: expected a whole number"},
        {R"({"Decorations":[{"RandomSeed":1.0}]})", "Decorations[0].RandomSeed: expected a whole number"},
        {R"({"Decorations":[{"HasPercentAdded":1}]})", "HasPercentAdded: expected true or false"},
        {R"({"Decorations":[{"PercentAdded":"half"}]})", "PercentAdded: expected a number"},
        {R"({"Decorations":[{"PercentAdded":1e999}]})", "number overflow"},
        {R"({"Decorations":[{"PercentAdded":1e39}]})", "PercentAdded: expected a number"},
        {R"({"Decorations":[{"Colors":["a",3]}]})", "Colors[1]: expected a string"},
        {R"({"Decorations":[7]})", "Decorations[0]: expected an object"},
        {std::string(100, '[') + std::string(100, ']'), "nested deeper than 64"},
        {"{\"Name\":\"\xff\"}", "JSON TEXT ERROR"},
    };
    for (const Case& c : cases) {
        Data_Slime s = sample_slime();
        std::string error;
        // A new capture for each case keeps earlier errors out, so the check below can demand
        // exactly one logged line, equal to the returned text.
        engine::LogCapture log;
        EXPECT_FALSE(LoadAndSave::LoadJson(s, c.json, &error)) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.json << " -> " << error;
        EXPECT_EQ(log.errors(), std::vector<std::string>{error});
        // A failed load must leave the record whole. In the case with Colors ["a",3] the first
        // colour is valid, so a loader that wrote into the record while reading would already have
        // changed it when the 3 is refused.
        EXPECT_EQ(s, sample_slime()) << c.json;
    }
}

// ---- Record operations -------------------------------------------------------------------------

TEST(DataSlime, CreateNameUsesTheFirstRealDecoration) {
    struct Case {
        std::vector<std::string> types;
        std::string name;
    };
    // The name is Material, Color1 and the first decoration type that is not None. With None,
    // Stars, Beads the first is passed over and Stars ends the search, giving "Glossy Red Stars".
    // Without a real decoration the name ends after the colour, with no trailing space.
    for (const Case& c : std::vector<Case>{{{}, "Glossy Red"},
                                           {{"None"}, "Glossy Red"},
                                           {{"None", "None"}, "Glossy Red"},
                                           {{"None", "Stars", "Beads"}, "Glossy Red Stars"},
                                           {{"Beads", "Stars"}, "Glossy Red Beads"}}) {
        Data_Slime s;
        s.Material = "Glossy";
        s.Color1 = "Red";
        for (const auto& t : c.types)
            s.Decorations.push_back(decoration(t, "Matte", {}, 0, 1.0f));
        s.CreateName();
        EXPECT_EQ(s.Name, c.name);
    }
}

TEST(DataSlime, CopyFromConvertsOldRecords) {
    // The first six fields fill the source record and the four want fields are what the copy must
    // hold.
    struct Case {
        std::string material, colorType, color, inner, color1, color2;
        std::string wantMaterial, wantType, want1, want2;
    };
    // When the result is colour-changing, the old Color_Inner becomes Color1 and the old Color
    // becomes Color2, so A and B arrive as B and A. On a solid slime only Color is used: A
    // replaces x, B is dropped and y stays. Color Changing as a material turns into Glossy, and
    // the colour type takes over its meaning.
    const std::vector<Case> cases{
        // An old colour-changing material with both old colours.
        {"Color Changing", "", "A", "B", "x", "y", "Glossy", "Color Changing", "B", "A"},
        // Only the material is old.
        {"Color Changing", "Solid", "", "", "x", "y", "Glossy", "Color Changing", "x", "y"},
        // An old single colour on a solid slime.
        {"Clear", "Solid", "A", "B", "x", "y", "Clear", "Solid", "A", "y"},
        // A current colour-changing record with old colours.
        {"Clear", "Color Changing", "A", "B", "x", "y", "Clear", "Color Changing", "B", "A"},
        // A current record.
        {"Clear", "Solid", "", "", "x", "y", "Clear", "Solid", "x", "y"},
    };
    for (const Case& c : cases) {
        Data_Slime old;
        old.Material = c.material;
        old.ColorType = c.colorType;
        old.Color = c.color;
        old.Color_Inner = c.inner;
        old.Color1 = c.color1;
        old.Color2 = c.color2;
        // Color3 has no old counterpart, so it must come through unchanged in every case.
        old.Color3 = "z";
        Data_Slime s;
        s.CopyFrom(old);
        EXPECT_EQ(s.Material, c.wantMaterial) << c.material << "/" << c.color;
        EXPECT_EQ(s.ColorType, c.wantType) << c.material << "/" << c.color;
        EXPECT_EQ(s.Color1, c.want1) << c.material << "/" << c.color;
        EXPECT_EQ(s.Color2, c.want2) << c.material << "/" << c.color;
        EXPECT_EQ(s.Color3, "z");
        // Leaving the old fields unset means that copying the result again finds nothing to
        // convert. If they were carried along, each later copy would put the old colours back over
        // Color1.
        EXPECT_EQ(s.Color, "");       // not copied
        EXPECT_EQ(s.Color_Inner, ""); // not copied
    }
}

TEST(DataSlime, CopyFromNormalisesDecorationsAndLeavesTheSourceAlone) {
    Data_Slime from = sample_slime();
    // These two values are what the file reader gives for a record without the percent members.
    // The copy must then use 1.0, because the 0.0 only means that nothing was stored.
    from.Decorations[1].HasPercentAdded = false;
    from.Decorations[1].PercentAdded = 0.0f;
    const Data_Slime before = from;
    Data_Slime s;
    s.CopyFrom(from);
    // The correction to 1.0 belongs to the copy alone. The full comparison would catch a
    // conversion done in place on the source.
    EXPECT_EQ(from, before);
    ASSERT_EQ(s.Decorations.size(), 2u);
    EXPECT_EQ(s.Decorations[1].PercentAdded, 1.0f);
    EXPECT_EQ(s.Decorations[1].Colors, from.Decorations[1].Colors);
    EXPECT_EQ(s.Decorations[0].PercentAdded, 1.0f);
    EXPECT_EQ(s.Name, from.Name);
    // Copying onto itself keeps the recipe.
    s.CopyFrom(s);
    // Source and target are the same object here, so clearing the target's decorations before
    // reading the source would leave none.
    EXPECT_EQ(s.Decorations.size(), 2u);
    EXPECT_EQ(s.Color1, "Red");

    Data_Decoration d;
    // The source made below has the flag set to true, so the false that remains shows that
    // CopyFrom leaves the target's own flag alone.
    d.HasPercentAdded = false;
    d.CopyFrom(decoration("Stars", "Glitter", {"Gold"}, 4, 0.3f));
    EXPECT_FALSE(d.HasPercentAdded); // not copied
    EXPECT_EQ(d.PercentAdded, 0.3f);
}

} // namespace
