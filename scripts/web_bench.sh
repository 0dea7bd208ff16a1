#!/usr/bin/env bash
# The vertex-step benchmark compiled to wasm (128-bit SIMD) and run under Node: the plain reference
# kernel (the baseline) against the vectorised kernel's scalar and wasm SIMD paths, in one run.
#   scripts/web_bench.sh [benchmark options]   (default: the 1- and 10-finger cases)
set -euo pipefail
cd "$(dirname "$0")/.."
while IFS= read -r line; do export "${line?}"; done < <(bash scripts/web_setup.sh | grep '^PLUMBIX_')
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc); [ "$jobs" -gt 6 ] && jobs=6
cmake --preset web -DPLUMBIX_BENCH=ON >/dev/null
cmake --build build/web -j"$jobs" --target bench_vertex_step
[ $# -gt 0 ] || set -- '--benchmark_filter=^(Reference|Fast/(scalar|simd128))/MaxGridSize:100/fingers:(1|10)$'
exec node build/web/bench/bench_vertex_step.js "$@"
