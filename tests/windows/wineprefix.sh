#!/bin/sh
# Brings the build's Wine prefix ($WINEPREFIX) up once, before any test
# program starts in it, and keeps its server and services running until
# the tests have ended: `wineprefix.sh <wine64 loader> up`, then `down`.
# Wine's server and services keep the standard output and error of the
# process that started them, and CTest waits for the test's output to
# close: a test that happened to start them went on "running" until every
# other Wine test of the run had ended, up to its time limit. Started here,
# away from any test's output, they hold nothing of a test's. (Two Wine
# processes starting together against a prefix not up yet can hang, too.)
# `wineprefix.sh <wine64 loader> run <program> [arguments]` brings it up,
# runs the program and ends it: for a benchmark, under one display. The
# prefix's desktop belongs to the display it came up on; brought up with
# none, it lets no program make a window.
set -eu
wine="$1"
wineserver="$(dirname "$(readlink -f "$wine")")/wineserver"
case "${2:-up}" in
  down)
    "$wineserver" -k 2>/dev/null || true
    exit 0 ;;
  run)
    shift 2
    "$0" "$wine" up
    status=0
    "$wine" "$@" || status=$?
    "$0" "$wine" down
    exit "$status" ;;
esac
# -p: it stays when no program is left; `down` ends it. One already running
# from a run that was stopped is taken as it is.
"$wineserver" -p </dev/null >/dev/null 2>&1 || true
log="$WINEPREFIX.log"  # beside it: a new prefix is made by wineboot
{
  "$wine" wineboot --init
  # A fault that no handler takes ends the program with the fault's code,
  # as on Windows; Wine's debugger would otherwise wait in a crash dialog
  # when a display is present.
  "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
} </dev/null >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
