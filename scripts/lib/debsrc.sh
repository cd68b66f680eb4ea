# shellcheck shell=bash
# Building the kit's libraries for another target from Debian's own
# source packages. Sourced by the cross-build scripts (bash), after
# common.sh.
#
# Each library is fetched with `apt-get source` at the version pinned
# below, unpacked once (with Debian's patches applied), and built by a
# recipe (a shell function of the calling script) into a cache outside the
# checkout, in a folder of its own whose name is the library's key:
#
#   ${HURLBAT_DEPS_CACHE:-$HOME/.cache/hurlbat-deps}/
#       sources/<package>-<version>/     the unpacked source, as Debian has it
#       <target>/<package>-<version>-<recipe hash>/
#           src/      a copy of the source the recipe built in
#           prefix/   where the recipe installed the headers and libraries
#           build.log the recipe's output
#           .built    stamp: written when the build has finished
#
# The recipe hash covers everything that decides what the build makes: the
# pinned version, the recipe's own text, the calling script's shared
# settings and helpers (DEBSRC_CONTEXT, which it sets before building) and
# the keys of the libraries it builds against. A changed recipe, flag or
# compiler is a new key and is built again; nothing stale is ever reused.
# Each library keeps its own prefix; those it builds against are handed to
# the recipe, and the game's build is given all of them (debsrc_prefixes).
#
#   debsrc_version PACKAGE                 the pinned version
#   debsrc_key TARGET PACKAGE              the library's key (after its build)
#   debsrc_prefix TARGET PACKAGE           its install prefix (after its build)
#   debsrc_prefixes TARGET PACKAGE...      those prefixes, joined by ";"
#   debsrc_build TARGET PACKAGE FUNCTION [DEPENDENCY...]
#       builds PACKAGE unless the cache holds its key: FUNCTION runs inside
#       a fresh copy of the source as FUNCTION SRC PREFIX DEPENDENCY-PREFIXES
#       (the prefixes of the DEPENDENCY packages, built before it, joined
#       by ";")

# Debian bookworm versions (the main archive and its security updates), each
# one the archive serves: apt-cache showsrc can list a newer one whose files
# are gone (openssl 3.0.22-1~deb12u2 was).
declare -gA DEBSRC_VERSIONS=(
  [libsdl2]=2.26.5+dfsg-1
  [freetype]=2.12.1+dfsg-5+deb12u4
  [libsdl2-ttf]=2.20.1+dfsg-2
  [libsdl2-image]=2.6.3+dfsg-1
  [libogg]=1.3.5-3
  [libvorbis]=1.3.7-1
  [libsndfile]=1.2.0-1+deb12u1
  [openssl]=3.0.20-1~deb12u2
  [googletest]=1.12.1-0.2
)
# The keys of the libraries built (or found built) in this run.
declare -gA DEBSRC_KEYS=()
# What the calling script's recipes share (helpers, flags, compilers): part
# of every key.
DEBSRC_CONTEXT="${DEBSRC_CONTEXT:-}"

debsrc_log() { echo "debsrc: $*" >&2; }

debsrc_cache_root() {
  echo "${HURLBAT_DEPS_CACHE:-$HOME/.cache/hurlbat-deps}"
}

# apt only fetches sources when a deb-src entry exists; add one for every
# deb entry of the configured archives when there is none at all.
debsrc_ensure_deb_src() {
  if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  debsrc_log "adding deb-src entries"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    hb_sudo sed -i -E 's/^Types:[[:space:]]*deb[[:space:]]*$/Types: deb deb-src/' "$f"
  done
  if [ -f /etc/apt/sources.list ] && grep -qE '^deb ' /etc/apt/sources.list; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      hb_sudo tee /etc/apt/sources.list.d/hurlbat-deb-src.list >/dev/null
  fi
  hb_apt update -qq
}

debsrc_version() {
  local v="${DEBSRC_VERSIONS[$1]:-}"
  if [ -z "$v" ]; then
    debsrc_log "no pinned version for $1"
    return 1
  fi
  echo "$v"
}

debsrc_key() {
  local key="${DEBSRC_KEYS[$1/$2]:-}"
  if [ -z "$key" ]; then
    debsrc_log "$2 for $1 has not been built in this run"
    return 1
  fi
  echo "$key"
}

debsrc_prefix() {
  local key
  key="$(debsrc_key "$1" "$2")" || return 1
  echo "$(debsrc_cache_root)/$1/$key/prefix"
}

debsrc_prefixes() {
  local target="$1" pkg out=() p
  shift
  for pkg in "$@"; do
    p="$(debsrc_prefix "$target" "$pkg")" || return 1
    out+=("$p")
  done
  local IFS=';'
  echo "${out[*]}"
}

# Unpacks PACKAGE at its pinned version into the shared sources folder
# (once) and prints that folder.
debsrc_fetch() {
  local pkg="$1" v d
  v="$(debsrc_version "$pkg")" || return 1
  d="$(debsrc_cache_root)/sources/$pkg-$v"
  if [ -f "$d/.unpacked" ]; then
    echo "$d"
    return 0
  fi
  hb_install dpkg-dev >&2
  debsrc_ensure_deb_src >&2
  rm -rf "$d" "$d.fetch"
  mkdir -p "$d.fetch"
  debsrc_log "fetching $pkg $v"
  # (As root apt warns that its sandbox user cannot write here; harmless.)
  (cd "$d.fetch" && apt-get source -qq "$pkg=$v" >&2) || {
    debsrc_log "apt-get source $pkg=$v failed (is that version still offered? apt-cache showsrc $pkg)"
    return 1
  }
  local unpacked
  unpacked="$(find "$d.fetch" -mindepth 1 -maxdepth 1 -type d | head -n 1)"
  if [ -z "$unpacked" ]; then
    debsrc_log "$pkg: nothing was unpacked"
    return 1
  fi
  mv "$unpacked" "$d"
  rm -rf "$d.fetch"
  touch "$d/.unpacked"
  echo "$d"
}

debsrc_build() {
  local target="$1" pkg="$2" fn="$3" v dep hash key d
  shift 3
  v="$(debsrc_version "$pkg")" || return 1
  local deps_text="" dep_prefixes=()
  for dep in "$@"; do
    key="$(debsrc_key "$target" "$dep")" || return 1
    deps_text+="$dep=$key "
    dep_prefixes+=("$(debsrc_prefix "$target" "$dep")")
  done
  hash="$(printf '%s\n' "$target" "$pkg=$v" "$deps_text" "$DEBSRC_CONTEXT" "$(declare -f "$fn")" |
    sha256sum | cut -c1-12)"
  key="$pkg-$v-$hash"
  d="$(debsrc_cache_root)/$target/$key"
  DEBSRC_KEYS[$target/$pkg]="$key"
  if [ -f "$d/.built" ]; then
    debsrc_log "$pkg $v for $target: cached ($key)"
    return 0
  fi
  local pristine
  pristine="$(debsrc_fetch "$pkg")" || return 1
  rm -rf "$d"
  mkdir -p "$d/prefix"
  cp -a "$pristine" "$d/src"
  debsrc_log "building $pkg $v for $target ($key)"
  local start=$SECONDS status=0 joined
  joined="$(IFS=';'; echo "${dep_prefixes[*]}")"
  # (In the background so that set -e holds inside: a condition would
  # switch it off.)
  (
    set -e
    cd "$d/src"
    "$fn" "$d/src" "$d/prefix" "$joined"
  ) >"$d/build.log" 2>&1 &
  wait $! || status=$?
  if ((status != 0)); then
    tail -n 40 "$d/build.log" >&2
    debsrc_log "$pkg failed; the whole log is $d/build.log"
    return 1
  fi
  # The library's licence (its Debian copyright file) travels with it.
  mkdir -p "$d/prefix/licences"
  cp "$d/src/debian/copyright" "$d/prefix/licences/$pkg.txt"
  date -u +%FT%TZ >"$d/.built"
  debsrc_log "$pkg built in $((SECONDS - start)) s"
}
