#!/bin/sh
# <program> --version, with no display: exits at once with success, and its
# first line is "<name> <version> ...", and it names the licence.
#   version.sh <program> <name> <version>
set -eu
out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" --version)" || {
  echo "$1 --version failed"; exit 1; }
printf '%s\n' "$out"
printf '%s\n' "$out" | head -n 1 | grep -Fq "$2 $3 " || { echo "first line is not \"$2 $3 ...\""; exit 1; }
printf '%s\n' "$out" | grep -Fq "MIT licence" || { echo "the licence is not named"; exit 1; }
