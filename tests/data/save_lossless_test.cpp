// The tool's JSON form gives back the file it came from; elapsed times are defined for every stored tick.
#include "data/common_variables.h"
#include "data/nrbf/decoder.h"
#include "data/nrbf/encoder.h"
#include "data/nrbf/json_form.h"
#include "data/nrbf/save_classes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace nrbf;

// Equality is judged on encoded bytes, not on values, because a NaN compares unequal to itself and
// -0.0 equals 0.0. The graph is encoded, decoded, written as JSON text, parsed, rebuilt and
// encoded again, so a bit lost at one of those steps shows up in the last comparison.
TEST(SaveJsonForm, DumpThenBuildGivesTheSameFileWithNanPayloadsAndStringsThatAreNotUtf8) {
    auto decoration = std::make_shared<Record>();
    decoration->class_name = "Data_Decoration";
    // The literal is split in two because 'a' is a hex digit: written in one piece, the escape
    // would run on past \xff.
    decoration->add("Type", MemberType::string(), Value::string("St\xff" "ars"));
    decoration->add("PercentAdded", MemberType::of(PrimitiveType::Single),
                    Primitive::from_bits(PrimitiveType::Single, 0xffc00000)); // .NET's float.NaN
    auto boxed = std::make_shared<ObjectArray>();
    // A quiet NaN, a NaN with its quiet bit clear and a payload of 1, and negative zero. Handling
    // them as ordinary floats could set the quiet bit or drop the sign.
    for (std::uint64_t bits : {0x7fc00000ull, 0x7fa00001ull, 0x80000000ull})
        boxed->items.push_back(Primitive::from_bits(PrimitiveType::Single, bits));
    // The lowest bit of this NaN would be lost if the double were narrowed to a float on the way.
    boxed->items.push_back(Primitive::from_bits(PrimitiveType::Double, 0xfff8000000000001ull));
    boxed->items.push_back(Value::string("\xe2\x82")); // cut short
    auto root = std::make_shared<Map>();
    root->add("Decoration", decoration);
    root->add("Boxed", boxed);
    root->add("Key \xc0\xaf", Value::int32(1)); // an overlong form
    const std::vector<std::uint8_t> file = encode(root);

    DecodeOptions options;
    options.record_classes = save_record_classes();
    // The Type string, the cut-short string and the last key are not valid UTF-8, so the decoder
    // has to be told to keep them.
    options.keep_invalid_utf8 = true;
    const std::string text = to_json_text(decode(file, options));
    EXPECT_NE(text.find("NaN:ffc00000"), std::string::npos) << text;
    EXPECT_NE(text.find("{\"utf8_bytes\":\"e282\"}"), std::string::npos) << text;
    EXPECT_EQ(encode(from_json(parse_json_text(text))), file);
}

TEST(SaveJsonForm, RefusesNestingBeyondItsBoundAndNanTextOfTheWrongType) {
    // The brackets balance, so the text can be refused for its depth alone; the 100 levels below
    // show that moderate nesting still passes.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    EXPECT_THROW(parse_json_text(deep), JsonFormError);
    const std::string ok = std::string(100, '[') + std::string(100, ']');
    EXPECT_NO_THROW(parse_json_text(ok));
    // 3f800000 is 1.0f and not a NaN; 1ffc00000 has nine digits and would turn into the valid
    // ffc00000 if cut to 32 bits; zz is not hex.
    for (const char* bad : {R"({"Single": "NaN:3f800000"})", R"({"Single": "NaN:1ffc00000"})", R"({"Double": "NaN:zz"})"})
        EXPECT_THROW(from_json(parse_json_text(bad)), JsonFormError) << bad;
}

TEST(DateTimeCalculations, EveryStoredTickGivesAFiniteElapsedTimeAndOutOfRangeTicksTakeTheirFallback) {
    // The two int64 limits are the values for which a plain subtraction from the present could
    // overflow.
    for (std::int64_t ticks : {std::numeric_limits<std::int64_t>::min(), std::int64_t{-1}, std::int64_t{0},
                               DateTimeCalculations::kMaxTicks, std::numeric_limits<std::int64_t>::max()}) {
        const double s = DateTimeCalculations::TotalSecondsAgo(ticks);
        EXPECT_TRUE(std::isfinite(s)) << ticks;
        EXPECT_EQ(s > 0, ticks <= 0) << ticks; // the past is positive
    }
    Common_Variables common;
    auto stored = std::make_shared<Data_Common>();
    // One time lies below the valid range and one just above it. They fall back differently: the
    // first to 0, the second to the present.
    stored->lastShown_Interstitial = std::numeric_limits<std::int64_t>::min();
    stored->lastShown_RatingRequest = DateTimeCalculations::kMaxTicks + 1;
    stored->GameLoadedOnce = true;
    common.LoadData(SaveValue::record(stored));
    // Created after the load, so its own rating time serves as the reference for "now". Ticks of
    // this size exceed 2^53, but the cast to double rounds by at most 64 ticks, far below the
    // tolerance.
    const Data_Common created;
    EXPECT_EQ(common.Data->lastShown_Interstitial, 0);
    EXPECT_NEAR(static_cast<double>(common.Data->lastShown_RatingRequest),
                static_cast<double>(created.lastShown_RatingRequest), 1e8); // now, within 10 s
    EXPECT_TRUE(common.Data->GameLoadedOnce);
    EXPECT_TRUE(common.ShouldShowInterstitialNow(60.0));
}

} // namespace
