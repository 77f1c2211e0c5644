#!/bin/sh
# Every program and DLL that `cmake --install` of a Windows flavour puts in
# its folder carries a version resource with the product's strings.
# Usage: installedversions.sh <build dir> <pecheck> <version> [<Name>=<text>...]
set -eu
build="$1" pecheck="$2" version="$3"; shift 3
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
files="$(find "$prefix" -type f \( -iname '*.exe' -o -iname '*.dll' \) | sort)"
if [ -z "$files" ]; then
  echo "no program or DLL installed"
  exit 1
fi
status=0
for file in $files; do
  result="$("$pecheck" version "$file" "$version" "$@" 2>&1)" || status=1
  printf '%s\n' "$result" | sed "s|$prefix/||"
done
exit $status
