#!/usr/bin/env bash
# The installed programs start from their install folder and use the
# drivers installed beside them. Usage: installed_start.sh <build dir> <robot>
set -euo pipefail
build="$1"
robot="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
printf 'click Button2\nquit\n' >"$prefix/script"

for program in cupomtef:DLLQ7_EncerraDriver Kesta:FinalizaDLL; do
  name="${program%%:*}"
  call="${program#*:}"
  journal="$prefix/$name.journal"
  env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen LD_PRELOAD="$robot" \
    ROBOT_SCRIPT="$prefix/script" VIRTUAL_PRINTER_JOURNAL="$journal" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    "$prefix/bin/$name" 2>"$prefix/$name.err" || {
    echo "installed $name did not run:"; cat "$prefix/$name.err"; exit 1; }
  if ! grep -q "^$call(" "$journal" 2>/dev/null; then
    echo "installed $name did not reach the driver beside it: expected a $call line, journal:"
    cat "$journal" 2>/dev/null || echo "(none)"
    exit 1
  fi
  echo "installed $name started and called $call"
done
