#!/usr/bin/env bash
# Sets up, builds (release) and runs the game. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build build/release --target plumbix
exec build/release/app/plumbix "$@"
