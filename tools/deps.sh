# Sourced by ./play and ./test: makes sure the Debian packages the build,
# the game and the tests need are present, and builds a tree incrementally.

DEPOT_PACKAGES=(
  g++ cmake ninja-build pkg-config ccache clang-format
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev nlohmann-json3-dev libcli11-dev
  fonts-dejavu-core fonts-wqy-microhei
  libgtest-dev libbenchmark-dev
  mono-runtime mono-mcs
)

depot_missing_packages() {
  local missing=()
  for p in "${DEPOT_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]}"
}

# DEPOT_APT_UPDATE_NEEDED=1 asks for the update even when nothing is missing
# (a source entry was added); DEPOT_APT_SETUP is a command to show first to
# someone who is not root.
depot_ensure_packages() {
  local missing
  missing=$(depot_missing_packages)
  [ -z "$missing" ] && [ "${DEPOT_APT_UPDATE_NEEDED:-0}" != 1 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "depot: missing packages; install them with:" >&2
    [ -n "${DEPOT_APT_SETUP:-}" ] && echo "  $DEPOT_APT_SETUP" >&2
    echo "  sudo apt-get update${missing:+ && sudo apt-get install -y $missing}" >&2
    return 1
  fi
  [ -n "$missing" ] && echo "depot: installing $missing" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || return 1
  DEPOT_APT_UPDATE_NEEDED=0
  [ -z "$missing" ] && return 0
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $missing >&2 || return 1
}

# depot_build DIR [--target T] [cmake args...]: configure once, then build
# incrementally; everything, or only target T.
depot_build() {
  local dir=$1; shift
  local target=()
  if [ "${1:-}" = "--target" ]; then
    target=(--target "$2"); shift 2
  fi
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null || return 1
  fi
  cmake --build "$dir" -j "$(nproc)" "${target[@]}"
}

# depot_check_format: every C++ source as clang-format writes it with the
# project's .clang-format. The style was made with clang-format 14 (Debian 12's);
# other versions format some constructs differently, so they are refused.
depot_check_format() {
  local version
  version=$(clang-format --version 2>/dev/null | sed -n 's/.*version \([0-9]*\)\..*/\1/p')
  if [ "$version" != "14" ]; then
    echo "depot: the formatting check needs clang-format 14 (found: ${version:-none})" >&2
    return 1
  fi
  local files bad
  files=$(find engine game app tests bench tools -name '*.cpp' -o -name '*.h' | sort)
  # shellcheck disable=SC2086
  bad=$(clang-format --dry-run $files 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
  if [ -n "$bad" ]; then
    echo "depot: these files are not as clang-format writes them (run: clang-format -i FILE):" >&2
    echo "$bad" | sed 's/^/  /' >&2
    return 1
  fi
}
