# shellcheck shell=bash
# What the scripts share. Sourced (bash) by scripts/* and tests/*/run after
# `set -euo pipefail`; sets ROOT (the checkout) and JOBS, defines:
#
#   hb_args USAGE KNOWN MAX ARG...  reads the script's arguments (see below)
#   hb_usage_error MESSAGE          prints MESSAGE and the usage, exits 64
#   hb_die MESSAGE                  prints "NAME: MESSAGE" on stderr, exits 1
#   hb_sudo COMMAND...              runs COMMAND as root (sudo unless root)
#   hb_apt ARG...                   apt-get as root, non-interactive, waiting
#                                   for the package lock
#   hb_install PACKAGE...           installs those not installed yet
#   hb_install_lists LIST...        the same for the packages of lists in
#                                   scripts/ (one a line, # comments)
#   hb_configure BUILD ARG...       configures a build folder of the
#                                   checkout with Ninja (and the compiler
#                                   cache when there); a folder already
#                                   configured with every -D of ARG as
#                                   given is left as it is, one with other
#                                   settings is configured afresh.
#                                   HB_CMAKE_WRAPPER (emcmake) goes before
#                                   cmake
#   HB_BUILD_OPTIONS                the configuration of build/, the one
#                                   native tree that scripts/test,
#                                   scripts/play and the cross builds share
#   hb_native_build                 builds in the native tree build/ what
#                                   other trees take from it (the cluster
#                                   files, the Linux game) and checks that
#                                   its cluster files are there
#   hb_clusters DIR                 the cluster file names, from the list
#                                   the build writes (DIR/clusters.txt, DIR
#                                   a native build's run folder)
#   HB_LAUNCHER                     CMake arguments for the compiler cache
#                                   (empty when the machine has none)

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# Jobs for builds and tests: JOBS from the environment, else one a core.
JOBS="${JOBS:-$(nproc)}"
export JOBS
# The name in messages: the script that sourced this file.
HB_NAME="${HB_NAME:-$(basename "$0")}"

HB_LAUNCHER=()
if command -v ccache >/dev/null 2>&1; then
  HB_LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

hb_die() {
  echo "$HB_NAME: $*" >&2
  exit 1
}

# hb_args USAGE KNOWN MAX ARG...
#   USAGE  the usage text (printed for -h, --help and mistakes)
#   KNOWN  the options the script takes, space-separated, without their
#          dashes; an entry with a * is a pattern of arguments that are
#          passed on as they are (setup's "-D*" for CMake)
#   MAX    how many other arguments it takes ("*": any number)
# Sets OPT_<option> (dashes as underscores) to 1 when given, else 0, and the
# array ARGS to the other arguments in order. An unknown option (after
# "--" everything counts as an argument) or too many arguments print the
# usage on stderr and exit 64.
hb_args() {
  HB_USAGE="$1"
  local known="$2" max="$3" name arg pattern options_done=0 taken
  shift 3
  for name in $known; do
    [[ "$name" == *'*'* ]] || printf -v "OPT_${name//-/_}" 0
  done
  ARGS=()
  for arg in "$@"; do
    if ((options_done)) || [[ "$arg" != -* ]] || [ "$arg" = - ]; then
      ARGS+=("$arg")
      continue
    fi
    case "$arg" in
      --) options_done=1; continue ;;
      -h | --help) echo "$HB_USAGE"; exit 0 ;;
    esac
    taken=0
    for name in $known; do
      if [[ "$name" == *'*'* ]]; then
        pattern="$name"
        # shellcheck disable=SC2053  # (a pattern on purpose)
        if [[ "$arg" == $pattern ]]; then ARGS+=("$arg"); taken=1; break; fi
      elif [ "$arg" = "--$name" ]; then
        printf -v "OPT_${name//-/_}" 1
        taken=1
        break
      fi
    done
    ((taken)) || hb_usage_error "unknown option $arg"
  done
  if [ "$max" != '*' ] && ((${#ARGS[@]} > max)); then
    hb_usage_error "too many arguments: ${ARGS[*]}"
  fi
}

hb_usage_error() {
  echo "$HB_NAME: $*" >&2
  echo "$HB_USAGE" >&2
  exit 64
}

hb_sudo() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

# (sudo resets the environment: the front end's setting goes through env.)
hb_apt() {
  hb_sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 "$@"
}

hb_install() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  echo "$HB_NAME: installing ${missing[*]}"
  hb_apt update -qq
  hb_apt install -y -qq --no-install-recommends "${missing[@]}"
}

hb_install_lists() {
  local lists=() list
  for list in "$@"; do lists+=("$ROOT/scripts/$list"); done
  local packages
  mapfile -t packages < <(sed -e 's/#.*//' -e 's/[[:space:]]*$//' -e '/^$/d' "${lists[@]}")
  hb_install "${packages[@]}"
}

# build/ is configured the same way by every script that builds it, so that
# none undoes another's configuration: with its tests (GoogleTest and
# Google Benchmark are in the build's package list) and warnings as errors.
HB_BUILD_OPTIONS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DHURLBAT_WERROR=ON)

hb_configure() {
  local build="$1"
  shift
  local cmake cache="$build/CMakeCache.txt"
  read -r -a cmake <<<"${HB_CMAKE_WRAPPER:-} cmake"
  # Every build folder is a Ninja one; a folder another generator made (an
  # older checkout's) or a configure that failed is configured afresh.
  if [ -f "$cache" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache"; then
    echo "$HB_NAME: $build was configured for another generator; configuring it again for Ninja"
    rm -rf "$cache" "$build/CMakeFiles"
  elif [ -f "$cache" ] && [ ! -f "$build/build.ninja" ]; then
    rm -f "$cache"
  fi
  # Configured already with every setting asked for: left as it is (the
  # build runs CMake again itself when the sources ask). With another
  # setting it is configured afresh, so that nothing CMake found under the
  # old ones (libraries of an older prefix, say) stays in its cache.
  if [ -f "$cache" ]; then
    local arg name value same=1
    for arg in "$@"; do
      [[ "$arg" == -D*=* ]] || { same=0; break; }
      name="${arg#-D}" value="${name#*=}" name="${name%%=*}" name="${name%%:*}"
      grep -qxF -e "$name:BOOL=$value" -e "$name:STRING=$value" -e "$name:PATH=$value" \
        -e "$name:FILEPATH=$value" -e "$name:UNINITIALIZED=$value" -e "$name:INTERNAL=$value" "$cache" ||
        { same=0; break; }
    done
    ((same)) && return 0
    echo "$HB_NAME: $build had other settings; configuring it afresh"
    rm -f "$cache"
  fi
  "${cmake[@]}" -S "$ROOT" -B "$build" -G Ninja "${HB_LAUNCHER[@]}" "$@"
}

# The cross builds take the cluster files and the Linux game from the native
# tree. It is built first, as its own process, before the calling script
# sets anything for another target; and the cross settings themselves live
# in the cross trees' CMake caches (the toolchain file), never in the
# environment, so nothing of them reaches it. build/ is configured as
# scripts/test and scripts/play configure it.
hb_native_build() {
  HURLBAT_BUILD_TARGETS="hurlbat hurlbat_clusters" "$ROOT/scripts/setup" "$ROOT/build" "${HB_BUILD_OPTIONS[@]}"
  local name
  for name in $(hb_clusters "$ROOT/build/run"); do
    [ -f "$ROOT/build/run/$name" ] || hb_die "the native build left no build/run/$name"
  done
}

hb_clusters() {
  [ -f "$1/clusters.txt" ] || hb_die "$1/clusters.txt is missing (is $1 a native build's run folder?)"
  cat "$1/clusters.txt"
}
