#!/usr/bin/env bash
# Builds the vertex kernel's scripted play for 64-bit ARM with Debian's cross compiler and runs it
# under qemu-user: the NEON and scalar paths must give the pinned hash of the x86-64 paths.
set -euo pipefail
cd "$(dirname "$0")/.."
PACKAGES=(g++-aarch64-linux-gnu qemu-user)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
out=build/aarch64
mkdir -p "$out/host-headers"
# Header-only libraries from the host, without the host's C library headers.
for h in glm nlohmann; do ln -sfn "/usr/include/$h" "$out/host-headers/$h"; done
aarch64-linux-gnu-g++ -std=c++20 -O2 -Wall -Wextra -Werror -ffp-contract=off -static \
  -I. -Itests -isystem "$out/host-headers" \
  sim/slime_vertex_kernel.cpp tests/sim/kernel_play.cpp tests/cross/kernel_hash_main.cpp \
  -o "$out/kernel_hash"
qemu-aarch64 "$out/kernel_hash"
