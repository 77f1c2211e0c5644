#!/bin/sh
# A program whose driver DLL is absent does not start: the loader refuses
# it, naming the DLL, before any code of the program runs.
# Usage: missingdriver.sh <wine64 loader> <program.exe> <driver.dll>
set -u
wine="$1" program="$2" driver="$3"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cp "$program" "$dir/"
cd "$dir"
output="$(WINEDEBUG=err+module timeout 60 "$wine" "./$(basename "$program")" 2>&1)"
status=$?
if [ $status -eq 0 ] || [ $status -eq 124 ]; then
  echo "started without $driver (exit status $status)"
  exit 1
fi
if ! printf '%s\n' "$output" | grep -q "$driver.*not found"; then
  echo "did not start, but not for want of $driver (exit status $status):"
  printf '%s\n' "$output"
  exit 1
fi
echo "refused: $(printf '%s\n' "$output" | grep "$driver" | head -1)"
