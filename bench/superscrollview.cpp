// The scroll view of 250 flat cells in two sections with headers, 3 columns of 340 in a
// 1080 × 1920 view: the scripted drag and fling to the bottom and back (600 refreshes, each
// moving the content, refreshing and destroying what was removed) and the layout pass, for the
// plain procedure (Reference) and the fast view (Fast), with no zoom and with a zoom of 1.5.
// Run on one core: taskset -c 2 build/release/bench/bench_superscrollview
#include "bench/superscrollview_scene.h"

#include <benchmark/benchmark.h>

namespace {

scroll_scene::Settings settings(benchmark::State& state) {
    scroll_scene::Settings s;
    s.zoom = static_cast<float>(state.range(0)) / 10.0f;
    return s;
}

template <typename View, typename Layout> void Fling(benchmark::State& state) {
    scroll_scene::Scene<View, Layout> s(settings(state));
    const float range = s.layout.contentSize.Vector().y - scroll_scene::kHeight;
    const std::vector<float> script = scroll_scene::Script(range);
    for (float y : script) // warm: pools, buffers
        s.scripted({0.0f, y});
    for (auto _ : state)
        for (float y : script)
            s.scripted({0.0f, y});
    // Seconds per scripted frame.
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(script.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <typename View, typename Layout> void LayoutPass(benchmark::State& state) {
    scroll_scene::Scene<View, Layout> s(settings(state));
    s.scripted({0.0f, 5000.0f});
    for (auto _ : state) {
        s.view->ReloadLayout();
        s.scene.flush_destroyed();
    }
}

BENCHMARK_TEMPLATE(Fling, SuperScrollView_Reference, SuperScrollView_GridLayout_Reference)
    ->Name("Fling/Reference")
    ->Arg(10)
    ->Arg(15)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(Fling, SuperScrollView, SuperScrollView_GridLayout)
    ->Name("Fling/Fast")
    ->Arg(10)
    ->Arg(15)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(LayoutPass, SuperScrollView_Reference, SuperScrollView_GridLayout_Reference)
    ->Name("LayoutPass/Reference")
    ->Arg(10)
    ->Arg(15)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(LayoutPass, SuperScrollView, SuperScrollView_GridLayout)
    ->Name("LayoutPass/Fast")
    ->Arg(10)
    ->Arg(15)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
