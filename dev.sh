#!/usr/bin/env bash
# Set up, build and play or test Redoubt on Debian 12.
#   ./dev.sh play [game options]   install what is missing, build, start the game
#   ./dev.sh test                  install what is missing, build, run every test
#   ./dev.sh web                   install what is missing, build the browser version
#   ./dev.sh web-test              the same with the engine and data tests, run under node,
#                                  then play it in headless Chromium (web/test)
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libcurl4-openssl-dev libssl-dev openssl nlohmann-json3-dev libpugixml-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
)

# The browser build: the WebAssembly toolchain, the source packages of the libraries
# (web/deps.sh), the host compiler for the sound synthesiser, Chromium for its tests.
WEB_PACKAGES=(
  emscripten dpkg-dev build-essential cmake ninja-build python3 nlohmann-json3-dev
  googletest chromium fonts-dejavu-core
)
WEB_DEPS="${REDOUBT_WEB_DEPS:-$HOME/.cache/redoubt-web}"

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q "${missing[@]}"
  else
    echo "Redoubt needs these Debian packages. Run:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
}

# apt-get source needs the archive's source entries; they mirror the binary ones.
add_source_entries() {
  if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then return 0; fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "The browser build fetches Debian source packages: add deb-src entries to apt's sources"
    exit 1
  fi
  echo "Adding the archive's source entries to apt"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    case "$f" in *-src.sources) continue ;; esac
    grep -q '^Types:.*\bdeb\b' "$f" &&
      sed 's/^Types:.*/Types: deb-src/' "$f" >"${f%.sources}-src.sources"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
      >/etc/apt/sources.list.d/redoubt-src.list || true
  fi
  apt-get update -q
}

build_web() {  # build_web ON|OFF: with or without the engine and data tests
  install_missing "${WEB_PACKAGES[@]}"
  command -v npm >/dev/null || install_missing npm
  add_source_entries
  web/deps.sh "$WEB_DEPS"
  cmake --preset web -DREDOUBT_WEB_DEPS="$WEB_DEPS/prefix" -DREDOUBT_TESTS="$1" >/dev/null
  cmake --build --preset web -j "$(nproc)"
}

build() {
  local preset="$1"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
}

cmd="${1:-play}"
[ $# -gt 0 ] && shift
case "$cmd" in
  play)
    install_missing "${PACKAGES[@]}"
    build release
    exec ./build/release/app/redoubt "$@"
    ;;
  test)
    install_missing "${PACKAGES[@]}"
    build release
    ctest --preset release -j "$(nproc)"
    ;;
  web)
    build_web OFF
    echo
    echo "The browser version is in build/web/page. Serve the folder with any static server,"
    echo "for example:  python3 -m http.server -d build/web/page 8080"
    echo "then open     http://localhost:8080/"
    ;;
  web-test)
    build_web ON
    ctest --preset web -j "$(nproc)"
    web/test/run.sh build/web/page
    ;;
  *)
    echo "usage: ./dev.sh play [game options] | ./dev.sh test | ./dev.sh web | ./dev.sh web-test" >&2
    exit 2
    ;;
esac
