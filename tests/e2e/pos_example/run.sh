#!/bin/sh
# Runs the point-of-sale example on a printer folder of its own, named to
# the driver and to virtual-printer by the VIRTUAL_PRINTER_* settings.
# Usage: run.sh <loader, or "" to run natively> <pos_example> <virtual-printer>
set -u
loader="$1" program="$2" vp="$3"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
folder="$dir/pos printer"
mkdir -p "$folder"
if [ -n "$loader" ]; then
  # Windows programs under Wine: Z: is the root of the Unix file system.
  path() { printf 'Z:%s' "$1" | tr / '\\'; }
else
  path() { printf '%s' "$1"; }
fi
VIRTUAL_PRINTER_STATE="$(path "$folder/state.txt")" \
VIRTUAL_PRINTER_TAPE="$(path "$folder/tape.txt")" \
VIRTUAL_PRINTER_JOURNAL="$(path "$folder/journal.txt")" \
VIRTUAL_PRINTER_CONTROL="$(path "$folder/control")" \
  timeout 240 ${loader:+"$loader"} "$program" "$(path "$vp")" </dev/null
status=$?
[ "$status" -eq 0 ] || { echo "--- journal:"; cat "$folder/journal.txt" 2>/dev/null; }
exit "$status"
