// Decoding untrusted bytes: what is refused, with which message and offset.
#include "data/nrbf/decoder.h"
#include "data/nrbf/encoder.h"
#include "data/nrbf/stream_format.h"
#include "tests/data/nrbf_sample.h"

#include <gtest/gtest.h>

#include <functional>

using namespace nrbf;

namespace {

// The cases below rely on this allow-list holding Data_Common and not holding Evil_Payload.
DecodeOptions options() {
    DecodeOptions o;
    o.record_classes = nrbf_test::sample_classes();
    return o;
}

// Hand-assembled streams.
struct Stream {
    ByteWriter w;
    Stream() {
        // The serialization header: tag 0, root id 1, header id -1, version 1 and 0. One byte and
        // four Int32 values make 17 bytes. Because the root id is 1, the object meant as the root
        // must carry id 1.
        w.put_u8(0);
        w.put_i32(1);
        w.put_i32(-1);
        w.put_i32(1);
        w.put_i32(0);
    }
    Stream& u8(std::uint8_t v) {
        w.put_u8(v);
        return *this;
    }
    Stream& i32(std::int32_t v) {
        w.put_i32(v);
        return *this;
    }
    Stream& str(std::string_view s) {
        w.put_string(s);
        return *this;
    }
    // Tag 12 binds an id to a library name. record() refers to library 2, so library(2) has to
    // come before it in a stream that should get past the library check.
    Stream& library(std::int32_t id) { return u8(12).i32(id).str(kRecordLibrary); }
    // ClassWithMembersAndTypes of a record with one member of the given type tag.
    Stream& record(std::int32_t id, std::string_view name, std::string_view member, std::uint8_t binary,
                   std::function<void(Stream&)> info = {}) {
        // The order is fixed by the format: tag, object id, class name, member count, member
        // names, then type tags. Tags that need more data, such as 3 with its type name, get it
        // from info, which must run here because the library id follows directly.
        u8(5).i32(id).str(name).i32(1).str(member).u8(binary);
        if (info)
            info(*this);
        // The library id closes the metadata, and the member's value is whatever the caller
        // appends next.
        return i32(2);
    }
    Stream& end() { return u8(11); }
    std::vector<std::uint8_t> bytes() const { return w.bytes; }
};

// One rejected input: message is a fragment of the expected error text, and offset counts bytes
// from the start of the stream.
struct Refused {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* message;
    std::size_t offset;
};

TEST(NrbfDecoder, RefusesMalformedStreamsNamingWhatAndWhere) {
    const std::size_t h = 17;   // header
    // One tag byte, four id bytes, one length byte and the 62 bytes of kRecordLibrary. A library
    // name of another length changes this number.
    const std::size_t lib = 68; // library record
    // Tag 1, id 4, "Data_Common" 1 + 11, member count 4, "x" 1 + 1, type tag 1, library id 4: 28
    // bytes. Extra type data comes on top, so the Process case adds 27 for its length byte and 26
    // characters.
    const std::size_t cls = 28; // Data_Common metadata with one member "x"
    // Offsets are sums of the bytes before the place reported. A string record "a" takes 1 + 4 + 2
    // = 7 bytes, so its duplicate is reported at h + 7; an object[] header takes 1 + 4 + 4 = 9, so
    // its first element is at h + 9. An overlong string is reported at its length prefix, h + 5.
    // For a reference the offset is that of the reference, even when the object it names comes
    // later, as in "record in a string member".
    std::vector<Refused> cases{
        {"empty", {}, "the file is empty", 0},
        {"not a header", {1, 2, 3}, "does not start with a serialization header", 0},
        {"no message end", Stream().bytes(), "the file ends early", h},
        {"trailing bytes", Stream().u8(6).i32(1).str("x").end().u8(0).bytes(), "1 bytes follow the end",
         h + 8},
        {"method call", Stream().u8(21).bytes(), "method call records are refused", h},
        {"unknown record", Stream().u8(40).bytes(), "unknown record type 40", h},
        {"untyped class", Stream().u8(3).bytes(), "without member types are not supported", h},
        {"class not allowed", Stream().library(2).record(1, "Evil_Payload", "x", 1).bytes(),
         "class 'Evil_Payload' is not in the allow-list", h + lib},
        {"system class that is no container", Stream().u8(4).i32(1).str("System.IO.FileInfo").i32(0).end().bytes(),
         "system class 'System.IO.FileInfo' is not allowed here (no members)", h},
        {"system member holding a string",
         Stream()
             .library(2)
             .record(1, "Data_Common", "x", 3, [](Stream& s) { s.str("System.Diagnostics.Process"); })
             .u8(6)
             .i32(2)
             .str("x")
             .end()
             .bytes(),
         "member Data_Common.x is declared 'System.Diagnostics.Process' but holds 'String'", h + lib + cls + 27},
        {"unknown library", Stream().record(1, "Data_Common", "x", 1).bytes(), "unknown library id 2", h},
        {"dangling reference", Stream().u8(16).i32(1).i32(1).u8(9).i32(7).end().bytes(),
         "reference to object id 7, which is not in the file", h + 9},
        {"duplicate id", Stream().u8(6).i32(1).str("a").u8(6).i32(1).str("b").end().bytes(),
         "object id 1 is defined twice", h + 7},
        {"cycle", Stream().u8(16).i32(1).i32(1).u8(9).i32(1).end().bytes(), "refers back to itself", h + 9},
        {"null run overruns", Stream().u8(16).i32(1).i32(3).u8(13).u8(4).bytes(),
         "a run of 4 nulls overruns the array (3 elements left)", h + 9},
        {"negative length", Stream().u8(16).i32(1).i32(-1).bytes(), "negative array length -1", h},
        {"string past end", Stream().u8(6).i32(1).u8(0x80).u8(0x01).u8('a').bytes(),
         "string length 128 runs past the end", h + 5},
        {"primitive array past end", Stream().u8(15).i32(1).i32(1000).u8(8).i32(0).bytes(),
         "array of 1000 Int32 runs past the end", h},
        {"too many elements", Stream().u8(16).i32(1).i32(0x7fffffff).bytes(),
         "members and elements in the file", h},
        {"a long null run from a few bytes", Stream().u8(16).i32(1).i32(100000).u8(14).i32(100000).end().bytes(),
         "members and elements in the file", h},
        {"boxed primitive in a string member",
         Stream().library(2).record(1, "Data_Common", "x", 1).u8(8).u8(8).i32(5).end().bytes(),
         "a boxed primitive where the declared type is not Object", h + lib + cls},
        {"record in a string member",
         Stream().library(2).record(1, "Data_Common", "x", 1).u8(9).i32(3).u8(16).i32(3).i32(0).end().bytes(),
         "member Data_Common.x is declared 'String' but holds 'object[]'", h + lib + cls},
        {"root missing", Stream().u8(6).i32(2).str("a").end().bytes(), "the root object id 1 is missing", 0},
        {"header inside", Stream().u8(0).bytes(), "a second serialization header", h},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            decode(c.bytes, options());
            // A non-fatal failure, so one case that decodes by mistake does not hide the results
            // of the rest.
            ADD_FAILURE() << "decoded";
        } catch (const DecodeError& e) {
            // Matching a fragment leaves the surrounding wording free to change, while the offset
            // must be exact.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_EQ(e.offset(), c.offset) << e.what();
        }
    }
}

TEST(NrbfDecoder, EveryTruncationOfAValidFileIsRefused) {
    const auto bytes = encode(nrbf_test::interop_sample());
    // Each length below 4000 is tried, then one in 97 to keep the run short. The loop stops before
    // the full size, which is the one length that must decode.
    for (std::size_t n = 0; n < bytes.size(); n += (n < 4000 ? 1 : 97)) {
        std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(decode(cut, options()), DecodeError) << "prefix of " << n << " bytes";
    }
    EXPECT_NO_THROW(decode(bytes, options()));
}

TEST(NrbfDecoder, BoundsSizeAndDepth) {
    // A chain of slimes in videos in slimes... nested by reference.
    Value inner = nrbf_test::slime("s", "", "", "", "", "", {});
    auto root = std::make_shared<Map>();
    root->add("deep", inner);
    const auto bytes = encode(root);
    auto small = options();
    // One byte under the real size is the tightest limit that must refuse the file.
    small.max_bytes = bytes.size() - 1;
    EXPECT_THROW(decode(bytes, small), DecodeError);
    auto shallow = options();
    shallow.max_depth = 2; // map -> pair array -> slime -> decorations is deeper
    try {
        decode(bytes, shallow);
        ADD_FAILURE() << "decoded";
    } catch (const DecodeError& e) {
        EXPECT_NE(std::string(e.what()).find("nested deeper than 2"), std::string::npos) << e.what();
    }
    // The same bytes pass with the default limits, so the two refusals above come from the changed
    // options alone.
    EXPECT_NO_THROW(decode(bytes, options()));
}

TEST(NrbfDecoder, DictionaryAndListInvariantsAreChecked) {
    // A valid map with one string list, then corrupted in place.
    auto root = std::make_shared<Map>();
    auto list = std::make_shared<List>();
    list->items.push_back(Value::string("a"));
    root->add("ka", list);
    root->add("kb", Value::int32(1));
    const auto good = encode(root);
    // The untouched bytes must decode first; otherwise a later refusal would prove nothing about
    // the corruption.
    ASSERT_NO_THROW(decode(good, options()));

    // Works on a copy of good and overwrites the first match. Both sequences need the same length,
    // so that everything after them keeps its place.
    auto corrupt = [&](const std::vector<std::uint8_t>& from, const std::vector<std::uint8_t>& to) {
        auto bytes = good;
        auto it = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
        EXPECT_NE(it, bytes.end());
        std::copy(to.begin(), to.end(), it);
        return bytes;
    };
    {
        // A repeated key is noted, the first value is the one found, and both entries stay.
        std::vector<std::string> notes;
        // Strings are stored as a length byte and their characters, so {2, 'k', 'b'} is the second
        // key, and it becomes a second "ka".
        const Value twice = decode(corrupt({2, 'k', 'b'}, {2, 'k', 'a'}), options(), &notes);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_NE(notes[0].find("dictionary key 'ka' appears twice; the first value is used"), std::string::npos)
            << notes[0];
        ASSERT_EQ(twice.map()->entries.size(), 2u);
        // The first "ka" holds the list and the second an Int32, so a non-null list shows which
        // entry find returned.
        EXPECT_NE(twice.map()->find("ka")->list(), nullptr);
    }
    try {
        auto bytes = good;
        // _size 1 -> 9 (the list's _size, _version are the Int32 pair 1, 1 after its _items reference).
        const std::vector<std::uint8_t> size_and_version{1, 0, 0, 0, 1, 0, 0, 0};
        // Int32 values are little-endian, so the first matched byte is the low byte of _size, and
        // changing it leaves _version alone. One item sits in an array with room for 4, which
        // makes 9 impossible.
        auto it = std::search(bytes.begin(), bytes.end(), size_and_version.begin(), size_and_version.end());
        ASSERT_NE(it, bytes.end());
        *it = 9;
        decode(bytes, options());
        ADD_FAILURE() << "decoded";
    } catch (const DecodeError& e) {
        EXPECT_NE(std::string(e.what()).find("List`1._size 9 is outside its 4-element array"),
                  std::string::npos)
            << e.what();
    }
}

TEST(NrbfDecoder, WronglyTypedEntriesDecodeForTheCallerToSkip) {
    auto root = std::make_shared<Map>();
    // Map values carry no declared type, unlike record members, so a wrong kind is no decoding
    // error here. It shows up when the caller asks for a type, as with as_bool returning nullopt.
    root->add("Slimes", Value::int32(3));
    root->add("Bool_SoundIsOn", Value::string("yes"));
    const Value v = decode(encode(root), options());
    ASSERT_NE(v.map(), nullptr);
    EXPECT_EQ(v.map()->find("Slimes")->describe(), "Int32");
    EXPECT_EQ(v.map()->find("Bool_SoundIsOn")->as_bool(), std::nullopt);
    EXPECT_EQ(v.map()->find("Bool_SoundIsOn")->describe(), "String");
}

TEST(NrbfDecoder, SharedObjectsStayShared) {
    const Value v = decode(encode(nrbf_test::interop_sample()), options());
    const Record* calendar = v.map()->find("Calendar")->record();
    ASSERT_NE(calendar, nullptr);
    // Identity tells one object referenced twice from two objects with equal contents. The check
    // on selectedMonth below guards against an identity that is the same for everything.
    EXPECT_EQ(calendar->find("startDate")->value.identity(),
              calendar->find("selectedDate")->value.identity());
    EXPECT_NE(calendar->find("startDate")->value.identity(),
              calendar->find("selectedMonth")->value.identity());
}

} // namespace
