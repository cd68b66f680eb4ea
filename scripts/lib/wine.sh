# shellcheck shell=bash
# Wine for the Windows build's programs (sourced by scripts/windows and
# tests/windows/run after common.sh):
#   hb_wine BUILD   sets WINE and WINESERVER (the programs), WINE_ENV (the
#                   settings, also exported) with the Wine folder inside
#                   BUILD, and prepares that folder once.
#   hb_wine_session_begin, hb_wine_session_end
#                   start one Wine server for everything that follows
#                   and end it (and every program of it).
#
# A Wine server normally ends a few seconds after its last program and the
# next program starts another. Programs started while one ends or another
# starts have died at once, before their first line (seen only on a loaded
# machine: a test "failed" in 0.02 s with no output). The checks therefore
# run their programs under one server kept for the whole session, started
# before the first and ended after the last.
#
# Wine takes Windows' display language, which the game follows, from the
# locale it runs in, and falls back to English for a locale the system
# has not made. The game's programs run in Japanese under Wine, as on a
# Japanese Windows: the Japanese and English locales are made once inside
# BUILD (LOCPATH), so that no system locale and no root are needed, and a
# check that wants the English Windows sets LANG=en_US.UTF-8.

hb_wine() {
  WINE="$(command -v wine64 || echo /usr/lib/wine/wine64)"
  WINESERVER="$(command -v wineserver || echo /usr/lib/wine/wineserver64)"
  # Wine keeps its Windows folders inside the build folder; no Mono or
  # Gecko is asked for.
  local locales="$1/locales" name
  for name in ja_JP en_US; do
    if [ ! -e "$locales/$name.UTF-8/LC_CTYPE" ]; then
      mkdir -p "$locales"
      # (Warnings about the locale's own sources end in status 1; the made
      # locale is what counts.)
      localedef -i "$name" -c -f UTF-8 "$locales/$name.UTF-8" >/dev/null 2>&1 || true
      [ -e "$locales/$name.UTF-8/LC_CTYPE" ] || hb_die "cannot make the $name.UTF-8 locale for Wine (package locales)"
    fi
  done
  WINE_ENV=(WINEPREFIX="$1/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    LOCPATH="$locales" LANG=ja_JP.UTF-8 LC_ALL= LC_MESSAGES= LANGUAGE=)
  export "${WINE_ENV[@]}"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "$HB_NAME: preparing the Wine folder (once)"
    mkdir -p "$WINEPREFIX"
    "$WINE" wineboot -i >/dev/null 2>&1
  fi
  # The game's log folder, C:\tmp, as on the machines the game was made for.
  mkdir -p "$WINEPREFIX/drive_c/tmp"
}

hb_wine_session_end() {
  "$WINESERVER" -k >/dev/null 2>&1 || true
  "$WINESERVER" -w >/dev/null 2>&1 || true
}

hb_wine_session_begin() {
  hb_wine_session_end
  # (-p: the server stays until it is told to end; it runs in the background.)
  "$WINESERVER" -p || hb_die "cannot start the Wine server"
  # The session's own background programs (services, the desktop) start
  # with its first program and inherit its output: started here with none,
  # they never hold a test's output open, which a runner waits to close.
  "$WINE" wineboot </dev/null >/dev/null 2>&1 || hb_die "cannot start the Wine session"
}
