#!/bin/sh
# Brings the build's Wine prefix ($WINEPREFIX) up once, before any test
# program starts in it: two Wine processes starting together against a
# prefix that is not up yet can hang.
# Usage: wineprefix.sh <wine64 loader>
set -eu
wine="$1"
"$wine" wineboot --init
# A fault that no handler takes ends the program there and then, as on a
# Windows machine without a debugger, instead of starting Wine's debugger.
"$wine" reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /f \
  >/dev/null 2>&1 || true
wineserver_dir="$(dirname "$(readlink -f "$wine")")"
if [ -x "$wineserver_dir/wineserver" ]; then
  "$wineserver_dir/wineserver" -w
fi
