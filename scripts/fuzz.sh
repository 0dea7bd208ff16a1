#!/usr/bin/env bash
# Builds the libFuzzer targets (clang) and runs each for a bounded time, starting from the
# committed seed corpus. Usage: scripts/fuzz.sh [seconds per target, default 60] [target ...]
# Findings (crashing inputs) are written to fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
bash scripts/setup.sh
cmake --preset fuzz >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
cmake --build build/fuzz -j"$(nproc)" --target "${targets[@]/#/fuzz_}"
mkdir -p fuzz/findings
for t in "${targets[@]}"; do
  work=$(mktemp -d)
  [ -d "fuzz/corpus/$t" ] && cp -r "fuzz/corpus/$t/." "$work/"
  echo "== fuzz_$t for ${seconds}s"
  build/fuzz/fuzz/fuzz_"$t" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="fuzz/findings/$t-" "$work" 2>&1 | tail -n 12
  rm -rf "$work"
done
