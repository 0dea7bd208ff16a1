// Saving and loading a save file of 250 slimes with up to three decoration groups each, through the
// game's records (Data_Slime, Data_Decoration) and the save-file codec. The slimes are those SaveInterop.cs
// times under Mono ("time N"): slime i has i % 4 groups.
#include "data/data_slime.h"
#include "data/load_and_save.h"
#include "data/nrbf/decoder.h"
#include "data/nrbf/encoder.h"
#include "data/savefile_codec.h"
#include "engine/io/storage.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

// Group counts cycle 0, 1, 2, 3, so the 250 slimes carry 373 decoration groups in all. Everything
// is derived from the indices, so each call builds the same content and the save and load timings
// work on equal data.
SaveFile_Codec::Entries save_entries() {
    SaveValue::Array slimes;
    for (int i = 0; i < 250; ++i) {
        auto s = std::make_shared<Data_Slime>();
        s->Name = "Slime " + std::to_string(i);
        s->Material = "Glossy " + std::to_string(i % 5);
        s->ColorType = "Solid";
        s->Color1 = "Red " + std::to_string(i);
        s->Color2 = "Blue " + std::to_string(i);
        s->Color3 = "Green " + std::to_string(i);
        for (int g = 0; g < i % 4; ++g) {
            Data_Decoration& d = s->Decorations.emplace_back();
            d.Type = "Decoration " + std::to_string(g);
            d.Material = "Material " + std::to_string(i % 7);
            d.Colors = {"Color " + std::to_string(i % 11), "Color " + std::to_string(g)};
            // g stays below 3, far under the factor 31, so no two groups share a seed: slime 7
            // gets 217, 218 and 219.
            d.RandomSeed = i * 31 + g;
            // Gives 0.25, 0.5 and 0.75 for the three possible groups, values a float holds
            // exactly.
            d.PercentAdded = 0.25f * static_cast<float>(g + 1);
        }
        slimes.push_back(SaveValue::record(s));
    }
    return {{"Slimes", SaveValue::array(std::move(slimes))},
            {"Bool_SoundIsOn", SaveValue::boolean(true)},
            {"Int_MaxItems", SaveValue::int32(250)}};
}

// Records → object graph → bytes.
void BM_SaveRecords(benchmark::State& state) {
    // Built once, outside the timed loop, so the figure covers the conversion and the encoding but
    // not the making of the records.
    const SaveFile_Codec::Entries entries = save_entries();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto out = nrbf::encode(SaveFile_Codec::ToNrbf(entries));
        bytes = out.size();
        // Without this use of the output, the optimiser would be free to drop work whose result
        // nobody reads.
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveRecords)->Unit(benchmark::kMillisecond);

// Bytes → object graph → records.
void BM_LoadRecords(benchmark::State& state) {
    // The input is encoded before timing starts; each iteration decodes the same bytes.
    const auto bytes = nrbf::encode(SaveFile_Codec::ToNrbf(save_entries()));
    for (auto _ : state) {
        const nrbf::Value root = nrbf::decode(bytes, SaveFile_Codec::DecodeOptions());
        SaveProblems problems;
        // The whole file is decoded, but only the slime list is turned back into records. The
        // lookup result is dereferenced directly, which relies on save_entries having written an
        // entry under this exact key.
        SaveValue slimes = SaveFile_Codec::FromNrbf(*root.map()->find("Slimes"), problems, "Slimes");
        benchmark::DoNotOptimize(slimes.as_array());
    }
}
BENCHMARK(BM_LoadRecords)->Unit(benchmark::kMillisecond);

// The whole write of the file: encode, temporary file, sync, rename.
void BM_SaveToFile(benchmark::State& state) {
    // The process id keeps two runs at the same time from writing into, or deleting, each other's
    // folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("plumbix_bench_" + std::to_string(::getpid()));
    engine::Storage::set_persistent_data_path(folder);
    const SaveFile_Codec::Entries entries = save_entries();
    for (auto _ : state) {
        // The conversion to the object graph sits inside the loop, so it is timed along with the
        // write.
        const std::string failure = LoadAndSave::SaveToFile(SaveFile_Codec::ToNrbf(entries), "SaveFile");
        if (!failure.empty())
            state.SkipWithError(failure.c_str());
    }
    // Read back after the loop, so it costs no measured time, and before the folder is removed,
    // since the size comes from the file itself.
    const auto read = LoadAndSave::ReadFile(LoadAndSave::FilePath("SaveFile"));
    state.counters["file_bytes"] = static_cast<double>(read.bytes.size());
    std::filesystem::remove_all(folder);
    // The storage path is global state; it is reset so that later code in the process does not
    // point at the deleted folder.
    engine::Storage::set_persistent_data_path({});
}
BENCHMARK(BM_SaveToFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
