#!/usr/bin/env bash
# Sourced by ./play --web and ./test (or run: tools/web.sh [--no-serve] [--host H] [--port P]):
# builds the browser version of the game into build-web/site/ with Debian's
# own packages only.
#
# - the packages (emscripten, chromium, the font tools, Node) come through
#   tools/deps.sh's mechanism: root installs them, anyone else gets the line;
# - SDL2, FreeType and SDL2_ttf are the sources of Debian's packages, fetched
#   once with `apt-get source` into build-web/src/ and built static with
#   emcmake into build-web/prefix/ (a stamp per library: a second run costs
#   nothing). `apt-get source` needs a deb-src entry of the same archive; when
#   none for bookworm is configured (Debian 12 ships none), root adds
#   /etc/apt/sources.list.d/depot-deb-src.sources and runs apt-get update;
# - the game is built with -DDEPOT_WEB=ON into build-web/game/ and laid out
#   with its page, data and fonts in build-web/site/.

DEPOT_WEB_PACKAGES=(emscripten chromium nodejs python3-fonttools xz-utils fonts-dejavu-core fonts-wqy-microhei
                    nlohmann-json3-dev libcli11-dev cmake ninja-build)

DEPOT_WEB_ROOT=${DEPOT_WEB_ROOT:-$PWD/build-web}
# The deb-src entry of Debian 12's own archive (printf format).
DEPOT_WEB_DEB_SRC='Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'

depot_web_log() { echo "depot-web: $*" >&2; }

# Debian's emscripten ships a prebuilt, frozen cache; the tools it runs need
# Debian's Node modules (acorn).
depot_web_env() {
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  export EM_CACHE=${EM_CACHE:-/usr/share/emscripten/cache}
  export EMCC_SKIP_SANITY_CHECK=1
}

depot_web_has_deb_src() {
  grep -rqsE '^(deb-src[[:space:]].*bookworm|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/ &&
    grep -rqsE 'bookworm' /etc/apt/sources.list /etc/apt/sources.list.d/
}

# Adds the browser build's packages to tools/deps.sh's list and, where the
# sources are still needed and no deb-src entry exists, the entry (as root;
# anyone else gets the line to run), so that one depot_ensure_packages (one
# apt-get update) brings everything.
depot_web_join_packages() {
  DEPOT_PACKAGES+=("${DEPOT_WEB_PACKAGES[@]}")
  # The sources are needed only until the libraries are built once.
  [ -f "$DEPOT_WEB_ROOT/prefix/.done-SDL2_ttf" ] && return 0
  depot_web_has_deb_src && return 0
  DEPOT_APT_UPDATE_NEEDED=1
  if [ "$(id -u)" -ne 0 ]; then
    DEPOT_APT_SETUP="printf '$DEPOT_WEB_DEB_SRC' | sudo tee /etc/apt/sources.list.d/depot-deb-src.sources"
    return 0
  fi
  depot_web_log "adding the deb-src entry /etc/apt/sources.list.d/depot-deb-src.sources"
  printf "$DEPOT_WEB_DEB_SRC" >/etc/apt/sources.list.d/depot-deb-src.sources
}

depot_web_ensure_packages() {
  depot_web_join_packages
  depot_ensure_packages
}

# depot_web_fetch SOURCEPACKAGE: the unpacked upstream tree of Debian's source
# package (its orig tarball), printed as a path.
depot_web_fetch() {
  local pkg=$1 src="$DEPOT_WEB_ROOT/src"
  mkdir -p "$src/$pkg"
  if ! ls "$src/$pkg"/*.orig.tar.* >/dev/null 2>&1; then
    depot_web_log "fetching the Debian source package $pkg"
    (cd "$src/$pkg" && apt-get source --download-only -qq "$pkg" >&2 2>/dev/null) || {
      (cd "$src/$pkg" && apt-get source --download-only "$pkg" >&2)
      return 1
    }
  fi
  local tarball
  tarball=$(ls "$src/$pkg"/*.orig.tar.* | grep -v -E '\.asc$|-ft2(demos|docs)' | head -n1)
  if [ ! -d "$src/$pkg/tree" ]; then
    mkdir -p "$src/$pkg/tree.tmp"
    tar -xf "$tarball" -C "$src/$pkg/tree.tmp" --strip-components=1 || return 1
    mv "$src/$pkg/tree.tmp" "$src/$pkg/tree"
  fi
  echo "$src/$pkg/tree"
}

# depot_web_library NAME SOURCEPACKAGE [cmake args...]: configure, build and
# install one library into the prefix, once.
depot_web_library() {
  local name=$1 pkg=$2; shift 2
  local prefix="$DEPOT_WEB_ROOT/prefix" stamp="$DEPOT_WEB_ROOT/prefix/.done-$1"
  [ -f "$stamp" ] && return 0
  local tree
  tree=$(depot_web_fetch "$pkg") || return 1
  depot_web_log "building $name for the browser (once; this takes a while)"
  local dir="$DEPOT_WEB_ROOT/lib-build/$name"
  rm -rf "$dir"
  emcmake cmake -S "$tree" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$dir.log" 2>&1 &&
    cmake --build "$dir" -j "$(nproc)" >>"$dir.log" 2>&1 &&
    cmake --install "$dir" >>"$dir.log" 2>&1 || {
    depot_web_log "building $name failed; its log: $dir.log"
    tail -n 30 "$dir.log" >&2
    return 1
  }
  touch "$stamp"
}

depot_web_libraries() {
  mkdir -p "$DEPOT_WEB_ROOT/prefix/include" "$DEPOT_WEB_ROOT/lib-build"
  depot_web_library SDL2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF || return 1
  depot_web_library freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON || return 1
  depot_web_library SDL2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2_DIR="$DEPOT_WEB_ROOT/prefix/lib/cmake/SDL2" || return 1
  # The header-only libraries come from their Debian packages; the
  # emscripten sysroot must not see the rest of /usr/include.
  local h
  for h in nlohmann CLI; do
    [ -e "$DEPOT_WEB_ROOT/prefix/include/$h" ] || cp -r "/usr/include/$h" "$DEPOT_WEB_ROOT/prefix/include/$h"
  done
}

# The Chinese font cut down to the glyphs of the game's texts (every table
# under assets/localization) plus printable ASCII and the few signs the code
# writes; the other fonts as they are.
depot_web_fonts() {
  local out="$DEPOT_WEB_ROOT/fonts" tables
  mkdir -p "$out"
  tables=$(find assets/localization -type f | sort)
  # shellcheck disable=SC2086
  if [ ! -f "$out/wqy-microhei.ttc" ] || [ -n "$(find $tables -newer "$out/wqy-microhei.ttc" 2>/dev/null)" ]; then
    depot_web_log "cutting the Chinese font down to the game's texts"
    # shellcheck disable=SC2086
    cat $tables >"$out/texts.txt"
    printf '%s' ' !"#$%&'"'"'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\]^_`abcdefghijklmnopqrstuvwxyz{|}~' \
      >>"$out/texts.txt"
    # and the signs the game writes itself (an infinite amount, a multiplier).
    printf '%s' '∞×−…' >>"$out/texts.txt"
    # Debian's python3 has the fonttools module (not necessarily another one first on PATH).
    /usr/bin/python3 -m fontTools.subset /usr/share/fonts/truetype/wqy/wqy-microhei.ttc --font-number=0 \
      --text-file="$out/texts.txt" --output-file="$out/wqy-microhei.ttc.tmp" --no-hinting --desubroutinize \
      2>"$out/subset.log" || { cat "$out/subset.log" >&2; return 1; }
    mv "$out/wqy-microhei.ttc.tmp" "$out/wqy-microhei.ttc"
  fi
  cp -u /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$out/"
}

depot_web_build() {
  depot_web_env
  depot_web_ensure_packages || return 1
  depot_web_libraries || return 1
  depot_web_fonts || return 1
  local dir="$DEPOT_WEB_ROOT/game"
  if [ ! -f "$dir/build.ninja" ]; then
    emcmake cmake -S . -B "$dir" -G Ninja -DDEPOT_WEB=ON -DDEPOT_BUILD_TESTS=OFF -DDEPOT_BUILD_BENCH=OFF \
      -DCMAKE_BUILD_TYPE=Release -DDEPOT_WEB_PREFIX="$DEPOT_WEB_ROOT/prefix" \
      -DDEPOT_WEB_FONTS="$DEPOT_WEB_ROOT/fonts" >/dev/null || return 1
  fi
  cmake --build "$dir" -j "$(nproc)" >&2 || return 1
  local site="$DEPOT_WEB_ROOT/site"
  mkdir -p "$site"
  cp "$dir"/depot.js "$dir"/depot.wasm "$dir"/depot.data app/web/index.html "$site/"
  depot_web_log "built $site"
}

# depot_web_serve HOST PORT: serves the site until interrupted.
depot_web_serve() {
  local host=$1 port=$2
  depot_web_log "serving the game at http://$host:$port/ (Ctrl-C stops)"
  exec python3 tools/web_serve.py --host "$host" --port "$port" "$DEPOT_WEB_ROOT/site"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  cd "$(dirname "$0")/.."
  DEPOT_WEB_ROOT=$PWD/build-web
  . tools/deps.sh
  serve=1 host=127.0.0.1 port=8642
  while [ $# -gt 0 ]; do
    case "$1" in
      --no-serve) serve=0 ;;
      --host) host=$2; shift ;;
      --port) port=$2; shift ;;
      *) echo "depot-web: unknown argument $1 (use --no-serve, --host H, --port P)" >&2; exit 2 ;;
    esac
    shift
  done
  depot_web_build
  [ $serve -eq 1 ] && depot_web_serve "$host" "$port"
  exit 0
fi
