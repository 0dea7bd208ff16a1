#!/usr/bin/env bash
# Installs the browser build's toolchain (Debian's Emscripten, Node and Chromium), builds the C
# libraries it links (zlib, libpng, FreeType, Bullet, and Google Benchmark for the wasm benchmark) for wasm from Debian's source packages, and installs the Node
# packages of the browser tests from the npm registry. Everything built lands in a cache outside
# the work tree, keyed by what it was built from, so a second run only checks.
#
#   scripts/web_setup.sh            prints the dependency prefix on its last line
#   PLUMBIX_WASM_CACHE=DIR          the cache folder (default /var/cache/plumbix-wasm, or
#                                   ~/.cache/plumbix-wasm when that is not writable)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

PACKAGES=(emscripten node-acorn chromium dpkg-dev python3-fonttools)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node and npm: Debian's, unless the machine already has them (its nodejs may bundle npm).
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "web_setup: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

cache="${PLUMBIX_WASM_CACHE:-/var/cache/plumbix-wasm}"
if ! mkdir -p "$cache" 2>/dev/null || [ ! -w "$cache" ]; then cache="$HOME/.cache/plumbix-wasm"; mkdir -p "$cache"; fi
# Emscripten's tools run under Node and need Debian's Node modules (acorn).
export NODE_PATH=/usr/share/nodejs

# Source packages need deb-src lines for the suites the binary packages come from.
ensure_sources() {
  if apt-get source --print-uris zlib >/dev/null 2>&1; then return; fi
  local codename uri
  codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  uri="$(awk '/^URIs:/ && $2 !~ /security/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null)"
  uri="${uri:-http://deb.debian.org/debian}"
  # The main archive only (its security pool keeps no sources here).
  printf 'Types: deb-src\nURIs: %s\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$uri" "$codename" "$codename" | $SUDO tee /etc/apt/sources.list.d/plumbix-deb-src.sources >/dev/null
  $SUDO apt-get update -qq
}

# The version apt would fetch for a source package (from the name of its .dsc).
source_version() { apt-get source --print-uris "$1" 2>/dev/null | grep -o "'[^']*\.dsc'" | head -1 | sed "s/.*_\(.*\)\.dsc'/\1/; s/%2[bB]/+/g"; }

ensure_sources
zlib_v="$(source_version zlib)"
png_v="$(source_version libpng1.6)"
ft_v="$(source_version freetype)"
bt_v="$(source_version bullet)"
bm_v="$(source_version benchmark)"
em_v="$(emcc --version | awk 'NR == 1 {print $NF == "()" ? $(NF-1) : $NF}')"
recipe_hash="$(sed -n '/^# recipe begin/,/^# recipe end/p' "$0" | sha256sum | cut -c1-12)"
key="em${em_v}-zlib${zlib_v}-png${png_v}-ft${ft_v}-bt${bt_v}-bm${bm_v}-${recipe_hash}"
key="${key//[:~+]/_}"
prefix="$cache/deps/$key"

# recipe begin
build_deps() {
  local work
  work="$(mktemp -d "$cache/build.XXXXXX")"
  trap 'rm -rf "$work"' RETURN
  local jobs
  jobs="$(nproc)"; [ "$jobs" -gt 6 ] && jobs=6
  (cd "$work" && apt-get source -qq zlib libpng1.6 freetype bullet benchmark >/dev/null 2>&1)
  local flags="-O2 -msimd128"
  # zlib: its library sources compiled directly (Debian's source drops the files its CMake
  # project lists for Windows).
  local zsrc
  zsrc="$(find "$work" -maxdepth 1 -type d -name 'zlib-*' | head -1)"
  mkdir -p "$prefix/lib" "$prefix/include" "$work/zlib-build"
  local objs=()
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc $flags -DHAVE_UNISTD_H -c "$zsrc/$f.c" -o "$work/zlib-build/$f.o" &
    objs+=("$work/zlib-build/$f.o")
    [ "$(jobs -r | wc -l)" -ge "$jobs" ] && wait -n
  done
  wait
  emar rcs "$prefix/lib/libz.a" "${objs[@]}"
  cp "$zsrc/zlib.h" "$zsrc/zconf.h" "$prefix/include/"
  local psrc
  psrc="$(find "$work" -maxdepth 1 -type d -name 'libpng1.6-*' | head -1)"
  emcmake cmake -S "$psrc" -B "$work/png-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_INSTALL_PREFIX="$prefix" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
    -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" >/dev/null
  cmake --build "$work/png-build" -j"$jobs" >/dev/null
  cmake --install "$work/png-build" >/dev/null
  # FreeType on the zlib above (its own copy would clash with it); the fonts are plain TrueType /
  # OpenType, so no other compression or colour-glyph helpers.
  emcmake cmake -S "$(find "$work" -maxdepth 1 -type d -name 'freetype-*' | head -1)" -B "$work/ft-build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="$flags" -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >/dev/null
  cmake --build "$work/ft-build" -j"$jobs" >/dev/null
  cmake --install "$work/ft-build" >/dev/null
  # Bullet in single precision, as Debian's libbullet-dev links by default: the three libraries the
  # engine uses, and the headers of its source tree.
  local bsrc
  bsrc="$(find "$work" -maxdepth 1 -type d -name 'bullet-*' | head -1)"
  emcmake cmake -S "$bsrc" -B "$work/bt-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF >/dev/null
  cmake --build "$work/bt-build" -j"$jobs" --target BulletDynamics BulletCollision LinearMath >/dev/null
  for l in BulletDynamics BulletCollision LinearMath; do cp "$(find "$work/bt-build" -name "lib$l.a" | head -1)" "$prefix/lib/"; done
  (cd "$bsrc/src" && find . -name '*.h' -exec install -D -m644 {} "$prefix/include/bullet/{}" \;)
  # Google Benchmark, for the benchmarks compiled to wasm (run under Node).
  emcmake cmake -S "$(find "$work" -maxdepth 1 -type d -name 'benchmark-*' | head -1)" -B "$work/bm-build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="-O2" -DCMAKE_INSTALL_PREFIX="$prefix" -DGIT_VERSION="${bm_v%%-*}" \
    -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_WERROR=OFF \
    -DBENCHMARK_ENABLE_LTO=OFF >/dev/null
  cmake --build "$work/bm-build" -j"$jobs" >/dev/null
  cmake --install "$work/bm-build" >/dev/null
}
# recipe end

if [ ! -f "$prefix/.done" ]; then
  echo "web_setup: building zlib $zlib_v, libpng $png_v, FreeType $ft_v, Bullet $bt_v and Benchmark $bm_v for wasm into $prefix" >&2
  rm -rf "$prefix"
  build_deps
  touch "$prefix/.done"
fi

# The browser tests' driver, from the npm registry, kept beside the libraries (no browser download:
# puppeteer-core drives Debian's Chromium).
npm_dir="$cache/npm/$(sha256sum "$here/tests/web/package.json" "$here/tests/web/package-lock.json" 2>/dev/null | sha256sum | cut -c1-12)"
if [ ! -f "$npm_dir/.done" ]; then
  echo "web_setup: installing the browser tests' Node packages into $npm_dir" >&2
  mkdir -p "$npm_dir"
  cp "$here/tests/web/package.json" "$npm_dir/"
  [ -f "$here/tests/web/package-lock.json" ] && cp "$here/tests/web/package-lock.json" "$npm_dir/"
  (cd "$npm_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --loglevel=error >/dev/null)
  touch "$npm_dir/.done"
fi

echo "PLUMBIX_WASM_DEPS=$prefix"
echo "PLUMBIX_WEB_NODE_MODULES=$npm_dir/node_modules"
