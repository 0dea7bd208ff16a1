// Fuzzes the JSON reader of the saved records (gift strings arrive as untrusted text). Text it refuses
// must leave the record as it was; text it accepts must write back to JSON that reads to the same record,
// and the record must have a form in the save file.
#include "data/data_common.h"
#include "data/data_slime.h"
#include "data/load_and_save.h"
#include "data/nrbf/decoder.h"
#include "data/nrbf/encoder.h"
#include "data/savefile_codec.h"
#include "engine/core/log.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

template <class R> void check(std::string_view text, const R& start) {
    R record = start;
    if (!LoadAndSave::LoadJson(record, text)) {
        if (LoadAndSave::SaveJson(record) != LoadAndSave::SaveJson(start))
            std::abort();
        return;
    }
    const std::string once = LoadAndSave::SaveJson(record);
    R again;
    if (!LoadAndSave::LoadJson(again, once))
        std::abort();
    if (LoadAndSave::SaveJson(again) != once)
        std::abort();
    const auto bytes = nrbf::encode(SaveFile_Codec::ToNrbf(SaveValue::record(std::make_shared<R>(record))));
    if (bytes.empty())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::set_enabled(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Data_Slime slime;
    slime.Name = "Start";
    slime.Decorations.resize(2);
    slime.Decorations[1].Colors = {"White", "Multi"};
    check(text, slime);
    check(text, Data_Common());
    check(text, Data_Decoration());
    return 0;
}
