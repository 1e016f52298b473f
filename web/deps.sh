#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2 and its image, font and sound
# companions, freetype, libcrypto, pugixml, the JSON and test headers) for WebAssembly
# from Debian's source packages, into a cache folder outside the source tree.
#   web/deps.sh PREFIX_ROOT      (default: ~/.cache/redoubt-web)
# Each library is built once; its stamp names the version and the options, so a change
# of either rebuilds it. Only what the game uses is configured in.
set -euo pipefail
root="${1:-${REDOUBT_WEB_DEPS:-$HOME/.cache/redoubt-web}}"
jobs="${REDOUBT_WEB_JOBS:-$(nproc)}"
src="$root/src" work="$root/build" prefix="$root/prefix" stamps="$root/stamps"
mkdir -p "$src" "$work" "$prefix/include" "$prefix/lib" "$stamps"
export NODE_PATH=/usr/share/nodejs
export EM_CACHE="${EM_CACHE:-}"
[ -n "$EM_CACHE" ] || unset EM_CACHE
optflags="-O2"

say() { echo "web deps: $*"; }

# Unpacks Debian's source package PKG into $src/PKG (patches applied) and prints the folder.
# The archive can list versions whose files are gone; the next one listed is tried then.
unpack() {
  local pkg="$1" dir="$src/$1"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" "$src/dl-$pkg"
    mkdir -p "$src/dl-$pkg"
    local ok=0 v
    for v in $(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p'); do
      if (cd "$src/dl-$pkg" && apt-get source -q --download-only "$pkg=$v" >/dev/null 2>&1); then
        ok=1
        break
      fi
      rm -f "$src/dl-$pkg"/*
    done
    [ "$ok" = 1 ] || { echo "web deps: cannot fetch the source of $pkg" >&2; exit 1; }
    (cd "$src/dl-$pkg" && dpkg-source -x --no-check ./*.dsc "$dir" >/dev/null)
    rm -rf "$src/dl-$pkg"
    echo "$v" >"$dir/.unpacked"
  fi
  echo "$dir"
}

# done_already NAME KEY: true when NAME was built with KEY (its version and options).
done_already() { [ -f "$stamps/$1" ] && [ "$(cat "$stamps/$1")" = "$2" ]; }
mark() { echo "$2" >"$stamps/$1"; }

# Configure checks compile without linking: each link runs emscripten's whole JavaScript
# back end, which made SDL2's 150 checks take minutes, and the answers come out the same.
cmake_lib() {  # cmake_lib NAME SOURCE_DIR options...
  local name="$1" dir="$2"
  shift 2
  rm -rf "$work/$name"
  emcmake cmake -S "$dir" -B "$work/$name" -G Ninja -Wno-dev \
    -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="$optflags" \
    -DCMAKE_CXX_FLAGS_RELEASE="$optflags" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/$name" >>"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log" >&2; exit 1; }
}

t0=$(date +%s)
elapsed() { echo "$(($(date +%s) - t0)) s"; }

# package NAME SOURCE_PACKAGE options...: the CMake build of one source package, skipped
# when it was built already from that version with those options.
package() {
  local name="$1" dir key
  dir=$(unpack "$2")
  shift 2
  key="$(cat "$dir/.unpacked") $optflags $*"
  done_already "$name" "$key" && return 0
  say "$name"
  cmake_lib "$name" "$dir" "$@"
  mark "$name" "$key"
  say "$name done ($(elapsed))"
}

# SDL2: video through WebGL, audio through Web Audio, events; nothing else the game does
# not touch. Its configure checks take minutes; for the emscripten their answers were taken
# from, they are given.
here="$(cd "$(dirname "$0")" && pwd)"
seed=()
checks="$here/sdl2-checks-emscripten-$(emcc -dumpversion 2>/dev/null).cmake"
[ -f "$checks" ] && seed=(-C "$checks")
package SDL2 libsdl2 "${seed[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF \
  -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=ON -DSDL_FILESYSTEM=ON
package freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
package SDL2_ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
  -DFREETYPE_INCLUDE_DIR_ft2build="$prefix/include/freetype2" \
  -DFREETYPE_INCLUDE_DIR_freetype2="$prefix/include/freetype2"
# SDL2_image: PNG read and write through its built-in decoder, and SVG; no other format.
off=()
for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI TGA TIF WEBP XCF XPM XV; do
  off+=("-DSDL2IMAGE_$f=OFF")
done
package SDL2_image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
  -DSDL2IMAGE_BACKEND_STB=ON "${off[@]}" -DSDL2_DIR="$prefix/lib/cmake/SDL2"
# SDL2_mixer: the game's sounds are WAVE files.
off=()
for f in CMD FLAC MOD MP3 MIDI OPUS VORBIS; do off+=("-DSDL2MIXER_$f=OFF"); done
package SDL2_mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON "${off[@]}" \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"
package pugixml pugixml -DPUGIXML_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS="-fexceptions"

# libcrypto alone, for AES through EVP: no sockets, threads, loader or configuration file,
# and none of the algorithms the game does not use (a third of the sources fewer).
lean=(no-asm no-threads no-shared no-dso no-engine no-sock no-tests no-afalgeng
  no-ui-console no-async no-legacy no-deprecated no-autoload-config no-filenames
  no-ssl no-tls no-dtls no-srtp no-psk no-srp no-comp no-multiblock
  no-des no-dsa no-dh no-ec no-sm2 no-sm3 no-sm4 no-gost no-cms no-cmp no-ts no-ocsp no-ct
  no-camellia no-seed no-rc2 no-rc4 no-rc5 no-idea no-cast no-bf no-aria no-whirlpool
  no-md4 no-mdc2 no-rmd160 no-blake2 no-chacha no-poly1305 no-siphash no-scrypt no-ocb
  no-siv no-cmac)
d=$(unpack openssl)
key="$(cat "$d/.unpacked") $optflags ${lean[*]}"
if ! done_already crypto "$key"; then
  say "libcrypto"
  rm -rf "$work/openssl"
  cp -a "$d" "$work/openssl"
  (
    cd "$work/openssl"
    CC=emcc AR=emar RANLIB=emranlib CFLAGS="$optflags" ./Configure linux-generic32 "${lean[@]}" \
      >"$work/openssl.log" 2>&1
    make -j "$jobs" build_generated libcrypto.a >>"$work/openssl.log" 2>&1
  ) || { tail -30 "$work/openssl.log" >&2; exit 1; }
  cp "$work/openssl/libcrypto.a" "$prefix/lib/"
  rm -rf "$prefix/include/openssl"
  cp -r "$work/openssl/include/openssl" "$prefix/include/"
  mark crypto "$key"
  say "libcrypto done ($(elapsed))"
fi

# Header-only and source-only pieces come from the installed Debian packages; they are
# copied, because the host's /usr/include must never be on an emscripten include path.
if [ ! -d "$prefix/include/nlohmann" ]; then
  cp -r /usr/include/nlohmann "$prefix/include/"
  mkdir -p "$prefix/share/cmake/nlohmann_json"
  cp -r /usr/share/cmake/nlohmann_json/. "$prefix/share/cmake/nlohmann_json/"
fi
key="$(dpkg-query -W -f='${Version}' googletest) v1 $optflags"
if ! done_already gtest "$key"; then
  say "GoogleTest"
  cmake_lib gtest /usr/src/googletest -Dgtest_disable_pthreads=ON -DCMAKE_CXX_FLAGS="-fexceptions"
  mark gtest "$key"
  say "GoogleTest done ($(elapsed))"
fi
say "ready in $prefix ($(elapsed))"
