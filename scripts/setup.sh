#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Plumbix need.
# Idempotent: quiet and quick when everything is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev clang-format
  libsdl2-dev libsdl2-mixer-dev
  libegl-dev libgles-dev libgl-dev libopengl-dev libegl-mesa0 libgl1-mesa-dri libgbm1
  libtbb-dev libglm-dev nlohmann-json3-dev
  libfreetype-dev libpng-dev libjpeg62-turbo-dev libbullet-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  mono-mcs mono-runtime libmono-corlib4.5-cil libmono-system-runtime-serialization4.0-cil
  fonts-dejavu-core fonts-noto-cjk fonts-quicksand
  emscripten node-acorn chromium dpkg-dev python3-fonttools g++-aarch64-linux-gnu qemu-user
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
