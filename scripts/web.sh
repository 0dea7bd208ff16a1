#!/usr/bin/env bash
# Builds the browser page and serves it: scripts/web.sh [--host ADDR] [--port N] [--build-only]
# (default 127.0.0.1:8080; --host 0.0.0.0 lets a phone on the same network open it).
set -euo pipefail
cd "$(dirname "$0")/.."
host=127.0.0.1 port=8080 serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --host) host="$2"; shift 2 ;;
    --port) port="$2"; shift 2 ;;
    --build-only) serve=0; shift ;;
    -h|--help) sed -n 2,3p "$0" | sed 's/^# //'; exit 0 ;;
    *) echo "web.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
while IFS= read -r line; do export "${line?}"; done < <(bash scripts/web_setup.sh | grep '^PLUMBIX_')
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc); [ "$jobs" -gt 6 ] && jobs=6
cmake --preset web -DPLUMBIX_BENCH=OFF >/dev/null
cmake --build build/web -j"$jobs"
[ "$serve" = 1 ] || exit 0
exec node scripts/web_server.mjs build/web/app/web --host "$host" --port "$port"
