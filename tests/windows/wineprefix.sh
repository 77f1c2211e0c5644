#!/bin/sh
# Brings the build's Wine prefix ($WINEPREFIX) up once, before any test
# program starts in it: two Wine processes starting together against a
# prefix that is not up yet can hang.
# Usage: wineprefix.sh <wine64 loader>
set -eu
wine="$1"
"$wine" wineboot --init
# A fault that no handler takes ends the program with the fault's code, as
# on Windows; Wine's debugger would otherwise wait in a crash dialog when a
# display is present.
"$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
wineserver_dir="$(dirname "$(readlink -f "$wine")")"
if [ -x "$wineserver_dir/wineserver" ]; then
  "$wineserver_dir/wineserver" -w
fi
