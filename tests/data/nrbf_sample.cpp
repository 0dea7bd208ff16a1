/*
 * Builds a fixed value graph in memory and prints a value graph as indented text, so that tests
 * can compare graphs as strings. Small builders wrap plain C++ data into records, arrays and
 * lists. interop_sample() combines them under a root map, picking contents that reach edge cases
 * such as null runs, shared records, long strings and bytes that wrap. canonical_dump() then walks
 * a graph recursively, appending one line per value to a single output string. Map entries,
 * members and items are printed in stored order, so the order in which the builders add them is
 * part of the expected text.
 */
#include "tests/data/nrbf_sample.h"

#include <cstdio>

using namespace nrbf;

namespace nrbf_test {

// The static vector is built on the first call and lives to the end of the program, so callers may
// keep the reference.
const std::vector<std::string>& sample_classes() {
    static const std::vector<std::string> classes{"Data_Slime",         "Data_Decoration",  "Data_Common",
                                                  "Data_Unlockables",   "Data_Video",       "Data_Calendar",
                                                  "Data_Calendar_Date", "Data_Calendar_Day"};
    return classes;
}

namespace {

// An item equal to the marker "\x01null" becomes a null element. An empty string stays a real,
// empty string, so the two cases remain distinct in the array.
Value strings(const std::vector<std::string>& items) {
    auto a = std::make_shared<StringArray>();
    for (const auto& s : items)
        a->items.push_back(s == "\x01null" ? Value() : Value::string(s));
    return a;
}

// Unlike strings(), this knows no null marker: an item is stored as text whatever it holds.
Value string_list(const std::vector<std::string>& items) {
    auto l = std::make_shared<List>();
    for (const auto& s : items)
        l->items.push_back(Value::string(s));
    return l;
}

// Returns the record pointer rather than a Value, so that a caller can place the same object in
// two members, as the calendar's start date is.
std::shared_ptr<Record> date(int year, int month, int day) {
    auto r = std::make_shared<Record>();
    r->class_name = "Data_Calendar_Date";
    r->add("Year", MemberType::of(PrimitiveType::Int32), Value::int32(year));
    r->add("Month", MemberType::of(PrimitiveType::Int32), Value::int32(month));
    r->add("Day", MemberType::of(PrimitiveType::Int32), Value::int32(day));
    return r;
}

// The declared member types do not depend on the values given. A null screenshot still sits in a
// member declared as a byte array, and empty frames give an empty list rather than null.
Value video(const std::string& shape, Value slime_record, std::vector<std::string> frames,
            const std::string& speed, Value screenshot) {
    auto r = std::make_shared<Record>();
    r->class_name = "Data_Video";
    r->add("Shape", MemberType::string(), Value::string(shape));
    r->add("Slime", MemberType::record("Data_Slime"), std::move(slime_record));
    r->add("Frames", MemberType::string_list(), string_list(frames));
    r->add("Speed", MemberType::string(), Value::string(speed));
    r->add("ScreenshotData", MemberType::primitive_array(PrimitiveType::Byte), std::move(screenshot));
    return r;
}

Value unlockables(const std::vector<std::string>& items) {
    auto r = std::make_shared<Record>();
    r->class_name = "Data_Unlockables";
    r->add("UnlockedItems", MemberType::string_list(), string_list(items));
    return r;
}

// Appends whole units, so a multi-byte character is never split. A count of zero or less gives an
// empty string.
std::string repeat(const std::string& unit, int count) {
    std::string s;
    for (int i = 0; i < count; ++i)
        s += unit;
    return s;
}

} // namespace

// The flag and the percentage are stored independently: has_percent false with 0.1f still writes
// 0.1f. Note that the flag comes last in the parameters but before the percentage in the record.
Value decoration(const std::string& type, const std::string& material, const std::vector<std::string>& colors,
                 int seed, float percent, bool has_percent) {
    auto r = std::make_shared<Record>();
    r->class_name = "Data_Decoration";
    r->add("Type", MemberType::string(), Value::string(type));
    r->add("Material", MemberType::string(), Value::string(material));
    r->add("Colors", MemberType::string_array(), strings(colors));
    r->add("RandomSeed", MemberType::of(PrimitiveType::Int32), Value::int32(seed));
    r->add("HasPercentAdded", MemberType::of(PrimitiveType::Boolean), Value::boolean(has_percent));
    r->add("PercentAdded", MemberType::of(PrimitiveType::Single), Value::single(percent));
    return r;
}

// Color and Color_Inner start out empty and have no parameter; a caller that needs them sets them
// on the finished record. The decorations may include null values, which are kept as null
// elements.
Value slime(const std::string& name, const std::string& material, const std::string& color_type,
            const std::string& c1, const std::string& c2, const std::string& c3,
            std::vector<Value> decorations) {
    auto r = std::make_shared<Record>();
    r->class_name = "Data_Slime";
    // The pairs are listed in member order. The temporary vector is itself the range of the loop,
    // so it lives until the loop ends and the references into it stay valid.
    for (const auto& [field, text] :
         std::vector<std::pair<std::string, std::string>>{{"Name", name},
                                                          {"Material", material},
                                                          {"ColorType", color_type},
                                                          {"Color", ""},
                                                          {"Color_Inner", ""},
                                                          {"Color1", c1},
                                                          {"Color2", c2},
                                                          {"Color3", c3}})
        r->add(field, MemberType::string(), Value::string(text));
    // The array is added even when there are no decorations, so the member is then an empty array
    // and not null.
    auto decos = std::make_shared<RecordArray>();
    decos->class_name = "Data_Decoration";
    decos->items = std::move(decorations);
    r->add("Decorations", MemberType::record_array("Data_Decoration"), decos);
    return r;
}

// Each call builds a new graph, so a test may change the result without affecting another.
Value interop_sample() {
    auto root = std::make_shared<Map>();
    root->add("Bool_SoundIsOn", Value::boolean(true));
    root->add("Int_MaxItems", Value::int32(250));
    root->add("Int_Negative", Value::int32(-7));

    auto slimes = std::make_shared<ObjectArray>();
    slimes->items.push_back(slime("Glossy Red Stars", "Glossy", "Solid", "Red", "Blue", "Green",
                                  {decoration("None", "Matte", {"White", "Multi"}, 12345, 1.0f),
                                   decoration("Stars", "Glitter", {"Gold", "Silver"}, -99, 0.5f)}));
    slimes->items.push_back(slime("Clear Blue", "Clear", "Color Changing", "Blue", "Red", "Yellow", {}));
    // Puts a null between two decorations, an empty color array beside one with a null element,
    // and a percentage whose flag is false. 0.1f has no exact binary form, unlike the 0.25f and
    // 0.5f used elsewhere.
    Value old = slime(
        "Old", "Color Changing", "", "", "", "",
        {decoration("Beads", "Pearl", {}, 7, 0.25f), Value(),
         decoration("Foam", "Matte", {"Pink", "\x01null", "Multi Color", "Percent Added"}, 0, 0.1f, false)});
    // The result of find is used at once, so both names must be members that slime() adds.
    old.record()->find("Color")->value = Value::string("Red");
    old.record()->find("Color_Inner")->value = Value::string("Purple");
    slimes->items.push_back(old);
    root->add("Slimes", slimes);

    auto common = std::make_shared<Record>();
    common->class_name = "Data_Common";
    // This value needs 64 bits, and the -1 below checks that the sign is kept at that width.
    common->add("lastShown_Interstitial", MemberType::of(PrimitiveType::Int64),
                Value::int64(638000000000000000));
    common->add("lastShown_RatingRequest", MemberType::of(PrimitiveType::Int64), Value::int64(-1));
    common->add("GameLoadedOnce", MemberType::of(PrimitiveType::Boolean), Value::boolean(true));
    common->add("AppWasRated", MemberType::of(PrimitiveType::Boolean), Value::boolean(false));
    root->add("Common Variables", common);
    root->add("Unlockables", unlockables({"Glitter", "Gold", "Pearl"}));

    std::vector<std::string> frames;
    // The first and fifth numbers vary with i: the last frame, i = 4, is "4,10,20,1,12,4,5,0".
    for (int i = 0; i < 5; ++i)
        frames.push_back(std::to_string(i) + ",10,20,1," + std::to_string(i * 3) + ",4,5,0");
    auto shot = std::make_shared<PrimitiveArray>();
    // The cast keeps the low eight bits: i = 36 gives 252, and i = 37 gives 259, stored as 3. As 7
    // and 256 share no factor, the first 256 bytes take each byte value once.
    for (int i = 0; i < 300; ++i)
        shot->bytes.push_back(static_cast<std::uint8_t>(i * 7));
    auto videos = std::make_shared<ObjectArray>();
    videos->items.push_back(video("Circle",
                                  slime("Video Slime", "Glossy", "Solid", "Red", "Blue", "Green",
                                        {decoration("Stars", "Glitter", {"Gold"}, 42, 1.0f)}),
                                  frames, "Fast", shot));
    // The empty counterpart of the video above: empty strings, no frames, no decorations and a
    // null screenshot.
    videos->items.push_back(video("", slime("", "", "", "", "", "", {}), {}, "Normal", Value()));
    root->add("Videos", videos);

    auto calendar = std::make_shared<Record>();
    calendar->class_name = "Data_Calendar";
    // One record object serves as both startDate and selectedDate, which puts a shared reference
    // in the graph. The dump prints it in full at both places.
    auto start = date(2024, 2, 29);
    calendar->add("startDate", MemberType::record("Data_Calendar_Date"), start);
    calendar->add("selectedMonth", MemberType::record("Data_Calendar_Date"), date(2024, 3, 1));
    calendar->add("selectedDate", MemberType::record("Data_Calendar_Date"), start);
    auto days = std::make_shared<List>();
    // The element class is set on the list itself, so the list has a type name that does not come
    // from its items.
    days->class_name = "Data_Calendar_Day";
    for (int i = 0; i < 3; ++i) {
        auto day = std::make_shared<Record>();
        day->class_name = "Data_Calendar_Day";
        day->add("Date", MemberType::record("Data_Calendar_Date"), date(2024, 3, i + 1));
        day->add("NumCompleted", MemberType::of(PrimitiveType::Int32), Value::int32(i));
        day->add("NumRequired", MemberType::of(PrimitiveType::Int32), Value::int32(3));
        days->items.push_back(day);
    }
    calendar->add("days", MemberType::record_list("Data_Calendar_Day"), days);
    root->add("Calendar", calendar);
    root->add("Empty Unlockables", unlockables({}));

    // Covers characters of two, three and four UTF-8 bytes, a null, an empty string and escapes.
    // The lengths matter too: 200 bytes exceed the 127 that a one-byte length prefix can hold, and
    // 9000 two-byte characters make 18000 bytes, beyond the 16383 of a two-byte prefix.
    root->add("Strings",
              strings({"h\u00e9llo w\u00f6rld \u65e5\u672c \U0001F600", repeat("x", 200),
                       repeat("\u00e9", 9000), "\x01null", "", "quote \" backslash \\ tab \t newline \n"}));
    auto nulls = std::make_shared<ObjectArray>();
    // Makes 560 elements, null until set. With values at 1, 4 and 305 the null runs are 1, 2, 300
    // and 254 long, so one run has a count too large for a single byte and the last one ends the
    // array.
    nulls->items.resize(1 + 2 + 1 + 300 + 1 + 255);
    nulls->items[1] = Value::boolean(true);
    nulls->items[4] = Value::int32(5);
    nulls->items[305] = Value::string("after the run");
    root->add("Nulls", nulls);
    root->add("Nothing", Value());
    // 8 times 2100 is 16800 bytes, again a length that needs a three-byte prefix.
    root->add("Long String", Value::string(repeat("abcdefgh", 2100)));
    return root;
}

namespace {

// Escapes quotes, backslashes and control characters, so a string with a newline still takes one
// line of the dump. Bytes from 0x80 up pass through unchanged, leaving UTF-8 text readable.
std::string quote(const std::string& s) {
    std::string out = "\"";
    // The unsigned type matters: with a signed char, UTF-8 bytes would be negative, pass the test
    // for less than 0x20 and be escaped.
    for (unsigned char c : s) {
        if (c == '"') {
            out += "\\\"";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// The label goes after the indentation on the value's first line, and children are printed one
// level deeper. Shared objects are printed again at each place they occur, so the graph must have
// no cycles or the recursion would not end.
void dump(const Value& v, const std::string& label, int depth, std::string& out) {
    const std::string pad(static_cast<std::size_t>(depth) * 2, ' ');
    auto line = [&](const std::string& text) { out += pad + label + text + "\n"; };
    // Items carry no label; their place in the output is their index.
    auto items = [&](const std::vector<Value>& list) {
        for (const auto& item : list)
            dump(item, "", depth + 1, out);
    };
    char buf[32];
    switch (v.kind()) {
    case Value::Kind::Null:
        line("null");
        return;
    case Value::Kind::Primitive: {
        const Primitive& p = *v.primitive();
        switch (p.type()) {
        case PrimitiveType::Boolean:
            line(p.as_bool() ? "bool true" : "bool false");
            return;
        case PrimitiveType::Int32:
            line("int " + std::to_string(p.as_int32()));
            return;
        case PrimitiveType::Int64:
            line("long " + std::to_string(p.as_int64()));
            return;
        case PrimitiveType::Single:
            // Prints the bit pattern, so equality is exact and no decimal rounding enters: 0.5f
            // gives "float 3f000000".
            std::snprintf(buf, sizeof buf, "float %08x", static_cast<unsigned>(p.bits()));
            line(buf);
            return;
        // Other primitive types show their type name without a value, so the dump does not tell
        // two such values apart.
        default:
            line("primitive " + std::string(primitive_name(p.type())));
            return;
        }
    }
    case Value::Kind::String:
        line("string " + quote(*v.string()));
        return;
    case Value::Kind::PrimitiveArray: {
        const auto& bytes = v.primitive_array()->bytes;
        std::string hex;
        // Two digits per byte, with the leading zero kept, so the text splits back into bytes
        // without ambiguity.
        for (auto b : bytes) {
            std::snprintf(buf, sizeof buf, "%02x", b);
            hex += buf;
        }
        line("bytes " + std::to_string(bytes.size()) + " " + hex);
        return;
    }
    case Value::Kind::Map: {
        const Map& m = *v.map();
        line("map " + std::to_string(m.entries.size()));
        // The quoted key in brackets becomes the label, as in ["Int_MaxItems"] int 250.
        for (const auto& e : m.entries)
            dump(e.value, "[" + quote(*e.key) + "] ", depth + 1, out);
        return;
    }
    case Value::Kind::ObjectArray:
        line("object[] " + std::to_string(v.object_array()->items.size()));
        items(v.object_array()->items);
        return;
    case Value::Kind::StringArray:
        line("String[] " + std::to_string(v.string_array()->items.size()));
        items(v.string_array()->items);
        return;
    case Value::Kind::RecordArray:
        line(v.record_array()->class_name + "[] " + std::to_string(v.record_array()->items.size()));
        items(v.record_array()->items);
        return;
    case Value::Kind::List: {
        const List& l = *v.list();
        // A list of strings prints as list<string>, another one with its element class, so two
        // empty lists of different types still differ in the dump.
        line("list<" + (l.of_strings() ? std::string("string") : l.class_name) + "> " +
             std::to_string(l.items.size()));
        items(l.items);
        return;
    }
    case Value::Kind::Record: {
        const Record& r = *v.record();
        line("record " + r.class_name);
        for (const auto& m : r.members)
            dump(m.value, m.name + ": ", depth + 1, out);
        return;
    }
    }
}

} // namespace

// Starts at depth 0 with no label; the result ends with a newline, as each line does.
std::string canonical_dump(const Value& value) {
    std::string out;
    dump(value, "", 0, out);
    return out;
}

} // namespace nrbf_test
