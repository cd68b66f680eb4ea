# shellcheck shell=bash
# Wine for the Windows build's programs (sourced by scripts/windows and
# tests/windows/run after common.sh):
#   hb_wine BUILD   sets WINE and WINESERVER (the programs), WINE_ENV (the
#                   settings, also exported) with the Wine folder inside
#                   BUILD, and prepares that folder once.

hb_wine() {
  WINE="$(command -v wine64 || echo /usr/lib/wine/wine64)"
  WINESERVER="$(command -v wineserver || echo /usr/lib/wine/wineserver64)"
  # Wine keeps its Windows folders inside the build folder; no Mono or
  # Gecko is asked for.
  WINE_ENV=(WINEPREFIX="$1/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=")
  export "${WINE_ENV[@]}"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "$HB_NAME: preparing the Wine folder (once)"
    mkdir -p "$WINEPREFIX"
    "$WINE" wineboot -i >/dev/null 2>&1
  fi
  # The game's log folder, C:\tmp, as on the machines the game was made for.
  mkdir -p "$WINEPREFIX/drive_c/tmp"
}
