#!/usr/bin/env bash
# Sets up, builds and runs every test: the developer build (warnings as errors), then the
# sanitizer build (AddressSanitizer + UndefinedBehaviorSanitizer) and the ThreadSanitizer build of
# the tests that run on worker threads. Pass --quick to skip the sanitizer builds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

run_preset() {
  local preset=$1
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build "build/$preset" -j"$jobs"
  echo "== $preset tests"
  ctest --test-dir "build/$preset" --output-on-failure -j"$jobs"
}

run_preset dev
if [ "${1:-}" != "--quick" ]; then
  run_preset sanitize
  echo "== tsan build"
  cmake --preset tsan >/dev/null
  cmake --build --preset tsan -j"$jobs"
  echo "== tsan tests"
  ctest --preset tsan -j"$jobs"
fi
