// Save-file encode and decode of 250 slimes with up to three decoration groups each.
#include "data/nrbf/decoder.h"
#include "data/nrbf/encoder.h"
#include "data/nrbf/save_classes.h"

#include <benchmark/benchmark.h>

using namespace nrbf;

namespace {

// Builds one decoration record whose values follow from the two indices, so the graph is the same
// on every run. The modulo keeps some names recurring between slimes, with 7 materials and 11
// first colors, while others differ.
Value decoration(int slime, int group) {
    auto r = std::make_shared<Record>();
    r->class_name = "Data_Decoration";
    r->add("Type", MemberType::string(), Value::string("Decoration " + std::to_string(group)));
    r->add("Material", MemberType::string(), Value::string("Material " + std::to_string(slime % 7)));
    auto colors = std::make_shared<StringArray>();
    colors->items = {Value::string("Color " + std::to_string(slime % 11)),
                     Value::string("Color " + std::to_string(group))};
    r->add("Colors", MemberType::string_array(), colors);
    // Groups run from 0 to 2, below the factor 31, so no two decorations share a seed: slime 2,
    // group 1 gets 63.
    r->add("RandomSeed", MemberType::of(PrimitiveType::Int32), Value::int32(slime * 31 + group));
    r->add("HasPercentAdded", MemberType::of(PrimitiveType::Boolean), Value::boolean(true));
    // Gives 0.25, 0.5 and 0.75 for groups 0, 1 and 2.
    r->add("PercentAdded", MemberType::of(PrimitiveType::Single),
           Value::single(0.25f * static_cast<float>(group + 1)));
    return r;
}

// The graph SaveInterop.cs times: slime i has i % 4 decoration groups.
Value save_graph() {
    auto slimes = std::make_shared<ObjectArray>();
    for (int i = 0; i < 250; ++i) {
        auto r = std::make_shared<Record>();
        r->class_name = "Data_Slime";
        const std::string n = std::to_string(i);
        // Fields are added in the order of this list. The two empty colors are still added as
        // string values, not left out.
        for (const auto& [field, text] :
             std::vector<std::pair<const char*, std::string>>{{"Name", "Slime " + n},
                                                              {"Material", "Glossy " + std::to_string(i % 5)},
                                                              {"ColorType", "Solid"},
                                                              {"Color", ""},
                                                              {"Color_Inner", ""},
                                                              {"Color1", "Red " + n},
                                                              {"Color2", "Blue " + n},
                                                              {"Color3", "Green " + n}})
            r->add(field, MemberType::string(), Value::string(text));
        auto decorations = std::make_shared<RecordArray>();
        decorations->class_name = "Data_Decoration";
        // Slime 7 gets three groups and slime 8 none, but its empty array is added all the same.
        // Over 250 slimes this makes 373 decorations: 62 rounds of 0 + 1 + 2 + 3, and one more
        // from slime 249.
        for (int g = 0; g < i % 4; ++g)
            decorations->items.push_back(decoration(i, g));
        r->add("Decorations", MemberType::record_array("Data_Decoration"), decorations);
        slimes->items.push_back(r);
    }
    auto root = std::make_shared<Map>();
    root->add("Slimes", slimes);
    root->add("Bool_SoundIsOn", Value::boolean(true));
    root->add("Int_MaxItems", Value::int32(250));
    return root;
}

// The graph is built once before the loop, so only encoding is timed, along with freeing the
// output buffer at the end of each iteration.
void BM_EncodeSave(benchmark::State& state) {
    const Value graph = save_graph();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto out = encode(graph);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeSave)->Unit(benchmark::kMillisecond);

// Encodes the same graph once outside the loop and decodes those bytes again and again. Each
// decoded value is released within its iteration, so the time includes taking the object graph
// down.
void BM_DecodeSave(benchmark::State& state) {
    const auto bytes = encode(save_graph());
    DecodeOptions options;
    // The record classes are looked up once, before the timing starts, and shared by all
    // iterations.
    options.record_classes = save_record_classes();
    for (auto _ : state) {
        Value v = decode(bytes, options);
        benchmark::DoNotOptimize(v.map());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DecodeSave)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
