// Fuzzes the save-file decoder. Anything it accepts must encode, and the encoded form must decode and
// encode again to the same bytes.
#include "data/nrbf/decoder.h"
#include "data/nrbf/encoder.h"
#include "data/nrbf/save_classes.h"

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
    return 0;
}
