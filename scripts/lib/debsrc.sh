# shellcheck shell=bash
# Building the kit's libraries for another target from Debian's own
# source packages. Sourced by the cross-build scripts (bash), after
# common.sh.
#
# Each library is fetched with `apt-get source` at the version pinned
# below, unpacked (with Debian's patches applied) and built into a cache
# outside the checkout:
#
#   ${HURLBAT_DEPS_CACHE:-$HOME/.cache/hurlbat-deps}/<target>/<package>-<version>/
#       src/      the unpacked source
#       .built    stamp: written when the package's build has finished
#   ${HURLBAT_DEPS_CACHE:-$HOME/.cache/hurlbat-deps}/<target>/prefix/
#       where every package of that target installs its headers and libraries
#
# A second run finds the stamps and skips the builds; a new pinned version
# gets a folder of its own and is built again.
#
#   debsrc_ensure_deb_src                  adds a deb-src line when apt has none
#   debsrc_version PACKAGE                 the pinned version
#   debsrc_dir TARGET PACKAGE              the package's cache folder
#   debsrc_prefix TARGET                   the target's install prefix
#   debsrc_fetch TARGET PACKAGE            unpacks the source once; prints src/
#   debsrc_built TARGET PACKAGE            true when the build has finished
#   debsrc_mark_built TARGET PACKAGE       records a finished build
#   debsrc_build TARGET PACKAGE FUNCTION   fetches, runs FUNCTION SRC PREFIX
#                                          inside SRC unless already built

# Debian bookworm versions (the main archive and its security updates), each
# one the archive serves: apt-cache showsrc can list a newer one whose files
# are gone (openssl 3.0.22-1~deb12u2 was).
declare -gA DEBSRC_VERSIONS=(
  [libsdl2]=2.26.5+dfsg-1
  [freetype]=2.12.1+dfsg-5+deb12u4
  [libsdl2-ttf]=2.20.1+dfsg-2
  [libsdl2-image]=2.6.3+dfsg-1
  [libsndfile]=1.2.0-1+deb12u1
  [openssl]=3.0.20-1~deb12u2
  [googletest]=1.12.1-0.2
)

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

debsrc_dir() {
  local v
  v="$(debsrc_version "$2")" || return 1
  echo "$(debsrc_cache_root)/$1/$2-$v"
}

debsrc_prefix() {
  echo "$(debsrc_cache_root)/$1/prefix"
}

debsrc_built() {
  local d
  d="$(debsrc_dir "$1" "$2")" || return 1
  [ -f "$d/.built" ]
}

debsrc_mark_built() {
  local d
  d="$(debsrc_dir "$1" "$2")" || return 1
  date -u +%FT%TZ >"$d/.built"
}

# Unpacks PACKAGE at its pinned version into <dir>/src (once) and prints it.
debsrc_fetch() {
  local target="$1" pkg="$2" v d
  v="$(debsrc_version "$pkg")" || return 1
  d="$(debsrc_dir "$target" "$pkg")"
  if [ -f "$d/src/.unpacked" ]; then
    echo "$d/src"
    return 0
  fi
  hb_install dpkg-dev >&2
  debsrc_ensure_deb_src >&2
  rm -rf "$d/fetch" "$d/src"
  mkdir -p "$d/fetch"
  debsrc_log "fetching $pkg $v"
  # (As root apt warns that its sandbox user cannot write here; harmless.)
  (cd "$d/fetch" && apt-get source -qq "$pkg=$v" >&2) || {
    debsrc_log "apt-get source $pkg=$v failed (is that version still offered? apt-cache showsrc $pkg)"
    return 1
  }
  local unpacked
  unpacked="$(find "$d/fetch" -mindepth 1 -maxdepth 1 -type d | head -n 1)"
  if [ -z "$unpacked" ]; then
    debsrc_log "$pkg: nothing was unpacked"
    return 1
  fi
  mv "$unpacked" "$d/src"
  rm -rf "$d/fetch"
  touch "$d/src/.unpacked"
  echo "$d/src"
}

# Builds PACKAGE for TARGET with FUNCTION unless the cache already has it.
# FUNCTION runs in the source folder with the source and prefix as arguments;
# its output goes to <dir>/build.log, shown when it fails.
debsrc_build() {
  local target="$1" pkg="$2" fn="$3" src prefix d
  if debsrc_built "$target" "$pkg"; then
    debsrc_log "$pkg $(debsrc_version "$pkg") for $target: cached"
    return 0
  fi
  src="$(debsrc_fetch "$target" "$pkg")" || return 1
  prefix="$(debsrc_prefix "$target")"
  d="$(debsrc_dir "$target" "$pkg")"
  mkdir -p "$prefix"
  debsrc_log "building $pkg $(debsrc_version "$pkg") for $target"
  local start=$SECONDS
  # (In the background so that set -e holds inside: a condition would
  # switch it off.)
  local status=0
  (
    set -e
    cd "$src"
    "$fn" "$src" "$prefix"
  ) >"$d/build.log" 2>&1 &
  wait $! || status=$?
  if ((status != 0)); then
    tail -n 40 "$d/build.log" >&2
    debsrc_log "$pkg failed; the whole log is $d/build.log"
    return 1
  fi
  debsrc_mark_built "$target" "$pkg"
  debsrc_log "$pkg built in $((SECONDS - start)) s"
}
