// Fuzzes the save-file decoder. Anything it accepts must encode, and the encoded form must decode and
// encode again to the same bytes. The root map's entries then go through the conversion to saved values,
// which must always have a form in the file again: whatever loads can be saved.
#include "data/nrbf/decoder.h"
#include "data/nrbf/encoder.h"
#include "data/nrbf/save_classes.h"
#include "data/savefile_codec.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const nrbf::DecodeOptions options = [] {
        nrbf::DecodeOptions o;
        o.record_classes = nrbf::save_record_classes();
        o.max_elements = std::size_t{1} << 20;
        return o;
    }();
    nrbf::Value root;
    try {
        root = nrbf::decode({data, size}, options);
    } catch (const nrbf::DecodeError&) {
        return 0;
    }
    const auto once = nrbf::encode(root, {.share_equal_strings = false});
    const auto twice = nrbf::encode(nrbf::decode(once, options), {.share_equal_strings = false});
    if (once != twice)
        std::abort();

    const nrbf::Map* map = root.map();
    if (!map)
        return 0;
    SaveFile_Codec::Entries entries;
    SaveProblems problems;
    for (const nrbf::Map::Entry& e : map->entries)
        if (e.key)
            entries.emplace_back(*e.key, SaveFile_Codec::FromNrbf(e.value, problems, *e.key));
    const auto saved = nrbf::encode(SaveFile_Codec::ToNrbf(entries));
    nrbf::decode(saved, options);
    return 0;
}
