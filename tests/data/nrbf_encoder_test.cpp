// Encoding: the details of the .NET serializer's output that a reader depends on.
#include "data/nrbf/decoder.h"
#include "data/nrbf/encoder.h"
#include "data/nrbf/json_form.h"
#include "tests/data/nrbf_sample.h"

#include <gtest/gtest.h>

using namespace nrbf;

namespace {

// The bytes of the first (and only) object[] in a map {"a": object[]} after its header.
std::vector<std::uint8_t> array_body(const std::vector<Value>& items) {
    auto root = std::make_shared<Map>();
    auto a = std::make_shared<ObjectArray>();
    a->items = items;
    root->add("a", a);
    const auto bytes = encode(root);
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        // An object[] record is tag 16 at i, a four-byte id, then a four-byte length whose low
        // byte is at i + 5, so the elements start at i + 9. The file's last byte is the message
        // end and is left out. The first match wins, so the item count should not turn up by
        // chance five bytes after an earlier 16.
        if (bytes[i] == 16 && bytes[i + 5] == static_cast<std::uint8_t>(items.size()))
            return {bytes.begin() + static_cast<std::ptrdiff_t>(i + 9), bytes.end() - 1};
    }
    return {};
}

TEST(NrbfEncoder, NullRunsUseTheShortestRecord) {
    struct Case {
        std::size_t nulls;
        std::vector<std::uint8_t> bytes;
    };
    // One null is a record of its own, 2 to 255 use a one-byte count, and from 256 the count is an
    // Int32: 256 is 0, 1, 0, 0 in little-endian order.
    for (const auto& c :
         std::vector<Case>{{1, {0x0a}}, {2, {0x0d, 2}}, {255, {0x0d, 255}}, {256, {0x0e, 0, 1, 0, 0}}}) {
        std::vector<Value> items(c.nulls);
        // A boxed Int32 after the nulls marks where the run ends. It is written as record tag 8,
        // type tag 8 and four value bytes.
        items.push_back(Value::int32(7));
        auto expected = c.bytes;
        expected.insert(expected.end(), {0x08, 0x08, 7, 0, 0, 0});
        // With 255 nulls the array has 256 items, whose low byte is 0 and matches too easily. The
        // longer runs are therefore checked only by the search through the whole file below.
        if (c.nulls < 250) { // the count byte of array_body's search
            EXPECT_EQ(array_body(items), expected) << c.nulls << " nulls";
        }
        auto root = std::make_shared<Map>();
        auto a = std::make_shared<ObjectArray>();
        a->items = items;
        root->add("a", a);
        const auto bytes = encode(root);
        EXPECT_NE(std::search(bytes.begin(), bytes.end(), expected.begin(), expected.end()), bytes.end())
            << c.nulls << " nulls";
    }
}

TEST(NrbfEncoder, StringLengthsUseSevenBitGroups) {
    // Each byte holds seven bits, lowest group first, and the high bit says that another byte
    // follows. So 128 becomes 0x80, 1, and 16383 is the last length that fits in two bytes. The
    // pairs sit on either side of each change in prefix size.
    for (const auto& [length, prefix] : std::vector<std::pair<std::size_t, std::vector<std::uint8_t>>>{
             {127, {127}}, {128, {0x80, 1}}, {16383, {0xff, 0x7f}}, {16384, {0x80, 0x80, 1}}}) {
        auto root = std::make_shared<Map>();
        root->add("s", Value::string(std::string(length, 'q')));
        const auto bytes = encode(root);
        std::vector<std::uint8_t> expected = prefix;
        // The first character ties the prefix to the start of the string, so stray equal bytes
        // elsewhere are less likely to match.
        expected.push_back('q');
        EXPECT_NE(std::search(bytes.begin(), bytes.end(), expected.begin(), expected.end()), bytes.end())
            << length;
        // Empty options are enough because the map holds no records that would need an allow-list.
        EXPECT_EQ(decode(bytes, {}).map()->find("s")->string()->size(), length);
    }
}

TEST(NrbfEncoder, ContainerCountersFollowDotNet) {
    // Dictionary buckets after n additions, List capacity after n additions.
    const std::vector<std::pair<std::size_t, std::int32_t>> buckets{
        {0, 0}, {1, 3}, {3, 3}, {4, 7}, {7, 7}, {8, 17}, {17, 17}, {18, 37}, {38, 89}, {90, 197}, {198, 431}};
    // The sizes are primes, and a full table grows to the next listed prime that is at least
    // double. 17 entries still fit 17 buckets; the 18th asks for 34 and gets 37.
    for (const auto& [n, size] : buckets)
        EXPECT_EQ(dictionary_hash_size(n), size) << n;
    const std::vector<std::pair<std::size_t, std::int32_t>> capacities{{0, 0}, {1, 4},  {4, 4},
                                                                       {5, 8}, {9, 16}, {17, 32}};
    // Capacity starts at 4 and doubles when full, so the fifth item gives 8 and the ninth 16.
    for (const auto& [n, capacity] : capacities)
        EXPECT_EQ(list_capacity(n), capacity) << n;
}

TEST(NrbfEncoder, RefusesValuesThatDoNotFitTheirDeclaredType) {
    struct Case {
        MemberType type;
        Value value;
        const char* message;
    };
    const std::vector<Case> cases{
        {MemberType::of(PrimitiveType::Int32), Value::string("7"),
         "Data_Common.x: declared Int32, value is String"},
        {MemberType::of(PrimitiveType::Single), Value::int32(1), "declared Single, value is Int32"},
        {MemberType::string(), Value::boolean(true), "declared String, value is Boolean"},
        {MemberType::record_array("Data_Decoration"), std::make_shared<ObjectArray>(),
         "declared Data_Decoration[]"},
        {MemberType::string_list(), std::make_shared<StringArray>(), "value is string[]"},
    };
    // Each value is wrapped in a record because the declared type belongs to a member. The array
    // cases are empty, so the refusal has to come from the kind of array and not from its
    // elements.
    for (const auto& c : cases) {
        auto r = std::make_shared<Record>();
        r->class_name = "Data_Common";
        r->add("x", c.type, c.value);
        try {
            encode(r);
            ADD_FAILURE() << c.message;
        } catch (const EncodeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // A bare primitive is refused as the root, with no member type involved.
    EXPECT_THROW(encode(Value::int32(1)), EncodeError);
}

TEST(NrbfEncoder, EveryKindRoundTrips) {
    auto root = std::make_shared<Map>();
    auto r = std::make_shared<Record>();
    r->class_name = "Data_Common";
    // The values are picked to show a wrong width or sign: 200 does not fit a signed byte, 60000 a
    // signed Int16, 4e9 a signed Int32. The decimal is text, so its trailing zero has to survive.
    const std::vector<Primitive> primitives{
        Primitive::boolean(true),   Primitive::byte(200),           Primitive::sbyte(-5),
        Primitive::int16(-300),     Primitive::uint16(60000),       Primitive::int32(-2),
        Primitive::uint32(4e9),     Primitive::int64(-(1ll << 40)), Primitive::uint64(~0ull),
        Primitive::single(0.1f),    Primitive::double_(1e-300),     Primitive::char_(U'\u00e9'),
        Primitive::decimal("1.50"), Primitive::time_span(-7),       Primitive::date_time((1ull << 62) | 5),
    };
    // Each primitive goes in twice, since a typed member stores the bare value while a map entry
    // is boxed and carries its own type tag.
    for (const auto& p : primitives) {
        r->add(std::string(primitive_name(p.type())), MemberType::of(p.type()), p);
        root->add(std::string("boxed ") + std::string(primitive_name(p.type())), p);
    }
    auto point = std::make_shared<Record>(); // an inline struct
    point->class_name = "Data_Calendar_Date";
    // Marks the record as a struct, which is stored inline in its owner instead of through a
    // reference.
    point->value_type = true;
    point->add("Year", MemberType::of(PrimitiveType::Int32), Value::int32(2024));
    r->add("Point", MemberType::record("Data_Calendar_Date"), point);
    auto ints = std::make_shared<PrimitiveArray>();
    ints->element = PrimitiveType::Int32;
    ints->push_back(Primitive::int32(-1));
    r->add("Ints", MemberType::primitive_array(PrimitiveType::Int32), ints);
    root->add("record", r);

    DecodeOptions options;
    options.record_classes = nrbf_test::sample_classes();
    // Values are compared through their JSON form, which spells out types as well as contents.
    EXPECT_TRUE(to_json(decode(encode(root), options)) == to_json(root));
    // JSON keeps everything but object sharing, which this graph has none of.
    EXPECT_TRUE(encode(from_json(to_json(root))) == encode(root));

    // The sample shares objects, and JSON does not keep sharing, so it is compared as JSON and not
    // as bytes.
    const Value sample = nrbf_test::interop_sample();
    EXPECT_TRUE(to_json(decode(encode(sample), options)) == to_json(sample));
    EXPECT_TRUE(to_json(from_json(to_json(sample))) == to_json(sample));
}

TEST(NrbfJson, FloatsUseTheShortestRoundTripForm) {
    // The text must be the shortest that reads back to the same float: 0.1f widened to double
    // would print as 0.10000000149011612. Whole numbers keep ".0".
    for (const auto& [f, text] : std::vector<std::pair<float, std::string>>{
             {0.1f, "0.1"}, {1.0f, "1.0"}, {0.3f, "0.3"}, {16777216.0f, "16777216.0"}, {1e-45f, "1e-45"}}) {
        const Json j = to_json(Value::single(f));
        EXPECT_EQ(j.dump(), "{\"Single\":" + text + "}");
        EXPECT_EQ(from_json(j).as_single(), f);
    }
    // JSON has no number for infinity, so it is written as a string.
    EXPECT_EQ(to_json(Value::single(std::numeric_limits<float>::infinity())).dump(),
              "{\"Single\":\"Infinity\"}");
}

TEST(NrbfJson, MemberTypesReadBackAsWritten) {
    // The library name in the record_array entry contains a comma and a space, so the text form
    // has to keep it apart from the class name.
    for (const auto& t : {MemberType::of(PrimitiveType::Int64), MemberType::string(), MemberType::object(),
                          MemberType::object_array(), MemberType::string_array(),
                          MemberType::primitive_array(PrimitiveType::Byte), MemberType::record("Data_Slime"),
                          MemberType::record_array("Data_Decoration", "Other, Version=1.0.0.0"),
                          MemberType::string_list(), MemberType::record_list("Data_Calendar_Day")}) {
        EXPECT_EQ(member_type_from_string(member_type_to_string(t)), t) << member_type_to_string(t);
    }
}

TEST(NrbfJson, BadInputNamesThePlace) {
    struct Case {
        const char* json;
        const char* message;
    };
    // A bare JSON number stands for an Int32, so 1.5 is refused, and other types are named, as in
    // {"Int16": 70000}, where the value exceeds 32767. The first message also checks the path to
    // the faulty value.
    for (const auto& c : std::vector<Case>{
             {R"({"map": [["a", 1.5]]})", "root.map[0][\"a\"]: a bare number must be an Int32"},
             {R"({"map": [["a", {"Int16": 70000}]]})", "Int16 out of range"},
             {R"({"record": "Data_X", "members": [["n", "Int33", 1]]})", "unknown member type \"Int33\""},
             {R"({"record": "Data_X", "members": [["n", "Boolean", 1]]})", "expected a Boolean"},
             {R"({"Byte[]": "0g"})", "not a hex digit"},
             {R"({"what": 1})", "unknown value kind \"what\""},
         }) {
        // Json::parse must succeed on each input, as these are valid JSON texts. The JsonFormError
        // is expected from from_json.
        try {
            from_json(Json::parse(c.json));
            ADD_FAILURE() << c.json;
        } catch (const JsonFormError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

} // namespace
