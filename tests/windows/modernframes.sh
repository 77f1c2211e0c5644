#!/bin/sh
# Brings up a Wine prefix ($WINEPREFIX) whose window frames are those of
# today's Windows: a 4 px padded border and a 23 px caption (negative values
# are twips, -15 a pixel). Wine reads them when its server starts, so the
# server is started again before any test starts in the prefix.
# Usage: modernframes.sh <wine64 loader>; `wineprefix.sh <loader> down` ends it.
set -eu
wine="$1"
here="$(dirname "$0")"
"$here/wineprefix.sh" "$wine" up
metrics='HKCU\Control Panel\Desktop\WindowMetrics'
"$wine" reg add "$metrics" /v PaddedBorderWidth /t REG_SZ /d -60 /f >/dev/null
"$wine" reg add "$metrics" /v CaptionHeight /t REG_SZ /d -345 /f >/dev/null
"$here/wineprefix.sh" "$wine" down
"$here/wineprefix.sh" "$wine" up
