#!/bin/sh
# `cmake --install` of a Windows flavour gives one folder holding exactly
# the programs and their drivers, side by side, and the given notes.
# Usage: installed.sh <build dir> <expected file>...
set -eu
build="$1"; shift
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" --strip >/dev/null
found="$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)"
expected="$(printf '%s\n' "$@" | sort)"
if [ "$found" != "$expected" ]; then
  printf 'installed:\n%s\nexpected:\n%s\n' "$found" "$expected"
  exit 1
fi
echo "installed side by side: $(echo $found)"
